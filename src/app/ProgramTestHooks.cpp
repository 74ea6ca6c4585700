// Linked only into the program built for the process tests and benchmarks (build/testhooks/):
// its switches, read from the environment.
//   QUILLANE_QUIT_AFTER_FIRST_PAINT: once the window is up, ends without the closing save (hidden
//     first, as a close takes it), so every run starts from the same settings file.
//   QUILLANE_CLOSE_AFTER_FIRST_PAINT: once the window is up, closes it as the user does.
//   QUILLANE_PRINT_STOP_AT=<point>: once the window is up, prints the cheque of the face as the
//     user does, and stops itself (SIGSTOP) on reaching the named stop point, to be killed there.
//   QUILLANE_PRINT_STOP_AT=write:<file name>: stops inside the atomic write of that file, the new
//     bytes in the temporary file, the old file not yet replaced.
// With either of the first two, every message box's text goes to the standard error as it shows.
#include "app/ProgramHooks.h"
#include "app/TMainFormQL.h"
#include "areas/face/FaceArea.h"
#include "areas/printing/PrintingArea.h"
#include "core/program/PrintStopPoint.h"
#include "platform/FileOps.h"
#include "platform/HandlerGuard.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <functional>

namespace {

// Runs the step once the main window's first paint and the paint steps queued by it have run.
void afterFirstPaint(TMainFormQL &main, const std::function<void(TMainFormQL &)> &step)
{
    struct FirstPaint : QObject {
        FirstPaint(QObject *parent, std::function<void(TMainFormQL &)> step) : QObject(parent), m_step(std::move(step))
        {
        }
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Paint) {
                auto *w = static_cast<TMainFormQL *>(watched);
                // Two turns: the paint steps are queued by the window itself, after this filter.
                QTimer::singleShot(0, w, [w, step = m_step] { QTimer::singleShot(0, w, [w, step] { step(*w); }); });
                deleteLater();
                watched->removeEventFilter(this);
            }
            return false;
        }
        std::function<void(TMainFormQL &)> m_step;
    };
    main.installEventFilter(new FirstPaint(&main, step));
}

// A process test cannot look at the offscreen screen.
void echoMessageBoxes()
{
    struct Echo : QObject {
        using QObject::QObject;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                if (auto *box = qobject_cast<QMessageBox *>(watched)) {
                    std::fprintf(stderr, "%s\n", box->text().toUtf8().constData());
                    std::fflush(stderr);
                }
            return false;
        }
    };
    qApp->installEventFilter(new Echo(qApp));
}

const QByteArray &stopAt()
{
    static const QByteArray point = qgetenv("QUILLANE_PRINT_STOP_AT");
    return point;
}

void stopThere(const char *point)
{
    if (stopAt() == point)
        std::raise(SIGSTOP);
}

const QByteArray kWrite = "write:";

bool stopsInAWrite()
{
    return stopAt().startsWith(kWrite);
}

class ProgramTestHooks : public ProgramHooks
{
public:
    ProgramTestHooks() { ProgramHooks::install(this); }

    void applicationStarted() override
    {
        if (quitAfterFirstPaint() || closeAfterFirstPaint())
            echoMessageBoxes();
        if (!stopAt().isEmpty())
            PrintStopPoint::install(stopThere);
        if (stopsInAWrite())
            FileOps::setBeforeRename(
                [](const QString &fileName) { PrintStopPoint::reached((kWrite + fileName.toUtf8()).constData()); });
    }

    void mainWindowReady(TMainFormQL &main) override
    {
        if (quitAfterFirstPaint())
            afterFirstPaint(main, [](TMainFormQL &w) {
                w.hide();
                w.endWithoutClosingSave();
            });
        else if (closeAfterFirstPaint())
            afterFirstPaint(main, [](TMainFormQL &w) { w.close(); });
        if (!stopAt().isEmpty() && !stopsInAWrite())
            afterFirstPaint(main, [](TMainFormQL &w) {
                // What the user does to print the cheque on the face: "Valider", then the print button.
                HandlerGuard::run([&w] {
                    w.face().validateButton()->click();
                    w.printing().printButton()->click();
                });
            });
    }

private:
    static bool quitAfterFirstPaint() { return qEnvironmentVariableIsSet("QUILLANE_QUIT_AFTER_FIRST_PAINT"); }
    static bool closeAfterFirstPaint() { return qEnvironmentVariableIsSet("QUILLANE_CLOSE_AFTER_FIRST_PAINT"); }
};

ProgramTestHooks hooks;

} // namespace
