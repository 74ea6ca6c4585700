#include "core/cheque/JournalSchema.h"

#include "platform/Cp1252.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

using F = JournalField;
using S = JournalSchema;

// A cheque of 100 euros on account 2 of AXA Banque, with an upper stub that shows its date.
S::Values axaValues()
{
    S::Values v;
    v[size_t(F::WrittenAt)] = QStringLiteral("16 décembre 2024 à 09:05:07");
    v[size_t(F::Week)] = QStringLiteral("51");
    v[size_t(F::FillMode)] = QStringLiteral("non, option neutralisée.");
    v[size_t(F::OptionalLine)] = QStringLiteral("Loyer");
    v[size_t(F::Account)] = S::accountValue(QStringLiteral(" 2 "), QStringLiteral("AXA Banque"), "12345678901");
    v[size_t(F::Cheque)] = QStringLiteral("0001234");
    v[size_t(F::Words)] = QStringLiteral("Cent euros");
    v[size_t(F::Amount)] = S::amountValue(QStringLiteral("euros"), QStringLiteral("100,00"));
    v[size_t(F::Payee)] = QStringLiteral("Durand");
    v[size_t(F::Place)] = QStringLiteral("Paris");
    v[size_t(F::Date)] = QStringLiteral("16 décembre 2024");
    return v;
}

const QStringList kStub{S::stubLine(S::StubLine::Header), S::stubLine(S::StubLine::Date)};

// The kept lines of a journal, as the readers of its bytes see them.
QList<QByteArray> keptLines(const QByteArray &journal)
{
    QList<QByteArray> lines;
    S::forEachKeptLine(journal, [&lines](QByteArrayView line, qsizetype) {
        lines << line.toByteArray();
        return true;
    });
    return lines;
}

// How many entries the window finds in the journal.
int entriesIn(const QByteArray &journal)
{
    S::Window w;
    int found = 0;
    S::forEachKeptLine(journal, [&](QByteArrayView line, qsizetype) {
        w.push(line);
        found += w.atEntry() ? 1 : 0;
        return true;
    });
    return found;
}

} // namespace

TEST(JournalSchemaTest, WrittenEntryIsTheBlockOfTheJournal)
{
    const QString stub = QStringLiteral("\u02C6      IMPRIMÉ SUR CETTE SOUCHE\r\n\u02C6Date indiquée \r\n");
    EXPECT_EQ(S::write(axaValues(), kStub),
              QStringLiteral("       ÉDITÉ LE 16 décembre 2024 à 09:05:07\r\n"
                             "       (Semaine n° 51)\r\n"
                             "Activation tags en zone sensible : non, option neutralisée.\r\n"
                             "Ligne optionnelle : Loyer\r\n"
                             "Compte 2 AXA Banque n° 12345678901\r\n"
                             "Chèque n° 0001234\r\n") +
                  stub +
                  QStringLiteral("       IMPRIMÉ SUR CE CHÈQUE\r\n"
                                 "Cent euros\r\n"
                                 "Somme en euros : 100,00\r\n"
                                 "Bénéficiaire : Durand\r\n"
                                 "Lieu : Paris\r\n"
                                 "Date : 16 décembre 2024\r\n"
                                 "\r\n\r\n\r\n"));
}

TEST(JournalSchemaTest, EachFieldIsReadBackFromTheLinesWritten)
{
    const QByteArray journal = Cp1252::encode(S::write(axaValues(), kStub));
    // The stub lines left out, the date line is line 12 and an entry ends there.
    const QList<QByteArray> kept = keptLines(journal);
    ASSERT_EQ(kept.size(), 12 + 3);
    EXPECT_EQ(kept[11], Cp1252::encode(QStringLiteral("Date : 16 décembre 2024")));

    S::Window w;
    int entries = 0;
    for (int i = 0; i < 12; ++i) {
        w.push(kept[i]);
        entries += w.atEntry() ? 1 : 0;
    }
    ASSERT_TRUE(w.atEntry());
    EXPECT_EQ(entries, 1);

    // What the export takes of each line: the label's removal leaves the blank after it.
    const struct {
        JournalField field;
        const char *line;
        const char *value;
    } cases[] = {
        {F::OptionalLine, "Ligne optionnelle : Loyer", " Loyer"},
        {F::Account, "Compte 2 AXA Banque n° 12345678901", " 2 AXA Banque n° 12345678901"},
        {F::Cheque, "Chèque n° 0001234", " 0001234"},
        {F::Printed, "       IMPRIMÉ SUR CE CHÈQUE", nullptr},
        {F::Words, "Cent euros", nullptr},
        {F::Amount, "Somme en euros : 100,00", " 100,00"},
        {F::Payee, "Bénéficiaire : Durand", " Durand"},
        {F::Place, "Lieu : Paris", " Paris"},
        {F::Date, "Date : 16 décembre 2024", " 16 décembre 2024"},
    };
    const QByteArray amountKey = Cp1252::encode(S::amountKey(QStringLiteral("euros")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        ASSERT_TRUE(w.has(c.field));
        EXPECT_EQ(w.line(c.field).toByteArray(), Cp1252::encode(QString::fromUtf8(c.line)));
        if (!c.value)
            continue;
        const QByteArray key = c.field == F::Amount ? amountKey : S::keyBytes(c.field);
        EXPECT_EQ(S::withoutKey(w.line(c.field), key), Cp1252::encode(QString::fromUtf8(c.value)));
    }

    // Line by line, as the restored numbers and the print mark read them.
    const QStringList lines = Cp1252::decode(journal).split(QStringLiteral("\r\n"));
    EXPECT_EQ(S::valueOf(F::Week, lines[1]), QStringLiteral("51"));
    EXPECT_EQ(S::accountOf(lines[4]), QStringLiteral("Compte 2 AXA Banque n° "));
    EXPECT_EQ(S::accountOf(lines[4]), S::accountLineStart(QStringLiteral(" 2 "), QStringLiteral("AXA Banque")));
    EXPECT_EQ(S::valueOf(F::Cheque, lines[5]), QStringLiteral("0001234"));
    EXPECT_EQ(S::labelled(F::Cheque, QStringLiteral("0001234")), lines[5]);
    EXPECT_FALSE(S::valueOf(F::Cheque, lines[4]));
    EXPECT_FALSE(S::accountOf(lines[5]));
}

TEST(JournalSchemaTest, AnEntryIsFoundByItsLabelsInTheirPlaces)
{
    const QString written = S::write(axaValues(), {});
    const struct {
        const char *from;
        const char *to;
        int entries;
    } cases[] = {
        {"", "", 1},
        // Labels ignore case.
        {"Date : ", "DATE : ", 1},
        {"Bénéficiaire : ", "BÉNÉFICIAIRE : ", 1},
        {"Compte 2", "compte 2", 1},
        // The printed heading stands alone on its line, blanks around it aside.
        {"       IMPRIMÉ SUR CE CHÈQUE", "IMPRIMÉ SUR CE CHÈQUE  ", 1},
        {"       IMPRIMÉ SUR CE CHÈQUE", "       IMPRIMÉ SUR CE CHÈQUE (copie)", 0},
        // An entry written before the optional line existed is one still.
        {"Ligne optionnelle : Loyer\r\n", "", 1},
        {"Date : ", "Date: ", 0},
        {"Lieu : ", "Ville : ", 0},
        {"Somme en euros", "Montant en euros", 0},
        {"Somme en euros", "Somme eneuros", 0},
        {"Chèque n° ", "Chèque ", 0},
        {"Compte 2 AXA Banque n° 12345678901\r\n", "", 0},
    };
    for (const auto &c : cases) {
        QString text = written;
        text.replace(QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        EXPECT_EQ(entriesIn(Cp1252::encode(text)), c.entries) << c.to;
    }
}
