#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class QDialog;

// The program's own windows that other code reaches while they exist, one per class: the giant
// display and the tip of the day once made, a command's window while it is open; null otherwise.
class OwnWindows
{
public:
    template <typename T> T *ownWindow() const
    {
        return static_cast<T *>(m_windows.value(&T::staticMetaObject).data());
    }
    template <typename T> void setOwnWindow(T *window) { m_windows.insert(&T::staticMetaObject, window); }
    // Runs a command's window modally, as the own window of its class until it closes.
    int execOwnWindow(QDialog &window);

private:
    QHash<const QMetaObject *, QPointer<QWidget>> m_windows;
};
