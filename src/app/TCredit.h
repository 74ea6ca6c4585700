#pragma once

#include <QDialog>

// The thanks to the projects whose work the program is built on.
class TCredit : public QDialog
{
    Q_OBJECT
public:
    explicit TCredit(QWidget *parent = nullptr);

    void FormCreate();
    static QString thanks();
};
