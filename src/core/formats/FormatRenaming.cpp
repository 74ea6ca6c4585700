/*
 * Checks display names and moves a format's journal files from one name to another. Every file
 * name is built by journalFileName(), so the duplicate test and the renaming agree on what a
 * display name produces. The renaming works in passes: it collects the journals that exist, tests
 * every step, then renames, and undoes its own work at the first failure. The outcome lists the
 * pairs done, which putBack() can reverse later.
 */
#include "core/formats/FormatRenaming.h"

#include "core/formats/BankFormatTable.h"
#include "core/printing/JournalFile.h"
#include "platform/Cp1252.h"
#include "platform/FileFaults.h"
#include "platform/FileOps.h"
#include "platform/ProgramFolder.h"

#include <QFileInfo>

#include <vector>

QString FormatRenaming::journalFileName(const QString &displayName, const BankFormat &format, int account)
{
    return JournalFile::perAccountName(displayName, &format, account, QStringLiteral("txt"));
}

std::optional<QString> FormatRenaming::nameProblem(const QString &name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Le nom du format ne peut pas être vide.");
    if (!JournalFile::isSafeDisplayName(name))
        return JournalFile::UnsafeDisplayNameMessage;
    if (!Cp1252::canEncode(name))
        return QStringLiteral("Ce nom contient un caractère que le jeu de caractères Windows-1252 ne connaît pas : "
                              "il ne peut pas servir à nommer le journal des écritures.");
    return std::nullopt;
}

// The position in the list is also the format's index in the table, so the list must follow the
// table's order and not be longer than it.
bool FormatRenaming::hasDuplicate(const QStringList &names)
{
    // Journal file names come from Windows, where letter case does not tell files apart.
    for (int i = 0; i < names.size(); ++i)
        for (int j = 0; j < i; ++j) {
            if (names[i].compare(names[j], Qt::CaseInsensitive) == 0)
                return true;
            // Two different display names can still lead to one file name, so the built names are
            // compared too, with account 1 standing for every account.
            if (journalFileName(names[i], BankFormatTable::at(i), 1)
                    .compare(journalFileName(names[j], BankFormatTable::at(j), 1), Qt::CaseInsensitive) == 0)
                return true;
        }
    return false;
}

FormatRenaming::Outcome FormatRenaming::renameJournals(const QString &folder, const BankFormat &format,
                                                       const QString &oldName, const QString &newName)
{
    struct Step {
        QString from;
        QString to;
        QString shownName;
    };
    Outcome outcome;
    std::vector<Step> steps;
    for (int k = 1; k <= format.AccountCount; ++k) {
        // The file is looked up whatever its case, and the path found on disk is the one renamed.
        const QString from = ProgramFolder::resolveCase(folder + journalFileName(oldName, format, k));
        if (!QFileInfo(from).isFile()) {
            if (k == 1)
                outcome.firstJournalMissing = true;
            // An account without a journal is simply skipped; only account 1 is reported, and not
            // as an error.
            continue;
        }
        const QString to = QFileInfo(from).absolutePath() + QLatin1Char('/') + journalFileName(newName, format, k);
        if (to == from)
            continue;
        steps.push_back({from, to, journalFileName(oldName, format, k)});
    }
    auto refusal = [](const Step &s) { return QStringLiteral("Impossible de renommer le journal ") + s.shownName; };
    // Every step is tested before the first rename, so a target that exists or a refused write
    // leaves all the journals untouched.
    for (const Step &s : steps)
        if (QFileInfo::exists(s.to) || FileFaults::writeRefused(s.to) || FileFaults::writeRefused(s.from)) {
            outcome.error = refusal(s);
            return outcome;
        }
    for (const Step &s : steps) {
        if (FileOps::renameNoReplace(s.from, s.to)) {
            outcome.renamed.emplace_back(s.from, s.to);
            continue;
        }
        putBack(outcome);
        // The list is emptied so that a caller who passes this outcome to putBack() does not undo
        // the same renames twice.
        outcome.renamed.clear();
        outcome.error = refusal(s);
        return outcome;
    }
    return outcome;
}

void FormatRenaming::putBack(const Outcome &outcome)
{
    for (auto it = outcome.renamed.crbegin(); it != outcome.renamed.crend(); ++it)
        FileOps::renameNoReplace(it->second, it->first);
}
