#pragma once

#include "values/BankFormat.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// Giving a format a display name of its own, and its journal files with it.
class FormatRenaming
{
public:
    // The journal file of the display name and account, as the journal names it.
    static QString journalFileName(const QString &displayName, const BankFormat &format, int account);

    // Why the name cannot be a display name (it names files): a French refusal, or none.
    static std::optional<QString> nameProblem(const QString &name);
    // True when two of the 26 names (BankFormatIndex order) are the same ignoring letter case, or
    // would give the same journal file names.
    static bool hasDuplicate(const QStringList &names);

    struct Outcome {
        bool firstJournalMissing = false;                 // no journal of account 1 under the old name
        std::optional<QString> error;                     // the rename refused; every file is as it was
        std::vector<std::pair<QString, QString>> renamed; // each journal renamed, from and to
    };
    // Renames the journals of every account of the format in the folder (with its trailing "/")
    // from the old name to the new one, all or nothing: each rename is checked first, and a
    // rename that still fails puts back the ones done.
    static Outcome renameJournals(const QString &folder, const BankFormat &format, const QString &oldName,
                                  const QString &newName);
    // Gives the journals an outcome renamed their old names back, the last renamed first.
    static void putBack(const Outcome &outcome);
};
