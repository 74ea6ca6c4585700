// A restored backup against the journals of the cheques already written: whatever keys the backup
// holds, whatever name the format had and whichever journal holds the account's entries, the
// number the restored settings hand out next must not be one already journaled.
#include "app/TMainFormQL.h"
#include "platform/Cp1252.h"
#include "support/ChequeRecords.h"
#include "support/MenuChoice.h"
#include "support/ModalDriver.h"
#include "support/RecordingShell.h"
#include "support/RestoreWindowFixture.h"
#include "support/TypedText.h"

#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QTest>

using B = Prompter::Button;

namespace {

// AXA Banque chosen, account 1 current, its next cheque n° 0000100; the journal on; a payee and an
// amount the start-up puts on the face, printed without the confirmation panel.
const QByteArray kSettings = "[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\nNumCptEnCours=12345678901\r\n"
                             "NumChqEnCours=0000100\r\nCompte1AXA=12345678901\r\nCheque1AXA=0000100\r\n"
                             "[PRINT]\r\nMigr4To5=1\r\nPanelShow=1\r\nDirectAccept=1\r\n[PASSING]\r\nV6=1\r\n"
                             "[PATH]\r\nProgr1Name=\r\n[SHOW]\r\nJournal=1\r\nTipOfDay_Show=0\r\nVerifMaJ=0\r\n"
                             "BenefPrior=1\r\nBenefPriorText=Jean Dupont\r\nSomPrior=1\r\nSomPriorText=125,50\r\n";

// An entry as the journal writes it, of the account named by its account line.
QString entryText(const QString &accountLine, const QString &number)
{
    return QStringLiteral("       ÉDITÉ LE 2 mars 2026 à 10:00:00\r\n       (Semaine n° 10)\r\n"
                          "Activation tags en zone sensible : non, option neutralisée.\r\n"
                          "Ligne optionnelle : \r\n%1 n° 12345678901\r\nChèque n° %2\r\n"
                          "       IMPRIMÉ SUR CE CHÈQUE\r\nCent euros\r\n"
                          "Somme en euros : 100,00\r\nBénéficiaire : Paul\r\nLieu : Paris\r\n"
                          "Date : 2 mars 2026\r\n\r\n\r\n\r\n")
        .arg(accountLine, number);
}

// Entries as the journal writes them, in Windows-1252.
QByteArray entries(const QString &accountLine, const QStringList &numbers)
{
    QByteArray bytes;
    for (const QString &n : numbers)
        bytes += Cp1252::encode(entryText(accountLine, n));
    return bytes;
}

QByteArray with(QByteArray bytes, const QByteArray &from, const QByteArray &to)
{
    return bytes.replace(from, to);
}

using RestoredNumbersTest = RestoreWindowFixture;

} // namespace

// The journal J_AXA-Banque1.txt (or the one that holds the account's cheques) has n° 0000098 and
// 0000099; the backup would start again at 0000098. One notice names the account, the journal and
// 0000100; answered Oui, the program started again on the restored file journals its next cheque
// as n° 0000100, in the journal it really writes to.
TEST_F(RestoredNumbersTest, ARestoreThatWouldGiveAJournaledNumberAgainProposesTheNextFreeOne)
{
    const QStringList used{QStringLiteral("0000098"), QStringLiteral("0000099")};
    const QString axa = QStringLiteral("Compte AXA Banque");
    // The common journal also holds the second account and another format, further on.
    const QByteArray others = entries(QStringLiteral("Compte 2 AXA Banque"), {"0000500"}) +
                              entries(QStringLiteral("Compte BNP PARIBAS"), {"0000700"});
    const QByteArray common = entries(axa, used) + others;
    const QByteArray lastRound =
        with(with(kSettings, "NumChqEnCours=0000100\r\n", ""), "Cheque1AXA=0000100", "Cheque1AXA=0000098");
    const auto unique = [](const QByteArray &settings) {
        return with(settings, "[SHOW]\r\n", "[SHOW]\r\nJournalUnique=1\r\n");
    };
    const QByteArray perso = "[NOMS BANQUES]\r\nAxa=AXA Perso\r\n";
    // n° 0000099 added by hand in a UTF-8 editor after n° 0000098 written by the program.
    const QByteArray mixed = entries(axa, {"0000098"}) + entryText(axa, QStringLiteral("0000099")).toUtf8();
    const auto inverted = [](const QByteArray &settings) {
        return with(settings, "[SHOW]\r\n", "[SHOW]\r\nInvertJournal=1\r\n");
    };
    struct Case {
        const char *what;
        QByteArray settings, backup;
        QMap<QString, QByteArray> journals;
        bool renamedInSession;    // AXA Banque renamed AXA Perso in the dialog before the restore
        const char *shownName;    // of the format, in the notice
        const char *namedJournal; // in the notice; none: no notice
        const char *writtenJournal;
        bool newestFirst = false; // cbInversEcritures ticked: the next entry goes first
    };
    const Case cases[] = {
        {"the backup of last round: Cheque1AXA=0000098, no NumChqEnCours",
         kSettings,
         lastRound,
         {{"J_AXA-Banque1.txt", entries(axa, used)}},
         false,
         "AXA Banque",
         "J_AXA-Banque1.txt",
         "J_AXA-Banque1.txt"},
        {"Cheque1AXA=0000098 with NumChqEnCours=0000100",
         kSettings,
         with(kSettings, "Cheque1AXA=0000100", "Cheque1AXA=0000098"),
         {{"J_AXA-Banque1.txt", entries(axa, used)}},
         false,
         "AXA Banque",
         "J_AXA-Banque1.txt",
         "J_AXA-Banque1.txt"},
        {"NumChqEnCours=0000098 without Cheque1AXA",
         kSettings,
         with(with(kSettings, "Cheque1AXA=0000100\r\n", ""), "NumChqEnCours=0000100", "NumChqEnCours=0000098"),
         {{"J_AXA-Banque1.txt", entries(axa, used)}},
         false,
         "AXA Banque",
         "J_AXA-Banque1.txt",
         "J_AXA-Banque1.txt"},
        {"renamed since the backup",
         kSettings + perso,
         lastRound,
         {{"J_AXA-Perso1.txt", entries(QStringLiteral("Compte AXA Perso"), used)}},
         false,
         "AXA Banque",
         "J_AXA-Perso1.txt",
         "J_AXA-Banque1.txt"},
        {"named in the backup only",
         kSettings,
         lastRound + perso,
         {{"J_AXA-Banque1.txt", entries(axa, used)}},
         false,
         "AXA Perso",
         "J_AXA-Banque1.txt",
         "J_AXA-Perso1.txt"},
        {"renamed in this session, not saved yet",
         kSettings,
         lastRound,
         {{"J_AXA-Banque1.txt", entries(axa, used)}},
         true,
         "AXA Banque",
         "J_AXA-Perso1.txt",
         "J_AXA-Banque1.txt"},
        {"the journal of before version 6",
         kSettings,
         lastRound,
         {{"J_AXABA1.TXT", entries(axa, used)}},
         false,
         "AXA Banque",
         "J_AXABA1.TXT",
         "J_AXA-Banque1.txt"},
        {"an older journal of before version 6 beside the one of now",
         kSettings,
         lastRound,
         {{"J_AXA-Banque1.txt", entries(axa, used)}, {"J_AXABA1.TXT", entries(axa, {"0000050", "0000051"})}},
         false,
         "AXA Banque",
         "J_AXA-Banque1.txt",
         "J_AXA-Banque1.txt"},
        {"the common journal, asked for by both",
         unique(kSettings),
         unique(lastRound),
         {{"Journal.TXT", common}},
         false,
         "AXA Banque",
         "Journal.TXT",
         "Journal.TXT"},
        {"the common journal, asked for before the backup only",
         unique(kSettings),
         lastRound,
         {{"Journal.TXT", common}},
         false,
         "AXA Banque",
         "Journal.TXT",
         "J_AXA-Banque1.txt"},
        {"the common journal, its entries under the name of now",
         unique(kSettings + perso),
         unique(lastRound),
         {{"Journal.TXT", entries(QStringLiteral("Compte AXA Perso"), used) + others}},
         false,
         "AXA Banque",
         "Journal.TXT",
         "Journal.TXT"},
        {"a journal mixing Windows-1252 and UTF-8 entries",
         kSettings,
         lastRound,
         {{"J_AXA-Banque1.txt", mixed}},
         false,
         "AXA Banque",
         "J_AXA-Banque1.txt",
         "J_AXA-Banque1.txt"},
        {"a journal written newest first",
         inverted(kSettings),
         inverted(lastRound),
         {{"J_AXA-Banque1.txt", entries(axa, {"0000099", "0000098"})}},
         false,
         "AXA Banque",
         "J_AXA-Banque1.txt",
         "J_AXA-Banque1.txt",
         true},
        {"a journal whose last line, added by hand, has no line end",
         kSettings,
         lastRound,
         {{"J_AXA-Banque1.txt", entries(axa, {"0000098"}) + Cp1252::encode(QStringLiteral("Chèque n° 0000099"))}},
         false,
         "AXA Banque",
         "J_AXA-Banque1.txt",
         "J_AXA-Banque1.txt"},
        {"a backup past the journal",
         kSettings,
         kSettings,
         {{"J_AXA-Banque1.txt", entries(axa, used)}},
         false,
         "AXA Banque",
         nullptr,
         "J_AXA-Banque1.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &folder : {path(QStringLiteral("Param")), home() + QStringLiteral("/Desktop")}) {
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
        }
        giveSettings(c.settings);
        for (auto it = c.journals.begin(); it != c.journals.end(); ++it)
            writeFile(QStringLiteral("Param/") + it.key(), it.value());
        writeFile(QStringLiteral("Param/Quilpar1.bak"), c.backup);
        ASSERT_TRUE(create());
        show();
        if (c.renamedInSession) {
            ModalDriver renaming;
            renaming.then(QStringLiteral("ModifNomBq"), [](QDialog *d) {
                auto *name = d->findChild<QLineEdit *>(QStringLiteral("edtAXA"));
                typeOver(name, QStringLiteral("AXA Perso"));
                QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("btnValider")), Qt::LeftButton);
            });
            ASSERT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ItemModifNomBq")));
            ASSERT_EQ(readFile(QStringLiteral("Param/J_AXA-Perso1.txt")), c.journals.first());
        }
        RecordingShell shell;
        const qsizetype before = prompter().prompts().size();
        ASSERT_EQ(restore(QStringLiteral("Quilpar1.bak"),
                          [&] {
                              if (c.namedJournal)
                                  prompter().expectMessage(
                                      QStringLiteral("%1, compte 1 : n° 0000098, alors que le journal %2 va "
                                                     "jusqu'au n° 0000099 ; prochain numéro libre : 0000100.")
                                          .arg(QString::fromUtf8(c.shownName), QLatin1String(c.namedJournal)),
                                      B::Yes);
                          }),
                  1);
        ASSERT_EQ(prompter().pending(), 0);
        EXPECT_EQ(prompter().prompts().size() - before, c.namedJournal ? 2 : 1) << "one notice at most";
        if (c.namedJournal) {
            EXPECT_EQ(prompter().prompts().last().text.count(QStringLiteral("\r\n- ")), 1)
                << prompter().prompts().last().text.toStdString();
        }
        close();

        // The program started again on the restored file.
        const QString written = QStringLiteral("Param/") + QLatin1String(c.writtenJournal);
        const QByteArray journalBefore = readFile(written);
        ASSERT_TRUE(create());
        show();
        if (journalBefore.isEmpty())
            prompter().expectMessage(QStringLiteral("Le journal nommé %1 vient d'être créé").arg(c.writtenJournal),
                                     B::Ok);
        printAsTheUser();
        ASSERT_EQ(prompter().pending(), 0);
        const QStringList numbers = ChequeRecords::journaledNumbers(readFile(written));
        ASSERT_FALSE(numbers.isEmpty());
        EXPECT_EQ(c.newestFirst ? numbers.first() : numbers.last(), QStringLiteral("0000100"));
        EXPECT_EQ(ChequeRecords::storedNumber(path(QStringLiteral("Param/Quilpar.ini"))), QStringLiteral("101"));
        close();
    }
}
