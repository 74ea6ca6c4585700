#pragma once

#include <QString>
#include <QStringList>

class IniFile;

// A list kept in one section of a settings file, one key per entry: <prefix>0, <prefix>1 ...
class ListSection
{
public:
    // The entries from number 0 up to the first missing one.
    static QStringList read(const IniFile &ini, const QString &section, const QString &prefix);
    // Erases the section, with any later copy of it that the file holds (which would otherwise
    // become the section again), then writes one key per entry from 0.
    static void write(IniFile &ini, const QString &section, const QString &prefix, const QStringList &entries);
};
