/*
 * Keeps the acquired lock in a function-local static, so that it outlasts the check that took it
 * and stays until released or the process ends.
 */
#include "app/InstanceLock.h"

#include "platform/Prompter.h"
#include "platform/SingleInstance.h"
#include "platform/SoundCues.h"

#include <memory>

namespace {
std::unique_ptr<SingleInstance> &instanceLock()
{
    static std::unique_ptr<SingleInstance> lock;
    return lock;
}
} // namespace

bool InstanceLock::CheckSingleInstance()
{
    auto lock = std::make_unique<SingleInstance>(QStringLiteral("MonMtx"));
    if (lock->acquire()) {
        instanceLock() = std::move(lock);
        return false;
    }
    // A lock that could not be created also returns true, so the caller stops then too.
    if (lock->failed()) {
        Prompter::Message m;
        m.text = QStringLiteral("Erreur de Mutex");
        Prompter::instance()->message(m);
        return true;
    }
    SoundCues::tone(600, 500);
    return true;
}

void InstanceLock::releaseSingleInstance()
{
    if (instanceLock())
        instanceLock()->release();
}
