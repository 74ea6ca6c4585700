/*
 * Keeps a dialog registered under its runtime class while exec runs, the Release destructor
 * clearing the entry on every exit.
 */
#include "platform/OwnWindows.h"

#include <QDialog>

int OwnWindows::execOwnWindow(QDialog &window)
{
    const QMetaObject *cls = window.metaObject();
    m_windows.insert(cls, &window);
    struct Release {
        QHash<const QMetaObject *, QPointer<QWidget>> &windows;
        const QMetaObject *cls;
        ~Release() { windows.insert(cls, nullptr); }
    } release{m_windows, cls};
    return window.exec();
}
