#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// The controls of a window by their given names. The areas of the main window reach each
// other's controls through it, as the drawn layout names them.
class ControlIndex
{
public:
    explicit ControlIndex(const QObject &root) : m_root(root) {}

    // The control of that name; raises an error when there is none (or of another class), which
    // is a programming fault.
    template <typename T = QObject> T *ctl(const QString &name) const
    {
        auto *t = qobject_cast<T *>(findControl(name));
        if (!t)
            missingControl(name);
        return t;
    }
    // The control of that name, or null.
    QObject *findControl(const QString &name) const;
    [[noreturn]] static void missingControl(const QString &name);

    // Builds, at the first look-up of a name that no control has yet, what holds it (a format's
    // tab); returns whether it built something. Cleared when the builder goes.
    void setLateBuilder(std::function<bool(const QString &)> build) { m_lateBuilder = std::move(build); }

private:
    void indexControls(const QObject *parent) const;

    const QObject &m_root;
    std::function<bool(const QString &)> m_lateBuilder;
    mutable QHash<QString, QPointer<QObject>> m_cache;
};
