#include "frame/WindowPositions.h"

#include <QWidget>

#include "core/program/SettingsFile.h"
#include "platform/IniFile.h"

namespace {
const QString kLeft = QStringLiteral("Left");
const QString kTop = QStringLiteral("Top");

// The frame's top-left corner of the window's normal form.
QPoint normalCorner(const QWidget *window)
{
    if (!(window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return window->pos();
    const QRect normal = window->normalGeometry();
    if (!normal.isValid())
        return window->pos();
    // normalGeometry() is the client area; the frame offset is the same in both forms.
    return normal.topLeft() - (window->geometry().topLeft() - window->pos());
}
} // namespace

void RestaurePosFenetre(QWidget *window)
{
    const IniFile ini(SettingsFile::path());
    const QString section = window->objectName();
    if (!ini.SectionExists(section))
        return;
    window->move(ini.ReadInteger(section, kLeft, 0), ini.ReadInteger(section, kTop, 0));
}

void SauvePosFenetre(QWidget *window)
{
    const QPoint corner = normalCorner(window);
    IniFile ini(SettingsFile::path());
    const QString section = window->objectName();
    ini.WriteInteger(section, kLeft, corner.x());
    ini.WriteInteger(section, kTop, corner.y());
}
