#pragma once

#include <QObject>

class FaceArea;
class MainShell;
class QToolButton;
class QWidget;
class WindowFrame;

// The two borderless launch buttons at the right edge of the main window and the commands that
// open the window where their programs are remembered.
class ProgramLaunchers : public QObject
{
    Q_OBJECT
public:
    // The buttons lie on the window's client area; the window of the programs opens over it.
    ProgramLaunchers(QWidget &window, WindowFrame &frame, MainShell &shell, FaceArea &face);

    void ItemMemoryProgrLanceClick();
    // k = 1 or 2.
    void BtnLanceClick(int k);
    void BtnLanceMouseMove(int k);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_window;
    WindowFrame &m_frame;
    MainShell &m_shell;
    FaceArea &m_face;
    QToolButton *m_buttons[2] = {};
};
