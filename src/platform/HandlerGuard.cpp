/*
 * Catches whatever a handler throws, then rethrows it inside a helper to pick its text by type.
 */
#include "platform/HandlerGuard.h"

#include "platform/DefaultErrorBox.h"
#include "platform/QuillaneError.h"

#include <exception>

QString HandlerGuard::describeCurrentException()
{
    try {
        // With no exception in flight this bare throw ends the program, so call it only while one
        // is being handled.
        throw;
    } catch (const QuillaneError &e) {
        return e.text();
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("Erreur inattendue");
    }
}

bool HandlerGuard::run(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (...) {
        DefaultErrorBox::show(describeCurrentException());
        return false;
    }
}
