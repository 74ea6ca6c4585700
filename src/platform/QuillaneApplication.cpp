/*
 * Installs Qt's French catalogues while the application object is built, and catches every
 * exception that leaves an event handler, so that it ends in an error box.
 */
#include "platform/QuillaneApplication.h"

#include "platform/DefaultErrorBox.h"
#include "platform/HandlerGuard.h"

#include <QLibraryInfo>
#include <QTranslator>

QuillaneApplication::QuillaneApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    installFrenchTranslations(*this);
}

int QuillaneApplication::installFrenchTranslations(QCoreApplication &app)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    int installed = 0;
    for (const char *catalogue : {"qtbase_fr", "qtmultimedia_fr"}) {
        auto *t = new QTranslator(&app);
        // A catalogue that cannot be loaded or installed is deleted here; the others live as long
        // as app, their parent.
        if (t->load(QString::fromLatin1(catalogue), folder) && QCoreApplication::installTranslator(t))
            ++installed;
        else
            delete t;
    }
    return installed;
}

bool QuillaneApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        DefaultErrorBox::show(HandlerGuard::describeCurrentException());
        return false;
    }
}
