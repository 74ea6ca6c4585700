/*
 * Names, creates, writes and reads the journal files. A selection becomes a name, the name a path
 * under Param/, and GestionJournalEcritures follows that chain before it touches the disk. It then
 * creates the file if missing and adds the entry at the end or the front, returning every failure
 * in its result. Reading goes the other way, from a path to decoded lines.
 */
#include "core/printing/JournalFile.h"

#include "core/cheque/JournalSchema.h"
#include "core/printing/JournalEntry.h"
#include "platform/FileOps.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

// Reads the last byte, to know whether the file ends with a line break.
bool lastByte(const QString &path, char *byte, bool *empty)
{
    QFile f(path);
    // When the file is empty the call succeeds and leaves *byte untouched, so callers must look at
    // *empty first.
    if (!f.open(QIODevice::ReadOnly))
        return false;
    *empty = f.size() == 0;
    if (*empty)
        return true;
    return f.seek(f.size() - 1) && f.getChar(byte);
}

bool endsWithLineBreak(const QByteArray &bytes)
{
    return bytes.endsWith('\n') || bytes.endsWith('\r');
}

} // namespace

bool JournalFile::isSafeDisplayName(const QString &displayName)
{
    // Names are refused here, whereas perAccountName replaces the same characters; a name that
    // never passed this check still gives a plain file name.
    if (displayName.contains(QLatin1Char('/')) || displayName.contains(QLatin1Char('\\')) ||
        displayName.contains(QLatin1String("..")))
        return false;
    for (const QChar c : displayName)
        if (isControl(c))
            return false;
    return true;
}

QString JournalFile::perAccountName(const QString &displayName, const BankFormat *format, int account,
                                    const QString &ext)
{
    // The replacements touch only the display name, before the prefix, infix and extension are
    // added. "Ma Banque/Pro" with account 2 and "txt" gives "J_Ma-Banque_Pro", then the format's
    // infix, then "2.txt".
    QString name = displayName;
    name.replace(QLatin1Char(' '), QLatin1Char('-'));
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    for (QChar &c : name)
        if (isControl(c))
            c = QLatin1Char('_');
    name.replace(QLatin1String(".."), QLatin1String("__"));
    QString result = QStringLiteral("J_") + name;
    if (format)
        result += format->JournalInfix;
    // An account outside 1 to 9 adds no digit, so all such accounts share one name for a given
    // format.
    if (account >= 1 && account <= 9)
        result += QString::number(account);
    return result + QLatin1Char('.') + ext;
}

QString JournalFile::folder()
{
    return ProgramFolder::file(QStringLiteral("Param")) + QLatin1Char('/');
}

QString JournalFile::pathOf(const QString &name)
{
    return ProgramFolder::file(QStringLiteral("Param/") + name);
}

bool JournalFile::commonJournalExists()
{
    return QFileInfo(pathOf(CommonJournalName)).isFile();
}

QString JournalFile::GetNameJournal(const JournalSelection &selection, const QString &ext)
{
    // Ticking the option is not enough: until the common file exists, entries keep going to the
    // per-account journal. The test looks for the text journal even when ext is "csv".
    if (selection.journalUnique && commonJournalExists())
        return QStringLiteral("Journal.") + ext;
    return perAccountName(selection.displayName, selection.format, selection.account, ext);
}

QString JournalFile::GetPathJournal(const JournalSelection &selection)
{
    return pathOf(GetNameJournal(selection, QStringLiteral("txt")));
}

QString JournalFile::GetNameOldJournal(const JournalSelection &selection)
{
    // A chosen format takes precedence over the common journal. An account outside the format's
    // range gives an empty name, which callers must not turn into a path.
    if (selection.format) {
        if (selection.account >= 1 && selection.account <= selection.format->AccountCount)
            return selection.format->legacyJournalFileName(selection.account);
        return QString();
    }
    return selection.journalUnique ? CommonJournalName : QString();
}

QString JournalFile::WriteResult::creationMessage() const
{
    return QStringLiteral("Le journal nommé ") + name + QStringLiteral(" vient d'être créé suivant ") +
           QStringLiteral("ce chemin :") + QStringLiteral("\n\n") + QDir::toNativeSeparators(path);
}

QString JournalFile::writeFailureMessage(const QString &path)
{
    return QStringLiteral("L'écriture de ce chèque n'a pas pu être enregistrée dans le journal :\n\n") +
           QDir::toNativeSeparators(path) +
           QStringLiteral("\n\nLe chèque est imprimé et son numéro avance. Vérifiez que ce fichier peut être "
                          "écrit, puis reportez-y cette écriture.");
}

JournalFile::WriteResult JournalFile::GestionJournalEcritures(const JournalEntry &entry)
{
    WriteResult r;
    r.name = GetNameJournal(entry.selection(), QStringLiteral("txt"));
    r.path = pathOf(r.name);
    // Fills in the shared result and also returns a copy, so it serves both as a return value and,
    // below, as a first step before the message is extended.
    const auto failed = [&r]() {
        r.ok = false;
        r.error = writeFailureMessage(r.path);
        return r;
    };
    // A pipe there would hold the program in open() for ever: refused before any open.
    if (const QString what = FileOps::notAFileMessage(r.path); !what.isEmpty()) {
        failed();
        r.error = what + QStringLiteral("\n\n") + r.error;
        return r;
    }

    // The file is created even while the journal is off; only the entry itself depends on that
    // switch.
    if (!QFileInfo::exists(r.path)) {
        // Appending nothing creates the file without replacing one that appeared meanwhile.
        if (!FileOps::append(r.path, QByteArray()))
            return failed();
        r.created = true;
    }

    if (entry.switches.on) {
        // Each entry starts on a line of its own, also after a hand-edited last line.
        if (entry.switches.inverted) {
            // Putting an entry first means rewriting the whole file, so the old content is read in
            // full. If that read fails, nothing is written and the existing entries stay.
            QByteArray old;
            if (!FileOps::read(r.path, &old))
                return failed();
            if (!old.isEmpty() && !endsWithLineBreak(old))
                old += "\r\n";
            // The new entry and the old content go out in one atomic write, so an interrupted
            // write does not leave a half-written journal in place of the old one.
            if (!FileOps::writeAtomically(r.path, entry.bytes() + old))
                return failed();
        } else {
            char last = 0;
            bool empty = true;
            // Appending needs only the last byte, so a long journal is not loaded. A file ending
            // in "abc" gets CR LF before the entry; an empty one gets none.
            if (!lastByte(r.path, &last, &empty))
                return failed();
            QByteArray bytes = entry.bytes();
            if (!empty && last != '\n' && last != '\r')
                bytes.prepend("\r\n");
            if (!FileOps::append(r.path, bytes))
                return failed();
        }
        r.entryWritten = true;
    }
    // Reached only when nothing failed, so a journal that was created but could not take its entry
    // is not announced.
    r.announce = r.created && !entry.switches.single;
    return r;
}

bool JournalFile::readLines(const QString &path, QStringList *lines, QString *error)
{
    QByteArray bytes;
    if (!FileOps::read(path, &bytes, error)) {
        // Lines left from an earlier read are cleared, so a caller that ignores the result does
        // not work on another file's content.
        lines->clear();
        return false;
    }
    *lines = JournalSchema::textLines(bytes);
    return true;
}

QStringList JournalFile::splitLines(const QString &text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        // CR LF is stepped over as one ending; otherwise each would add an empty line.
        // "a\r\nb\n\nc" gives "a", "b", an empty line and "c".
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Text that ends with a line break adds no empty last line, and empty text gives an empty
    // list.
    if (start < n)
        lines << text.mid(start);
    return lines;
}
