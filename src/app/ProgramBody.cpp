#include "app/ProgramBody.h"

#include "app/LeftoverFiles.h"
#include "app/PrintStopPoint.h"
#include "app/TMainFormQL.h"
#include "app/TSplashScreen.h"
#include "face/TBigDigits.h"
#include "platform/HandlerGuard.h"
#include "platform/Printers.h"
#include "platform/Prompter.h"
#include "platform/QuillaneApplication.h"
#include "platform/SingleInstance.h"
#include "platform/SoundCues.h"

#include <QElapsedTimer>
#include <QFont>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <memory>

namespace {
std::unique_ptr<SingleInstance> &instanceLock()
{
    static std::unique_ptr<SingleInstance> lock;
    return lock;
}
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

// Every message box's text goes to the standard error as it shows: a process test cannot look at
// the offscreen screen.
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

// For the whole-process tests and benchmarks: QUILLANE_QUIT_AFTER_FIRST_PAINT ends the program
// without the closing save once the window is up (hidden first, as a close takes it), so every
// run starts from the same settings file; QUILLANE_CLOSE_AFTER_FIRST_PAINT closes the window as
// the user does, closing save included.
// Only a build made with the tests and benchmarks answers them.
#ifdef QUILLANE_TEST_HOOKS
constexpr bool kTestHooks = true;
#else
constexpr bool kTestHooks = false;
#endif
bool quitAfterFirstPaint()
{
    return kTestHooks && qEnvironmentVariableIsSet("QUILLANE_QUIT_AFTER_FIRST_PAINT");
}
bool closeAfterFirstPaint()
{
    return kTestHooks && qEnvironmentVariableIsSet("QUILLANE_CLOSE_AFTER_FIRST_PAINT");
}
void followTestSwitches(TMainFormQL &main)
{
    if (quitAfterFirstPaint())
        afterFirstPaint(main, [](TMainFormQL &w) {
            w.hide();
            w.endWithoutClosingSave();
        });
    else if (closeAfterFirstPaint())
        afterFirstPaint(main, [](TMainFormQL &w) { w.close(); });
    if (PrintStopPoint::armed())
        afterFirstPaint(main, [](TMainFormQL &w) { HandlerGuard::run([&w] { PrintStopPoint::pressPrint(w); }); });
}
} // namespace

bool ProgramBody::CheckSingleInstance()
{
    auto lock = std::make_unique<SingleInstance>(QStringLiteral("MonMtx"));
    if (lock->acquire()) {
        instanceLock() = std::move(lock);
        return false;
    }
    if (lock->failed()) {
        Prompter::Message m;
        m.text = QStringLiteral("Erreur de Mutex");
        Prompter::instance()->message(m);
        return true;
    }
    SoundCues::tone(600, 500);
    return true;
}

void ProgramBody::releaseSingleInstance()
{
    if (instanceLock())
        instanceLock()->release();
}

void ProgramBody::createStartupWindows(TMainFormQL &w)
{
    // In the order of the program body; each later window is added here by its area.
    HandlerGuard::run([&w] { TBigDigits::create(w); });
}

int ProgramBody::run(int &argc, char **argv)
{
    QuillaneApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quillane"));
    // The layout was drawn for an 11-pixel sans face.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);
    if (quitAfterFirstPaint() || closeAfterFirstPaint())
        echoMessageBoxes();

    if (CheckSingleInstance())
        return 0;
    LeftoverFiles::removeAll();
    PrintStopPoint::watchWrites();
    Printers::prefetch();

    int code = 0;
    {
        auto splash = std::make_unique<TSplashScreen>();
        splash->show();
        // The steps repaint the splash while the load runs without an event loop: it must be on
        // screen first, or the window manager shows it blank until the load is over.
        QElapsedTimer waited;
        waited.start();
        while (splash->windowHandle() && !splash->windowHandle()->isExposed() && waited.elapsed() < 1000)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        splash->repaint();

        auto *main = new TMainFormQL;
        bool ok = false;
        HandlerGuard::run([&] { ok = main->FormCreate(splash.get()); });
        createStartupWindows(*main);
        splash->hide();
        splash.reset();

        if (ok) {
            followTestSwitches(*main);
            main->show();
            code = app.exec();
        }
        main->FormDestroy();
        delete main;
    }
    releaseSingleInstance();
    return code;
}
