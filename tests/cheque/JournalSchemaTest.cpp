/*
 * Writes cheque journal entries from fixed values, encodes them to Windows-1252 bytes and reads
 * them back, checking both directions against exact text. Reading goes through forEachKeptLine,
 * which leaves out the upper-stub lines, and then through a Window that is pushed one line at a
 * time and asked after each push whether an entry ends there. A second group of tests changes the
 * fields of a ChequeDraft one by one and checks which journal lines follow. A compile-time count
 * of the draft's fields ties its table of changes to the struct, so a field added to the draft
 * needs a row here too.
 */
#include "core/cheque/JournalSchema.h"

#include "core/formats/BankFormatTable.h"
#include "platform/Cp1252.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <utility>

namespace {

using F = JournalField;
using S = JournalSchema;

// A cheque of 100 euros on account 2 of AXA Banque, with an upper stub that shows its date.
S::Values axaValues()
{
    // Each value sits at the index of its JournalField. Printed is left unset: its line is a fixed
    // heading that carries no value, and write still puts it out.
    S::Values v;
    v[size_t(F::WrittenAt)] = QStringLiteral("16 décembre 2024 à 09:05:07");
    v[size_t(F::Week)] = QStringLiteral("51");
    v[size_t(F::FillMode)] = QStringLiteral("non, option neutralisée.");
    v[size_t(F::OptionalLine)] = QStringLiteral("Loyer");
    // The account number comes with a blank on each side, and the written line has one blank at
    // each of those places: "Compte 2 AXA Banque n° 12345678901".
    v[size_t(F::Account)] = S::accountValue(QStringLiteral(" 2 "), QStringLiteral("AXA Banque"), "12345678901");
    v[size_t(F::Cheque)] = QStringLiteral("0001234");
    v[size_t(F::Words)] = QStringLiteral("Cent euros");
    // The currency goes in with the figures because it ends up inside the line's label: "Somme en
    // euros : 100,00".
    v[size_t(F::Amount)] = S::amountValue(QStringLiteral("euros"), QStringLiteral("100,00"));
    v[size_t(F::Payee)] = QStringLiteral("Durand");
    v[size_t(F::Place)] = QStringLiteral("Paris");
    v[size_t(F::Date)] = QStringLiteral("16 décembre 2024");
    return v;
}

// These two lines go to write apart from the values. Both begin with U+02C6 in the expected text,
// a mark that the lines of the entry proper do not have.
const QStringList kStub{S::stubLine(S::StubLine::Header), S::stubLine(S::StubLine::Date)};

// The kept lines of a journal, as the readers of its bytes see them.
QList<QByteArray> keptLines(const QByteArray &journal)
{
    // For the bytes of axaValues() with kStub this gives fifteen lines: twelve with text and the
    // three empty ones that close the entry.
    QList<QByteArray> lines;
    S::forEachKeptLine(journal, [&lines](QByteArrayView line, qsizetype) {
        // The view is copied into a byte array of its own, so the list does not depend on the
        // journal's buffer after the walk.
        lines << line.toByteArray();
        return true;
    });
    return lines;
}

// How many entries the window finds in the journal.
int entriesIn(const QByteArray &journal)
{
    // One window serves the whole walk, because an entry is recognised from several successive
    // lines and not from its last line alone.
    S::Window w;
    int found = 0;
    S::forEachKeptLine(journal, [&](QByteArrayView line, qsizetype) {
        // The push has to come before the question: atEntry tells whether the line just pushed
        // completes an entry, so asking first would miss an entry that ends on the last line.
        w.push(line);
        found += w.atEntry() ? 1 : 0;
        return true;
    });
    return found;
}

} // namespace

// Pins the exact text of an entry, with its leading blanks, CRLF ends and closing empty lines. A
// change of one blank in the schema shows up here.
TEST(JournalSchemaTest, WrittenEntryIsTheBlockOfTheJournal)
{
    // The stub block comes after the cheque number and before the printed heading. The blank
    // before the second CRLF belongs to the stub's date line.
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

// Reads one entry in two ways: as bytes through the window, then as decoded text line by line.
TEST(JournalSchemaTest, EachFieldIsReadBackFromTheLinesWritten)
{
    // The readers work on bytes, so the text is encoded first, and every expected value below is
    // encoded the same way before it is compared.
    const QByteArray journal = Cp1252::encode(S::write(axaValues(), kStub));
    // The stub lines left out, the date line is line 12 and an entry ends there.
    const QList<QByteArray> kept = keptLines(journal);
    // Six lines before the stub and six after it make twelve, and the three empty lines follow.
    // This is an ASSERT because kept[11] and the loop below index into the list.
    ASSERT_EQ(kept.size(), 12 + 3);
    EXPECT_EQ(kept[11], Cp1252::encode(QStringLiteral("Date : 16 décembre 2024")));

    S::Window w;
    int entries = 0;
    // Stops at the date line and leaves out the empty lines, so that the window still stands at
    // the entry when its lines are read. The count of one also shows that none of the first eleven
    // lines completed an entry.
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
        // The text left once the label is taken off. nullptr marks a line without a label, such as
        // the words of the amount, for which the whole line is checked and nothing more.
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
    // The label of the amount contains the currency, so its key is built for "euros", where the
    // other labelled fields have a fixed key from keyBytes.
    const QByteArray amountKey = Cp1252::encode(S::amountKey(QStringLiteral("euros")));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        // Must hold before line() is asked for the field, so a missing field ends the test here.
        ASSERT_TRUE(w.has(c.field));
        EXPECT_EQ(w.line(c.field).toByteArray(), Cp1252::encode(QString::fromUtf8(c.line)));
        if (!c.value)
            continue;
        const QByteArray key = c.field == F::Amount ? amountKey : S::keyBytes(c.field);
        EXPECT_EQ(S::withoutKey(w.line(c.field), key), Cp1252::encode(QString::fromUtf8(c.value)));
    }

    // Line by line, as the restored numbers and the print mark read them.
    const QStringList lines = Cp1252::decode(journal).split(QStringLiteral("\r\n"));
    // valueOf gives the bare value, unlike withoutKey: "       (Semaine n° 51)" becomes "51"
    // without its bracket, and the cheque number below comes without the blank in front.
    EXPECT_EQ(S::valueOf(F::Week, lines[1]), QStringLiteral("51"));
    // accountOf keeps the line up to the account number, with the label and the last blank. The
    // next check shows that accountLineStart builds the same text from number and bank name, so
    // the two can be compared to recognise an account.
    EXPECT_EQ(S::accountOf(lines[4]), QStringLiteral("Compte 2 AXA Banque n° "));
    EXPECT_EQ(S::accountOf(lines[4]), S::accountLineStart(QStringLiteral(" 2 "), QStringLiteral("AXA Banque")));
    EXPECT_EQ(S::valueOf(F::Cheque, lines[5]), QStringLiteral("0001234"));
    // labelled is the inverse of valueOf for this field: the number read from the line rebuilds
    // the same line.
    EXPECT_EQ(S::labelled(F::Cheque, QStringLiteral("0001234")), lines[5]);
    // A line that belongs to another field gives no value at all, here the account line asked for
    // a cheque number and then the reverse.
    EXPECT_FALSE(S::valueOf(F::Cheque, lines[4]));
    EXPECT_FALSE(S::accountOf(lines[5]));
}

TEST(JournalSchemaTest, AnEntryIsFoundByItsLabelsInTheirPlaces)
{
    // Written without stub lines, so "Date : " occurs once in the text and the replacement below
    // touches the date line alone.
    const QString written = S::write(axaValues(), {});
    const struct {
        // The text to find in the written entry and what takes its place. The blanks inside a
        // label count: "Date: " without its blank before the colon, or "Somme eneuros", is no
        // longer recognised.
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
        // Each row starts from a fresh copy of the written entry, so the changes do not add up.
        QString text = written;
        text.replace(QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        EXPECT_EQ(entriesIn(Cp1252::encode(text)), c.entries) << c.to;
    }
}

namespace {

// The number of fields of an aggregate: the most values it is brace-initialized from.
struct AnyValue {
    // Declared without a body, which is enough because the conversion is used only inside a
    // requires expression, where nothing is evaluated. It converts to any type, so it can stand
    // for a field of any type.
    template <class T> operator T() const;
};
// Tells whether T accepts as many initializers as there are indices. The index values are
// discarded and only their number matters: three indices give T{AnyValue{}, AnyValue{},
// AnyValue{}}.
template <class T, size_t... I> constexpr bool initializedFrom(std::index_sequence<I...>)
{
    // T is a template parameter, so an initialization that does not compile makes the expression
    // false instead of stopping the build.
    return requires
    {
        T{(void(I), AnyValue{})...};
    };
}
// Tries one more initializer at each step and stops at the first number refused. For a struct of
// two fields, one and two are accepted and three is not, so the result is 2. A member that is
// itself a struct counts as one, because AnyValue converts to it whole, but a plain C array would
// count once for each element.
template <class T, size_t N = 0> constexpr size_t fieldCount()
{
    if constexpr (!initializedFrom<T>(std::make_index_sequence<N + 1>()))
        return N;
    else
        return fieldCount<T, N + 1>();
}

// The entry's lines, one bit a field.
constexpr unsigned lines(std::initializer_list<JournalField> fields)
{
    // Bit f stands for the field whose enumerator has the value f, the same number that indexes
    // Values. The enumerators must therefore stay below the number of bits in an unsigned.
    unsigned bits = 0;
    for (JournalField f : fields)
        bits |= 1u << unsigned(f);
    return bits;
}

// A draft field, changed, and the entry's lines that change with it; the upper-stub block apart.
struct DraftField {
    const char *name;
    // A plain function pointer, so the lambdas of the table must not capture anything. It has to
    // give the field a value different from the one in axaDraft().
    void (*change)(ChequeDraft &);
    // The lines expected to change, as a mask from lines(). 0 says that the entry must stay the
    // same.
    unsigned lines;
    // The stub block is not part of Values, so its change is expected through this flag and not
    // through a bit.
    bool stub = false;
};
using P = ChequeDraft::PayeeFill;
// Every field of the draft, in its order, with what the journal takes from it.
const DraftField kDraftFields[] = {
    {"format", [](ChequeDraft &d) { d.format = BankFormatTable::byMenuItem(u"CreditAgricole3L"); }, lines({F::Words})},
    {"formatName", [](ChequeDraft &d) { d.formatName = QStringLiteral("Ma banque"); }, lines({F::Account})},
    {"account", [](ChequeDraft &d) { d.account = 3; }, lines({F::Account})},
    {"accountNumber", [](ChequeDraft &d) { d.accountNumber = QStringLiteral("999"); }, lines({F::Account})},
    {"chequeNumber", [](ChequeDraft &d) { d.chequeNumber = QStringLiteral("0001235"); }, lines({F::Cheque})},
    {"amountText", [](ChequeDraft &d) { d.amountText = QStringLiteral("7"); }, 0},
    {"amountFigures", [](ChequeDraft &d) { d.amountFigures = QStringLiteral("7,00"); }, lines({F::Amount})},
    {"headerAmount", [](ChequeDraft &d) { d.headerAmount = QStringLiteral("7,00"); }, 0},
    {"starFill", [](ChequeDraft &d) { d.starFill = QStringLiteral("**"); }, 0},
    {"wordsLines", [](ChequeDraft &d) { d.wordsLines[1] = QStringLiteral(" sept euros"); }, lines({F::Words})},
    {"currencySingular", [](ChequeDraft &d) { d.currencySingular = QStringLiteral("franc"); }, 0},
    {"currencyPlural", [](ChequeDraft &d) { d.currencyPlural = QStringLiteral("francs"); }, lines({F::Amount})},
    {"payeeAsTyped", [](ChequeDraft &d) { d.payeeAsTyped = QStringLiteral("Martin"); }, 0},
    {"payeeAsPrinted", [](ChequeDraft &d) { d.payeeAsPrinted = QStringLiteral("Martin***"); }, 0},
    {"payeeCopy", [](ChequeDraft &d) { d.payeeCopy = QStringLiteral("Martin"); }, lines({F::Payee})},
    {"seriesPayee", [](ChequeDraft &d) { d.seriesPayee = QStringLiteral("Martin"); }, lines({F::Payee})},
    {"payeeFill", [](ChequeDraft &d) { d.payeeFill = P::Line; }, lines({F::FillMode})},
    {"place", [](ChequeDraft &d) { d.place = QStringLiteral("Lyon"); }, lines({F::Place})},
    {"date", [](ChequeDraft &d) { d.date = QStringLiteral("17 décembre 2024"); }, lines({F::Date})},
    {"placeAndDate", [](ChequeDraft &d) { d.placeAndDate = QStringLiteral("À Lyon, le 17"); }, 0},
    {"optionalLine", [](ChequeDraft &d) { d.optionalLine = QStringLiteral("Facture 8"); }, lines({F::OptionalLine})},
    {"stub", [](ChequeDraft &d) { d.stub.lines[0] = QStringLiteral("Facture 8"); }, 0, true},
    {"signature", [](ChequeDraft &d) { d.signature = true; }, 0},
    {"slantedLabel", [](ChequeDraft &d) { d.slantedLabel = true; }, 0},
    {"fonts", [](ChequeDraft &d) { d.fonts.words = 14; }, 0},
    {"placement", [](ChequeDraft &d) { d.placement.position = PrintPlacement::Position::Central; }, 0},
    {"layout", [](ChequeDraft &d) { d.layout.texts[1] = QStringLiteral("42"); }, 0},
};
// Compares the two counts and not the names, so the row added for a new field must also name and
// change that field.
static_assert(fieldCount<ChequeDraft>() == std::size(kDraftFields),
              "each field of ChequeDraft has its row in kDraftFields: the journal lines it fills, or none");

// A cheque of 1 234,50 euros on account 2 of AXA Banque, its stub shown with its date.
ChequeDraft axaDraft()
{
    // The starting point of every row of kDraftFields. A value altered here must still differ from
    // the one its row sets.
    ChequeDraft d;
    d.format = BankFormatTable::byMenuItem(u"AXA");
    d.formatName = QStringLiteral("AXA Banque");
    d.account = 2;
    d.accountNumber = QStringLiteral("12345678901");
    d.chequeNumber = QStringLiteral("0001234");
    d.amountText = QStringLiteral("1234,5");
    d.amountFigures = QStringLiteral("1 234,50");
    // The second and third pieces bring their own leading blank.
    d.wordsLines = {QStringLiteral("*** Mille deux cent"), QStringLiteral(" trente-quatre euros"),
                    QStringLiteral(" cinquante***")};
    d.currencySingular = QStringLiteral("euro");
    d.currencyPlural = QStringLiteral("euros");
    d.payeeCopy = QStringLiteral("Durand");
    // Set to Stars so that the row for payeeFill, which chooses Line, is a real change.
    d.payeeFill = P::Stars;
    d.place = QStringLiteral("Paris");
    d.date = QStringLiteral("16 décembre 2024");
    d.optionalLine = QStringLiteral("Loyer");
    d.stub.shown = true;
    d.stub.date = true;
    return d;
}

} // namespace

// A field the journal names reaches its line through the field's schema row, and a field it does
// not name changes nothing in the entry.
TEST(JournalSchemaTest, EachDraftFieldFillsTheLinesOfItsSchemaRowsAndNoOther)
{
    // A fixed moment, used for the baseline and for each changed draft, so the lines that depend
    // on the time are equal on both sides.
    const QDateTime at(QDate(2024, 12, 16), QTime(9, 5, 7));
    const ChequeDraft before = axaDraft();
    const S::Values was = S::values(before, at);
    const QStringList wasStub = S::stubBlock(before.stub);
    for (const DraftField &field : kDraftFields) {
        SCOPED_TRACE(field.name);
        ChequeDraft d = before;
        field.change(d);
        // Without this, a row that sets the value already there would pass unnoticed whenever it
        // expects no line to change.
        ASSERT_FALSE(d == before) << "the change changes nothing";
        const S::Values now = S::values(d, at);
        // Checks both directions for every field: a line named in the mask must change, and a line
        // not named must stay. The message counts the lines from 1.
        for (int f = 0; f < S::FieldCount; ++f)
            EXPECT_EQ(now[size_t(f)] != was[size_t(f)], bool(field.lines & (1u << f)))
                << "line " << f + 1 << ": " << now[size_t(f)].toStdString();
        EXPECT_EQ(S::stubBlock(d.stub) != wasStub, field.stub);
        // The overload that takes a draft must give the same text as the two steps done by hand,
        // values and then stub block.
        EXPECT_EQ(S::write(d, at), S::write(now, S::stubBlock(d.stub)));
    }
    // The moment of writing gives the first two lines.
    const S::Values later = S::values(before, at.addDays(7));
    // Seven days later both the date and the week differ, 23 December and week 52 against 16
    // December and week 51. One day would leave the week unchanged. The cheque's own date comes
    // from the draft and stays.
    for (int f = 0; f < S::FieldCount; ++f)
        EXPECT_EQ(later[size_t(f)] != was[size_t(f)], f == int(F::WrittenAt) || f == int(F::Week)) << f;
}
