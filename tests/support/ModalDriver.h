#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QTimer>

#include <functional>

// Acts as the user on the program's modal dialogs: each step runs once on the next modal dialog
// that opens, while its modal run goes on, after it has the focus. A step leaves the dialog
// open or closes it through its own buttons and keys.
class ModalDriver
{
public:
    using Step = std::function<void(QDialog *)>;

    ModalDriver();
    ModalDriver &then(Step step);
    // Steps that ran.
    int ran() const { return m_ran; }
    qsizetype pending() const { return m_steps.size(); }

private:
    void poll();

    QTimer m_timer;
    QList<Step> m_steps;
    QPointer<QDialog> m_last;
    int m_ran = 0;
    bool m_running = false;
};
