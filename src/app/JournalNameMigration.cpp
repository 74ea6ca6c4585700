/*
 * Gives the journal files in the Param folder the names of the current rule, and marks the
 * settings so that this is not repeated. run decides from two settings entries whether there is
 * anything to convert. RenameJournauxV6 then collects the display names from the format menu,
 * shows a timed notice and walks the old and new names that pairs puts side by side. The marker is
 * written after that loop, so a start cut short before it goes through the pairs again.
 */
#include "app/JournalNameMigration.h"

#include "areas/formats/FormatsArea.h"
#include "core/formats/BankFormatTable.h"
#include "core/printing/JournalFile.h"
#include "platform/FileOps.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/TransientNotice.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

std::vector<JournalNameMigration::Pair> JournalNameMigration::pairs(const QStringList &displayNames)
{
    std::vector<Pair> out;
    for (const BankFormat &f : BankFormatTable::rows()) {
        // A format beyond the end of the list falls back to its default name, so a short or empty
        // list still yields a pair for each account.
        const QString name = f.BankFormatIndex < displayNames.size() ? displayNames[f.BankFormatIndex] : f.DefaultName;
        for (int n = 1; n <= f.AccountCount; ++n)
            out.push_back({f.legacyJournalFileName(n), JournalFile::perAccountName(name, &f, n, QStringLiteral("txt"))});
    }
    return out;
}

void JournalNameMigration::run(const FormatsArea &formats, IniFile &ini)
{
    // The missing section is tested first because such a file lacks the marker too, and would
    // otherwise be taken for an older one.
    if (!ini.SectionExists(QStringLiteral("PATH")))
        ini.WriteString(QStringLiteral("PASSING"), QStringLiteral("V6"), QStringLiteral("1"));
    else if (!ini.ValueExists(QStringLiteral("PASSING"), QStringLiteral("V6")))
        RenameJournauxV6(formats, ini);
}

void JournalNameMigration::RenameJournauxV6(const FormatsArea &formats, IniFile &ini)
{
    QStringList names;
    // The ampersand marks the menu's mnemonic letter and must not end up in a file name.
    for (int i = 0; i < BankFormatTable::Count; ++i)
        names << formats.formatItem(i)->text().remove(QLatin1Char('&'));
    ShowPassageV6();

    // A journal that cannot take its new name keeps its old one: nothing is replaced, the others
    // go on, and the user hears of all of them once.
    const QString folder = ProgramFolder::file(QStringLiteral("Param\\"));
    QStringList skipped;
    for (const Pair &p : pairs(names)) {
        const QString from = ProgramFolder::resolveCase(folder + p.legacy);
        if (!QFileInfo(from).isFile())
            continue;
        const QString to = ProgramFolder::resolveCase(folder + p.current);
        if (!FileOps::renameNoReplace(from, to))
            skipped << QFileInfo(from).fileName();
    }
    // Written even when journals were skipped, so the renaming is tried once and its warning does
    // not return at each start.
    ini.WriteString(QStringLiteral("PASSING"), QStringLiteral("V6"), QStringLiteral("1"));
    if (!skipped.isEmpty())
        Prompter::instance()->warning(
            QString(), (skipped.size() == 1 ? QStringLiteral("Impossible de renommer le journal %1.\r\n\r\nCe journal "
                                                             "garde son ancien nom")
                                            : QStringLiteral("Impossible de renommer les journaux %1.\r\n\r\nCes "
                                                             "journaux gardent leur ancien nom"))
                           .arg(skipped.join(QStringLiteral(", "))) +
                           QStringLiteral(" dans le dossier Param ; aucun fichier n'a été remplacé."));
}

void JournalNameMigration::ShowPassageV6()
{
    TransientNotice::Timed notice;
    notice.type = TransientNotice::Type::Information;
    notice.text = QStringLiteral("                PASSAGE  EN  VERSION  6\r\n\r\nConversion automatique des noms de journaux.");
    notice.caption = QStringLiteral("Quillane procédure automatique");
    notice.width = 370;
    notice.height = 120;
    notice.rounds = 1001;
    notice.pauseMs = 2;
    TransientNotice::showTimed(notice);
}
