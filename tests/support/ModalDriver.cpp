#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Every driver alive, oldest first: the first idle one whose next step takes a dialog gets it.
QList<ModalDriver *> &drivers()
{
    static QList<ModalDriver *> all;
    return all;
}

} // namespace

ModalDriver::ModalDriver()
{
    drivers().append(this);
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
    // It watches from the start: a dialog before the first step is as unexpected as one after the last.
    m_timer.start();
}

ModalDriver::~ModalDriver()
{
    drivers().removeOne(this);
}

ModalDriver &ModalDriver::then(Step step)
{
    return expect([](QDialog *) { return true; }, QStringLiteral("any window"), std::move(step));
}

ModalDriver &ModalDriver::then(const QString &name, Step step)
{
    return expect([name](QDialog *d) { return d->objectName() == name; }, name, std::move(step));
}

ModalDriver &ModalDriver::thenAtOnce(const QString &name, Step step)
{
    return expect([name](QDialog *d) { return d->objectName() == name; }, name, std::move(step), true);
}

ModalDriver &ModalDriver::expect(std::function<bool(QDialog *)> accepts, const QString &what, Step step, bool atOnce)
{
    m_steps.append({std::move(accepts), what, std::move(step), atOnce});
    if (atOnce)
        watchAtOnce();
    return *this;
}

void ModalDriver::watchAtOnce()
{
    if (m_watching)
        return;
    m_watching = true;
    // A zero timer made before the dialog shows fires, in the first round of its modal run,
    // before the timers the dialog starts as it shows; the step runs right in it, so none of
    // them fires first. Not this driver's own timer: that one must still fire inside the step.
    QTimer::singleShot(0, &m_timer, [this] {
        m_watching = false;
        const bool waiting = std::any_of(m_steps.cbegin(), m_steps.cend(), [](const Expected &e) { return e.atOnce; });
        if (!waiting)
            return;
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!m_steps.first().atOnce || !dialog || !dialog->isVisible() || known(dialog) ||
            !m_steps.first().accepts(dialog)) {
            watchAtOnce();
            return;
        }
        m_actedOn.append(dialog);
        ++m_running;
        run(m_steps.takeFirst(), dialog);
        watchAtOnce();
    });
}

bool ModalDriver::known(const QWidget *dialog)
{
    for (ModalDriver *d : drivers())
        for (const QPointer<QWidget> &w : d->m_actedOn)
            if (w == dialog)
                return true;
    return false;
}

void ModalDriver::poll()
{
    // A dialog that was closed may open again later: it is then a new one.
    m_actedOn.removeIf([](const QPointer<QWidget> &w) { return !w || !w->isVisible(); });
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible() || known(modal))
        return;
    auto *dialog = qobject_cast<QDialog *>(modal);
    // The dialog of a step at once is its watch's.
    for (const ModalDriver *d : drivers())
        if (dialog && !d->m_steps.isEmpty() && d->m_steps.first().atOnce && d->m_steps.first().accepts(dialog))
            return;
    auto takes = [dialog](const ModalDriver *d) {
        return dialog && !d->m_steps.isEmpty() && d->m_steps.first().accepts(dialog);
    };
    ModalDriver *taker = nullptr;
    for (ModalDriver *d : drivers())
        if (d->m_running == 0 && takes(d)) {
            taker = d;
            break;
        }
    if (!taker)
        for (ModalDriver *d : drivers())
            if (d->m_running > 0 && takes(d)) {
                taker = d;
                break;
            }
    if (!taker) {
        QStringList waited;
        for (ModalDriver *d : drivers())
            if (!d->m_steps.isEmpty())
                waited << d->m_steps.first().what;
        refuse(modal, waited.isEmpty() ? QStringLiteral("no window was expected")
                                       : QStringLiteral("expected: ") + waited.join(QStringLiteral(", ")));
        return;
    }
    if (taker != this)
        return;
    // Known and running from now on, so that no driver takes it again.
    m_actedOn.append(dialog);
    ++m_running;
    // Run from the event loop, not inside this timer's timeout: Qt does not fire a timer again
    // while its slot runs, and this driver still watches for the step's own nested dialogs.
    QMetaObject::invokeMethod(
        &m_timer, [this, expected = m_steps.takeFirst(), open = QPointer<QDialog>(dialog)] { run(expected, open); },
        Qt::QueuedConnection);
}

void ModalDriver::run(const Expected &expected, QPointer<QDialog> dialog)
{
    // Keys go where the focus is, once the dialog is the active window.
    for (int i = 0; !expected.atOnce && i < 40 && dialog && QApplication::activeWindow() != dialog; ++i) {
        dialog->activateWindow();
        QTest::qWait(5);
    }
    if (dialog)
        expected.step(dialog);
    if (::testing::Test::HasFailure() && dialog && dialog->isVisible())
        dialog->reject();
    ++m_ran;
    --m_running;
}

void ModalDriver::refuse(QWidget *dialog, const QString &why)
{
    ADD_FAILURE() << "unexpected modal window " << describe(dialog).toStdString() << " (" << why.toStdString() << ")";
    if (auto *d = qobject_cast<QDialog *>(dialog))
        d->reject();
    else
        dialog->close();
}

QString ModalDriver::describe(const QWidget *dialog)
{
    QStringList texts;
    if (auto *box = qobject_cast<const QMessageBox *>(dialog)) {
        texts << box->text() << box->informativeText();
    } else {
        for (const QLabel *l : dialog->findChildren<QLabel *>())
            if (l->isVisible())
                texts << l->text();
        for (const QPlainTextEdit *e : dialog->findChildren<QPlainTextEdit *>())
            if (e->isVisible())
                texts << e->toPlainText().left(200);
        for (const QTextEdit *e : dialog->findChildren<QTextEdit *>())
            if (e->isVisible())
                texts << e->toPlainText().left(200);
    }
    texts.removeAll(QString());
    return QStringLiteral("\"%1\" (%2 %3): %4")
        .arg(dialog->windowTitle(), QString::fromLatin1(dialog->metaObject()->className()), dialog->objectName(),
             texts.join(QStringLiteral(" | ")));
}
