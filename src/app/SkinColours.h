#pragma once

#include <QColor>
#include <QObject>

#include <optional>

class FaceArea;
class FormatsArea;
class MainShell;

// The colours of the cheque face and of the frame around it, chosen and remembered in [SHOW]
// Back and Frame, or put back to the standard ones.
class SkinColours : public QObject
{
    Q_OBJECT
public:
    // The commands are the options menu's items; the colours, the face's and the account radios'.
    SkinColours(QObject &window, const MainShell &shell, FaceArea &face, FormatsArea &formats);

    void PersonnaliserFondClick();
    void AnnulColorPersoClick();
    void PersoColorFrameClick();
    void AnnulColorPersoFrameClick();

private:
    // ColorDialog1: opens on the last colour chosen in it during the run.
    std::optional<int> chooseColour();
    void setFaceColour(int colour, bool radios);

    FaceArea &m_face;
    FormatsArea &m_formats;
    QColor m_lastChosen = Qt::black;
};
