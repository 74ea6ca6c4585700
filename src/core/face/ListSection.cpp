/*
 * Stores a list as consecutively numbered keys of one section. Reading stops at the first gap, so
 * writing must clear the section first, or the tail of a longer earlier list would be read back.
 */
#include "core/face/ListSection.h"

#include "platform/IniFile.h"

QStringList ListSection::read(const IniFile &ini, const QString &section, const QString &prefix)
{
    QStringList entries;
    for (int i = 0;; ++i) {
        const QString key = prefix + QString::number(i);
        if (!ini.ValueExists(section, key))
            break;
        entries << ini.ReadString(section, key, QString());
    }
    return entries;
}

void ListSection::write(IniFile &ini, const QString &section, const QString &prefix, const QStringList &entries)
{
    ini.EraseSectionCopies(section);
    for (qsizetype i = 0; i < entries.size(); ++i)
        ini.WriteString(section, prefix + QString::number(i), entries[i]);
}
