#pragma once

#include <QFont>
#include <QString>

// Windows font names as the settings and formats give them, mapped to the installed faces
// (fonts-liberation2 gives the metric-compatible ones). Other names pass through unchanged.
class WindowsFonts
{
public:
    static QString family(const QString &windowsName);
    // A font of the mapped family at a point size, kerning off as on the Windows canvas.
    static QFont font(const QString &windowsName, int pointSize, bool bold);
};
