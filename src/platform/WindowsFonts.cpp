/*
 * Looks up a Windows font name in a fixed table, ignoring case and outer blanks, and builds fonts
 * from the face found.
 */
#include "platform/WindowsFonts.h"

QString WindowsFonts::family(const QString &windowsName)
{
    struct Mapping {
        const char *windows;
        const char *installed;
    };
    static const Mapping mappings[] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Microsoft Sans Serif", "Liberation Sans"},
        {"System", "Liberation Sans"},
    };
    const QString name = windowsName.trimmed();
    for (const Mapping &m : mappings) {
        if (name.compare(QLatin1String(m.windows), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(m.installed);
    }
    // An unknown name goes back trimmed too.
    return name;
}

QFont WindowsFonts::font(const QString &windowsName, int pointSize, bool bold)
{
    QFont f(family(windowsName));
    // QFont takes only sizes above zero, so 0 or a negative size becomes 1 point.
    f.setPointSize(pointSize > 0 ? pointSize : 1);
    f.setBold(bold);
    f.setKerning(false);
    return f;
}
