/*
 * Constructs the dialog and keeps a reference to the main window, which must outlive it.
 */
#include "series/TExpertSA.h"

#include "app/TMainFormQL.h"

TExpertSA::TExpertSA(TMainFormQL &main, QWidget *parent) : QDialog(parent), m_main(main)
{
    setObjectName(QStringLiteral("ExpertSA"));
}
