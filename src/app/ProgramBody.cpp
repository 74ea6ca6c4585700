#include "app/ProgramBody.h"

#include "app/InstanceLock.h"
#include "app/ProgramHooks.h"
#include "app/TMainFormQL.h"
#include "app/TSplashScreen.h"
#include "areas/face/GiantDisplay.h"
#include "core/program/LeftoverFiles.h"
#include "platform/HandlerGuard.h"
#include "platform/Printers.h"
#include "platform/QuillaneApplication.h"

#include <QElapsedTimer>
#include <QFont>
#include <QWindow>

#include <memory>

void ProgramBody::createStartupWindows(TMainFormQL &w)
{
    // In the order of the program body; each later window is added here by its area.
    HandlerGuard::run([&w] { w.findChild<GiantDisplay *>()->createDigits(); });
}

int ProgramBody::run(int &argc, char **argv)
{
    QuillaneApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quillane"));
    // The layout was drawn for an 11-pixel sans face.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    QApplication::setFont(font);
    ProgramHooks *hooks = ProgramHooks::installed();
    if (hooks)
        hooks->applicationStarted();

    if (InstanceLock::CheckSingleInstance())
        return 0;
    LeftoverFiles::removeAll();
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
            if (hooks)
                hooks->mainWindowReady(*main);
            main->show();
            code = app.exec();
        }
        main->FormDestroy();
        delete main;
    }
    InstanceLock::releaseSingleInstance();
    return code;
}
