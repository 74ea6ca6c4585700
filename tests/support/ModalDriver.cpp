#include "support/ModalDriver.h"

#include <QApplication>

ModalDriver::ModalDriver()
{
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
}

ModalDriver &ModalDriver::then(Step step)
{
    m_steps << std::move(step);
    m_timer.start();
    return *this;
}

void ModalDriver::poll()
{
    auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (m_running || !dialog || dialog == m_last || m_steps.isEmpty() || !dialog->isVisible())
        return;
    dialog->activateWindow();
    QApplication::processEvents();
    m_last = dialog;
    m_running = true;
    const Step step = m_steps.takeFirst();
    step(dialog);
    ++m_ran;
    m_running = false;
    if (m_steps.isEmpty())
        m_timer.stop();
}
