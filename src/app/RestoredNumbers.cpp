/*
 * Finds the accounts whose next cheque number in a restored settings file has already been used,
 * and works out the next free one. find compares each account's number with the highest one in its
 * journals and pending print jobs, and returns an entry for each conflict. question turns these
 * entries into the text put to the user, and takeProposed stores their proposed numbers. find only
 * reads the restored file; the settings change in takeProposed alone.
 */
#include "app/RestoredNumbers.h"

#include "core/cheque/JournalSchema.h"
#include "core/cheque/NumberStore.h"
#include "core/cheque/PendingJobs.h"
#include "core/formats/AccountNumberKeys.h"
#include "core/printing/JournalEntry.h"
#include "core/printing/JournalFile.h"
#include "platform/IniFile.h"

#include <QFileInfo>
#include <QHash>

#include <algorithm>

#include <map>
#include <memory>

namespace {

// Accepts 1 to 18 digits and no sign, space or letter. Eighteen nines fit in the 64 bits of
// toLongLong, with room for the 1 that find adds, so a text that passes here converts without
// overflow.
bool isNumber(const QString &text)
{
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Compares values, not texts: "100" is greater than "99", though it sorts before it. An empty
// second number means none found yet, so even "0" beats it; equal numbers are not greater.
bool greater(const QString &number, const QString &than)
{
    return than.isEmpty() || number.toLongLong() > than.toLongLong();
}

// The highest cheque number of a journal, of all its entries and per account line (up to the
// account number), in one pass.
struct JournalNumbers {
    QString all;
    QHash<QString, QString> byAccountLine;

    explicit JournalNumbers(const QStringList &lines)
    {
        QString accountLine;
        for (const QString &line : lines) {
            // An account line holds for the cheque lines below it until the next account line.
            // Cheques above the first one count in all and under the empty key.
            if (const std::optional<QString> start = JournalSchema::accountOf(line)) {
                accountLine = *start;
                continue;
            }
            const std::optional<QString> cheque = JournalSchema::valueOf(JournalField::Cheque, line);
            if (!cheque)
                continue;
            const QString number = cheque->trimmed();
            if (!isNumber(number))
                continue;
            if (greater(number, all))
                all = number;
            QString &mine = byAccountLine[accountLine];
            if (greater(number, mine))
                mine = number;
        }
    }
};

// The journals of Param/ that exist, each read once, by their path.
class Journals
{
public:
    // Null when the journal is missing or can't be read, and that result is remembered too. The
    // map owns the numbers through pointers, so a returned pointer stays valid while other
    // journals are added, as find needs for the common journal.
    const JournalNumbers *of(const QString &name)
    {
        const QString path = JournalFile::pathOf(name);
        const QString id = QFileInfo(path).absoluteFilePath();
        if (auto it = m_read.find(id); it != m_read.end())
            return it->second.get();
        std::unique_ptr<JournalNumbers> numbers;
        QStringList lines;
        if (QFileInfo(path).isFile() && JournalFile::readLines(path, &lines))
            numbers = std::make_unique<JournalNumbers>(lines);
        return m_read.emplace(id, std::move(numbers)).first->second.get();
    }

private:
    std::map<QString, std::unique_ptr<JournalNumbers>> m_read;
};

} // namespace

std::vector<RestoredNumbers::Reused> RestoredNumbers::find(const IniFile &restored, const Names &otherNames)
{
    std::vector<Reused> reused;
    const NumberStore store(restored);
    const QList<PendingJobs::Job> pending = PendingJobs::all(restored);
    Journals journals;
    const JournalNumbers *common =
        JournalFile::commonJournalExists() ? journals.of(JournalFile::CommonJournalName) : nullptr;
    for (const BankFormat &format : BankFormatTable::rows()) {
        const QString name = restored.ReadString(QStringLiteral("NOMS BANQUES"), format.NomsKey, format.DefaultName);
        QStringList names{name};
        for (const QString &other : otherNames[format.BankFormatIndex])
            if (!names.contains(other))
                names << other;
        for (int account = 1; account <= format.AccountCount; ++account) {
            Reused r;
            r.formatName = name;
            r.account = account;
            r.formatIndex = format.BankFormatIndex;
            r.number = store.next(AccountNumberKeys::numberAccount(format, account));
            // An account whose stored number is empty or not made of digits has nothing to compare
            // and is left out.
            if (!isNumber(r.number))
                continue;
            const auto consider = [&r](const QString &number, const QString &journal) {
                // On a tie the journal seen first keeps its place, so the account's own journals
                // are named before the common one.
                if (!number.isEmpty() && greater(number, r.lastJournaled)) {
                    r.lastJournaled = number;
                    r.journal = journal;
                }
            };
            // Its own journal under each name it has had, then the one of before version 6.
            QStringList own;
            for (const QString &n : names)
                own << JournalFile::perAccountName(n, &format, account, QStringLiteral("txt"));
            own << format.legacyJournalFileName(account);
            for (const QString &file : own)
                if (const JournalNumbers *j = journals.of(file))
                    consider(j->all, QFileInfo(JournalFile::pathOf(file)).fileName());
            // The common journal mixes accounts, so its overall highest number says nothing here;
            // the number is looked up by account line, under each name. A line not found gives an
            // empty text, which consider ignores.
            if (common)
                for (const QString &n : names)
                    consider(common->byAccountLine.value(JournalEntry::accountLineStart(account, n)),
                             JournalFile::CommonJournalName);
            // A job that may still print holds its number as surely as a journal entry does.
            const QString key = NumberStore::key(AccountNumberKeys::numberAccount(format, account));
            // Jobs come after all the journals because a filled pendingJob selects the wording in
            // question: a journal taking the lead later would leave it set.
            for (const PendingJobs::Job &job : pending)
                if (job.numberKey.compare(key, Qt::CaseInsensitive) == 0 && isNumber(job.number) &&
                    greater(job.number, r.lastJournaled)) {
                    r.lastJournaled = job.number;
                    r.journal.clear();
                    r.pendingJob = QStringLiteral("n° %1 de l'imprimante %2").arg(job.ref.id).arg(job.ref.printer);
                }
            // An equal number is a conflict too, as it is already used: with 0000125 as the last
            // one, 0000125 is reported and 0000126 is not.
            if (r.lastJournaled.isEmpty() || r.number.toLongLong() > r.lastJournaled.toLongLong())
                continue;
            // Keeps the width of the restored number: after 0000125 comes 0000126, not 126. A
            // number that outgrows the width is not cut: 999 gives 1000.
            r.proposed =
                QString::number(r.lastJournaled.toLongLong() + 1).rightJustified(r.number.size(), QLatin1Char('0'));
            reused.push_back(r);
        }
    }
    return reused;
}

QString RestoredNumbers::question(const QString &restored, const std::vector<Reused> &reused)
{
    // A single pending job in the list is enough to mention print jobs in the heading.
    const bool pending =
        std::any_of(reused.begin(), reused.end(), [](const Reused &r) { return !r.pendingJob.isEmpty(); });
    QString text =
        QStringLiteral("NUMÉROS DE CHÈQUES DÉJÀ UTILISÉS\r\n\r\nLe fichier \"%1\" redonnerait des numéros "
                       "de chèques déjà inscrits au journal des écritures%2 :\r\n")
            .arg(restored, pending ? QStringLiteral(" ou réservés à un travail d'impression en suspens") : QString());
    for (const Reused &r : reused) {
        if (!r.pendingJob.isEmpty())
            text += QStringLiteral("\r\n- %1, compte %2 : n° %3, alors que le travail d'impression %4, qui peut encore "
                                   "s'imprimer, porte le n° %5 ; prochain numéro libre : %6.")
                        .arg(r.formatName)
                        .arg(r.account)
                        .arg(r.number, r.pendingJob, r.lastJournaled, r.proposed);
        else
            text += QStringLiteral("\r\n- %1, compte %2 : n° %3, alors que le journal %4 va jusqu'au n° %5 ; prochain "
                                   "numéro libre : %6.")
                        .arg(r.formatName)
                        .arg(r.account)
                        .arg(r.number, r.journal, r.lastJournaled, r.proposed);
    }
    text += QStringLiteral("\r\n\r\nDonner à ces comptes leur prochain numéro libre ?\r\n(Non : les numéros du fichier "
                           "restauré sont gardés tels quels.)");
    return text;
}

void RestoredNumbers::takeProposed(IniFile &settings, const std::vector<Reused> &reused)
{
    // The entry carries the format's index rather than the format, so the number key is rebuilt
    // from the table here.
    for (const Reused &r : reused)
        NumberStore::setNext(settings, AccountNumberKeys::numberAccount(BankFormatTable::at(r.formatIndex), r.account),
                             r.proposed);
}
