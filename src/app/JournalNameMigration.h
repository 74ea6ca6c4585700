#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class FormatsArea;
class IniFile;

// Once per settings file, at start-up: the journals of the versions before 6, named after a
// short code of their format, take the names of the current journal rule.
class JournalNameMigration
{
public:
    struct Pair {
        QString legacy;
        QString current;
    };
    // The 90 pairs in the order of the format table, accounts upward; the new names follow the
    // display names given (one per format, "&" already removed).
    static std::vector<Pair> pairs(const QStringList &displayNames);

    // Start-up: a new settings file (no [PATH]) only gets the marker; an older one without the
    // marker has its journals renamed after the formats' display names of the menu.
    static void run(const FormatsArea &formats, IniFile &ini);
    static void RenameJournauxV6(const FormatsArea &formats, IniFile &ini);
    static void ShowPassageV6();
};
