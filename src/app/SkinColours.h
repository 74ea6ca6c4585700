#pragma once

#include <QColor>
#include <QObject>

class TMainFormQL;

// The colours of the cheque face and of the frame around it, chosen and remembered in [SHOW]
// Back and Frame, or put back to the standard ones.
class SkinColours : public QObject
{
    Q_OBJECT
public:
    explicit SkinColours(TMainFormQL &w);

    void PersonnaliserFondClick();
    void AnnulColorPersoClick();
    void PersoColorFrameClick();
    void AnnulColorPersoFrameClick();

private:
    // ColorDialog1: opens on the last colour chosen in it during the run.
    std::optional<int> chooseColour();
    void setFaceColour(int colour, bool radios);

    TMainFormQL &m_w;
    QColor m_lastChosen = Qt::black;
};
