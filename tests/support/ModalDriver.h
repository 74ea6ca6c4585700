#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

// Acts as the user on the program's modal dialogs: each step runs once on the next modal dialog
// that opens, while its modal run goes on, after it has the focus. A step leaves the dialog
// open or closes it through its own buttons and keys; once the test has failed, a dialog its
// step left open is closed, so a failed step never leaves the test hanging in that modal run.
//
// A dialog that opens while a step acts on another one goes first to an idle driver whose next
// step takes it (a driver made inside the step for it), else to the next step of the acting
// driver itself, so one driver can answer a step's own nested dialog in order.
//
// While a driver exists, a modal dialog that no step of any driver is waiting for (its steps
// spent, a dialog of another name or type than the step expects) fails the running test at once
// with the dialog's title and text, and is closed, so a test never hangs on a dialog nobody
// expected.
class ModalDriver
{
public:
    using Step = std::function<void(QDialog *)>;

    ModalDriver();
    ~ModalDriver();
    ModalDriver(const ModalDriver &) = delete;
    ModalDriver &operator=(const ModalDriver &) = delete;

    ModalDriver &then(Step step);
    // The next dialog must have this object name.
    ModalDriver &then(const QString &name, Step step);
    // The same, the step acting as the dialog's modal run begins, before anything the dialog
    // started as it showed (work by slices, a zero timer) has run and without waiting for it to
    // be the active window: for a step that must find such work under way. Keys go only where
    // the step sends them.
    ModalDriver &thenAtOnce(const QString &name, Step step);
    // The next dialog must be a T.
    template <typename T> ModalDriver &thenOn(std::function<void(T *)> step)
    {
        return expect([](QDialog *d) { return qobject_cast<T *>(d) != nullptr; }, T::staticMetaObject.className(),
                      [step = std::move(step)](QDialog *d) { step(qobject_cast<T *>(d)); });
    }
    // Steps that ran.
    int ran() const { return m_ran; }
    qsizetype pending() const { return m_steps.size(); }

    // The title, the class and name, and the texts a user reads in a modal window.
    static QString describe(const QWidget *dialog);

private:
    struct Expected {
        std::function<bool(QDialog *)> accepts;
        QString what;
        Step step;
        bool atOnce = false;
    };

    ModalDriver &expect(std::function<bool(QDialog *)> accepts, const QString &what, Step step, bool atOnce = false);
    void poll();
    // Looks at each round of the event loop for the dialog of a step at once.
    void watchAtOnce();
    void run(const Expected &expected, QPointer<QDialog> dialog);
    // A dialog a step is acting on, or has acted on and left open.
    static bool known(const QWidget *dialog);
    void refuse(QWidget *dialog, const QString &why);

    QTimer m_timer;
    QList<Expected> m_steps;
    QList<QPointer<QWidget>> m_actedOn;
    int m_ran = 0;
    // Steps of this driver acting now, nested ones included.
    int m_running = 0;
    bool m_watching = false;
};
