#include "app/TMainFormQL.h"

#include <QLabel>

TMainFormQL::TMainFormQL(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainFormQL"));
    setWindowTitle(QStringLiteral(" Quillane portable version 6.2.0"));
    resize(900, 420);
    auto *label = new QLabel(QStringLiteral("Quillane"), this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
}
