#pragma once

#include <QObject>

class FaceArea;
class MainShell;
class QWidget;
class WindowFrame;

// The information commands: the about box, the licence and the credits, and the tip of the day
// from the cheque face's context menu.
class InformationMenu : public QObject
{
    Q_OBJECT
public:
    // The windows it opens are the main window's own, over it.
    InformationMenu(QWidget &window, WindowFrame &frame, const MainShell &shell, FaceArea &face);

    void AProposClick();
    void Licence1Click();
    void ppmCreditsClick();
    void ppmAstuceDuJourClick();

private:
    QWidget &m_window;
    WindowFrame &m_frame;
    FaceArea &m_face;
};
