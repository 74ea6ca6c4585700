#include "app/RestoredNumbers.h"

#include "formats/AccountNumberKeys.h"
#include "formats/BankFormatTable.h"
#include "platform/IniFile.h"
#include "printing/JournalFile.h"

#include <QFileInfo>

namespace {
const QString kChoice = QStringLiteral("CHOIX BANQUE");

bool isNumber(const QString &text)
{
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (const QChar c : text)
        if (!c.isDigit() || c.unicode() > '9')
            return false;
    return true;
}
} // namespace

QString RestoredNumbers::lastNumber(const QStringList &journalLines, const QString &accountLine)
{
    static const QString chequeLine = QStringLiteral("Chèque n° ");
    QString best;
    bool ofAccount = accountLine.isEmpty();
    for (const QString &line : journalLines) {
        if (!accountLine.isEmpty() && line.startsWith(QLatin1String("Compte")))
            ofAccount = line.startsWith(accountLine);
        if (!ofAccount || !line.startsWith(chequeLine))
            continue;
        const QString number = line.mid(chequeLine.size()).trimmed();
        if (isNumber(number) && (best.isEmpty() || number.toLongLong() > best.toLongLong()))
            best = number;
    }
    return best;
}

std::vector<RestoredNumbers::Reused> RestoredNumbers::find(const IniFile &settings)
{
    std::vector<Reused> reused;
    const std::optional<int> current =
        BankFormatTable::formatFromChoiceValue(settings.ReadInteger(kChoice, QStringLiteral("Banque"), 0));
    int currentAccount = settings.ReadInteger(kChoice, QStringLiteral("Compte"), 1);
    if (currentAccount < 1)
        currentAccount = 1;
    // The common journal holds every account, once the user has put it there and asked for it.
    QStringList common;
    if (settings.ReadBool(QStringLiteral("SHOW"), QStringLiteral("JournalUnique"), false) &&
        JournalFile::commonJournalExists())
        JournalFile::readLines(JournalFile::pathOf(JournalFile::CommonJournalName), &common);
    for (const BankFormat &format : BankFormatTable::rows()) {
        const QString name = settings.ReadString(QStringLiteral("NOMS BANQUES"), format.NomsKey, format.DefaultName);
        for (int account = 1; account <= format.AccountCount; ++account) {
            Reused r;
            r.formatName = name;
            r.account = account;
            r.key = AccountNumberKeys::chequeNumberKey(format, account);
            r.current = current && *current == format.BankFormatIndex && currentAccount == account;
            r.number = r.current ? settings.ReadString(kChoice, QStringLiteral("NumChqEnCours"), QString())
                                 : settings.ReadString(kChoice, r.key, QString());
            if (!isNumber(r.number))
                continue;
            QStringList lines;
            if (!common.isEmpty()) {
                r.journal = JournalFile::CommonJournalName;
                const QString tag = account == 1 ? QStringLiteral(" ") : QStringLiteral(" %1 ").arg(account);
                r.lastJournaled = lastNumber(common, QStringLiteral("Compte") + tag + name + QStringLiteral(" n° "));
            } else {
                r.journal = JournalFile::perAccountName(name, &format, account, QStringLiteral("txt"));
                const QString path = JournalFile::pathOf(r.journal);
                if (!QFileInfo(path).isFile() || !JournalFile::readLines(path, &lines))
                    continue;
                r.lastJournaled = lastNumber(lines);
            }
            if (r.lastJournaled.isEmpty() || r.number.toLongLong() > r.lastJournaled.toLongLong())
                continue;
            r.proposed =
                QString::number(r.lastJournaled.toLongLong() + 1).rightJustified(r.number.size(), QLatin1Char('0'));
            reused.push_back(r);
        }
    }
    return reused;
}

QString RestoredNumbers::question(const QString &restored, const std::vector<Reused> &reused)
{
    QString text = QStringLiteral("NUMÉROS DE CHÈQUES DÉJÀ UTILISÉS\r\n\r\nLe fichier \"%1\" redonnerait des numéros "
                                  "de chèques déjà inscrits au journal des écritures :\r\n")
                       .arg(restored);
    for (const Reused &r : reused)
        text += QStringLiteral("\r\n- %1, compte %2 : n° %3, alors que le journal %4 va jusqu'au n° %5 ; prochain "
                               "numéro libre : %6.")
                    .arg(r.formatName)
                    .arg(r.account)
                    .arg(r.number, r.journal, r.lastJournaled, r.proposed);
    text += QStringLiteral("\r\n\r\nDonner à ces comptes leur prochain numéro libre ?\r\n(Non : les numéros du fichier "
                           "restauré sont gardés tels quels.)");
    return text;
}

void RestoredNumbers::takeProposed(IniFile &settings, const std::vector<Reused> &reused)
{
    for (const Reused &r : reused) {
        settings.WriteString(kChoice, r.key, r.proposed);
        if (r.current)
            settings.WriteString(kChoice, QStringLiteral("NumChqEnCours"), r.proposed);
    }
}
