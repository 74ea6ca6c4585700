#pragma once

#include <QObject>

class TMainFormQL;

// The information commands: the about box, the licence and the credits, and the tip of the day
// from the cheque face's context menu.
class InformationMenu : public QObject
{
    Q_OBJECT
public:
    explicit InformationMenu(TMainFormQL &w);

    void AProposClick();
    void Licence1Click();
    void ppmCreditsClick();
    void ppmAstuceDuJourClick();

private:
    TMainFormQL &m_w;
};
