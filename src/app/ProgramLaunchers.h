#pragma once

#include <QObject>

class QToolButton;
class TMainFormQL;

// The two borderless launch buttons at the right edge of the main window and the commands that
// open the window where their programs are remembered.
class ProgramLaunchers : public QObject
{
    Q_OBJECT
public:
    explicit ProgramLaunchers(TMainFormQL &w);

    void ItemMemoryProgrLanceClick();
    // k = 1 or 2.
    void BtnLanceClick(int k);
    void BtnLanceMouseMove(int k);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TMainFormQL &m_w;
    QToolButton *m_buttons[2] = {};
};
