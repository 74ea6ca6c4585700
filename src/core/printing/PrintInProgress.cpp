/*
 * Records one print in a section of the settings file and tells, after a crash, whether its cheque
 * reached the journal. begin writes that section together with the advanced cheque number;
 * giveBack undoes both, while clear drops only the section and leaves the number advanced. At the
 * next start found rebuilds the Mark, journaled checks it against the journal file and notice
 * words the warning. Nothing is kept in memory between calls: each method that needs the settings
 * opens them again from the path.
 */
#include "core/printing/PrintInProgress.h"

#include "core/cheque/JournalSchema.h"
#include "core/cheque/NumberStore.h"
#include "core/printing/JournalFile.h"
#include "platform/IniFile.h"

#include <QFileInfo>

namespace {

// begin writes these keys and found reads them back, so after renaming one, a mark left by an
// earlier run reads as empty in that field.
const QString kKey = QStringLiteral("Cle");
const QString kNumber = QStringLiteral("Cheque");
const QString kNext = QStringLiteral("Suivant");
const QString kFormat = QStringLiteral("Format");
const QString kAccount = QStringLiteral("Compte");
const QString kJournal = QStringLiteral("Journal");
const QString kSize = QStringLiteral("Taille");

bool saved(IniFile &ini, QString *error)
{
    if (ini.save())
        return true;
    if (error)
        *error = ini.errorString();
    return false;
}

} // namespace

// before must not be null. It is filled ahead of the save, so it holds the old number even when
// the result is false. error may be null.
bool PrintInProgress::begin(const QString &settingsPath, const Mark &mark, std::optional<QString> *before,
                            QString *error)
{
    IniFile ini(settingsPath, IniFile::Mode::Batch);
    *before = NumberStore::stored(ini, mark.numberKey);
    // This replaces the stored number, so the old one has to be read first; giveBack needs it.
    NumberStore::putKey(ini, mark.numberKey, mark.next);
    ini.EraseSection(Section);
    ini.WriteString(Section, kKey, mark.numberKey);
    ini.WriteString(Section, kNumber, mark.number);
    ini.WriteString(Section, kNext, mark.next);
    ini.WriteString(Section, kFormat, mark.formatName);
    ini.WriteString(Section, kAccount, mark.accountNumber);
    ini.WriteString(Section, kJournal, mark.journal);
    ini.WriteString(Section, kSize, QString::number(mark.journalSize));
    return saved(ini, error);
}

bool PrintInProgress::giveBack(const QString &settingsPath, const Mark &mark,
                               const std::optional<QString> &numberBefore)
{
    IniFile ini(settingsPath, IniFile::Mode::Batch);
    NumberStore::putKey(ini, mark.numberKey, numberBefore);
    ini.EraseSection(Section);
    return saved(ini, nullptr);
}

bool PrintInProgress::clear(const QString &settingsPath)
{
    IniFile ini(settingsPath, IniFile::Mode::Batch);
    // Without a mark there is nothing to remove: the file is not rewritten and the call counts as
    // a success.
    if (!ini.SectionExists(Section))
        return true;
    ini.EraseSection(Section);
    return saved(ini, nullptr);
}

std::optional<PrintInProgress::Mark> PrintInProgress::found(const QString &settingsPath)
{
    IniFile ini(settingsPath);
    if (!ini.SectionExists(Section))
        return std::nullopt;
    Mark m;
    m.numberKey = ini.ReadString(Section, kKey, QString());
    m.number = ini.ReadString(Section, kNumber, QString());
    m.next = ini.ReadString(Section, kNext, QString());
    m.formatName = ini.ReadString(Section, kFormat, QString());
    m.accountNumber = ini.ReadString(Section, kAccount, QString());
    m.journal = ini.ReadString(Section, kJournal, QString());
    // A missing or unreadable size becomes 0, and journaled then leaves the decision for a
    // non-empty journal to the line search.
    m.journalSize = ini.ReadString(Section, kSize, QString()).toLongLong();
    return m;
}

bool PrintInProgress::journaled(const Mark &mark)
{
    // The name comes from the settings file, so it has to pass the name check before a path is
    // built from it.
    if (mark.journal.isEmpty() || !JournalFile::isSafeDisplayName(mark.journal))
        return false;
    const QString path = JournalFile::pathOf(mark.journal);
    // A missing file has size 0 and ends here too. With 1200 bytes in the mark, a journal still at
    // 1200 has no new entry, while one of 1264 is read. The line alone would not settle it, since
    // an older entry may carry the same number.
    if (QFileInfo(path).size() <= mark.journalSize)
        return false;
    QStringList lines;
    if (!JournalFile::readLines(path, &lines))
        return false;
    return lines.contains(JournalSchema::labelled(JournalField::Cheque, mark.number));
}

QString PrintInProgress::notice(const Mark &mark)
{
    const QString cheque =
        mark.number.isEmpty() ? QStringLiteral("d'un chèque") : QStringLiteral("du chèque n° ") + mark.number;
    QString account = mark.formatName;
    if (!mark.accountNumber.isEmpty())
        account += QStringLiteral(" n° ") + mark.accountNumber;
    QString text = QStringLiteral("Le programme s'est arrêté pendant l'impression ") + cheque +
                   QStringLiteral(" sur le compte ") + account + QStringLiteral(".\r\n\r\n");
    // Without a journal at the time of the print, there is no entry to miss.
    if (mark.journal.isEmpty())
        text += QStringLiteral("Ce chèque a peut-être été imprimé : vérifiez-le.");
    else
        text += QStringLiteral("Ce chèque a peut-être été imprimé sans être inscrit au journal des écritures : "
                               "vérifiez-le et, s'il a été imprimé, reportez-y son écriture.");
    // The next number is mentioned only when the cheque's own number is known, because the
    // sentence refers back to it.
    if (!mark.number.isEmpty())
        text += QStringLiteral("\r\n\r\nSon numéro n'est pas repris : le prochain chèque de ce compte porte le n° ") +
                mark.next + QLatin1Char('.');
    return text;
}
