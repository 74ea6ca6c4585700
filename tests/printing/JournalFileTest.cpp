/*
 * Checks where cheque journals are stored, how entries are added to them and how they are read
 * back. A selection of format, display name, account and common-journal switch decides the file
 * name under Param; an entry carrying the same values is then written by GestionJournalEcritures,
 * and the tests compare the result flags and the bytes on disk. Refused and failing writes must
 * leave the old journal unchanged and name it in the error. The last tests cover reading:
 * splitting on mixed line ends and choosing an encoding line by line.
 */
#include "core/printing/JournalFile.h"

#include "core/cheque/JournalSchema.h"
#include "core/formats/BankFormatTable.h"
#include "core/printing/JournalEntry.h"
#include "platform/FileFaults.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "support/FileSizeLimit.h"
#include "support/ProgramFolderFixture.h"

namespace {

// The display name starts as the format's default, as if the user had not renamed the bank. The
// menu item must exist in the table, since the row found is dereferenced at once.
JournalSelection select(const char16_t *menuItem, int account, bool unique = false)
{
    JournalSelection s;
    s.format = BankFormatTable::byMenuItem(menuItem);
    s.displayName = s.format->DefaultName;
    s.account = account;
    s.journalUnique = unique;
    return s;
}

// The format, name, account and common-journal switch are copied from the selection so that the
// entry is written to the very file GetPathJournal gives for it. Tests that compare paths or read
// the file back depend on this match.
JournalEntry entryFor(const JournalSelection &s, const QString &payee = QStringLiteral("Durand"))
{
    JournalEntry e;
    e.cheque.format = s.format;
    e.cheque.formatName = s.displayName;
    e.cheque.account = s.account;
    e.switches.single = s.journalUnique;
    e.switches.on = true;
    // A fixed time makes two calls with the same arguments give identical bytes, so expected file
    // contents can be built from bytes().
    e.writtenAt = QDateTime(QDate(2024, 12, 16), QTime(9, 5, 7));
    e.cheque.accountNumber = QStringLiteral("123");
    e.cheque.chequeNumber = QStringLiteral("42");
    e.cheque.currencyPlural = QStringLiteral("euros");
    e.cheque.amountFigures = QStringLiteral("10,00");
    e.cheque.payeeCopy = payee;
    e.cheque.place = QStringLiteral("Paris");
    e.cheque.date = QStringLiteral("16 décembre 2024");
    return e;
}

class JournalFileTest : public ProgramFolderFixture
{
protected:
    // Ends with a slash, so a file name can be added directly, as the expected paths do.
    QString param() const { return path(QStringLiteral("Param/")); }
};

} // namespace

// The name is "J_", the display name with its blanks turned into hyphens, a mark for some formats,
// then the account and the extension. Formats whose menu item ends in "_" put that sign before the
// number, and the three-line one puts "3L-", which keeps their journals apart from those of the
// plain format.
TEST_F(JournalFileTest, PerAccountNames)
{
    const struct {
        const char16_t *format;
        int account;
        const char *name;
    } cases[] = {
        {u"AXA", 1, "J_AXA-Banque1.txt"},
        {u"AXA", 2, "J_AXA-Banque2.txt"},
        {u"CreditAgricole", 1, "J_Crédit-Agricole-[=]1.txt"},
        {u"CreditAgricole_", 1, "J_Crédit-Agricole-[--]_1.txt"},
        {u"CreditAgricole3L", 3, "J_CA-[3-lignes-en-lettres]3L-3.txt"},
        {u"CIC", 1, "J_Crédit-Industriel-et-Commercial1.txt"},
        {u"SocieteGenerale_", 9, "J_Société-Générale-[--]_9.txt"},
        {u"CreditLyonnais_", 2, "J_Crédit-Lyonnais-LCL-[--]_2.txt"},
    };
    for (const auto &c : cases) {
        const JournalSelection s = select(c.format, c.account);
        EXPECT_EQ(JournalFile::GetNameJournal(s, QStringLiteral("txt")), QString::fromUtf8(c.name));
        EXPECT_EQ(JournalFile::GetPathJournal(s), param() + QString::fromUtf8(c.name));
    }
    // The renamed bank, not the format's default name, makes the file name: "Ma banque" gives
    // "J_Ma-banque1". Account 0 adds no number at all.
    JournalSelection s = select(u"BNP", 1);
    s.displayName = QStringLiteral("Ma banque");
    EXPECT_EQ(JournalFile::GetNameJournal(s, QStringLiteral("csv")), QStringLiteral("J_Ma-banque1.csv"));
    s.account = 0;
    EXPECT_EQ(JournalFile::GetNameJournal(s, QStringLiteral("txt")), QStringLiteral("J_Ma-banque.txt"));
}

// Ticking the common journal is not enough: until that file is in Param the per-account name is
// still used. The answer therefore depends on the disk at the time of the call, and the same
// selection gives two names in this test.
TEST_F(JournalFileTest, CommonJournalOnlyOnceTheFileExists)
{
    const JournalSelection s = select(u"AXA", 1, true);
    EXPECT_EQ(JournalFile::GetNameJournal(s, QStringLiteral("txt")), QStringLiteral("J_AXA-Banque1.txt"));

    // The capitals in the extension are deliberate: GetNameJournal answers with its own spelling,
    // "Journal.txt", while GetPathJournal must return the spelling on disk, or a case-sensitive
    // file system would not find the file.
    writeFile(QStringLiteral("Param/Journal.TXT"), "x\r\n");
    EXPECT_EQ(JournalFile::GetNameJournal(s, QStringLiteral("txt")), QStringLiteral("Journal.txt"));
    EXPECT_EQ(JournalFile::GetNameJournal(s, QStringLiteral("csv")), QStringLiteral("Journal.csv"));
    // The file that came from Windows is found whatever its case.
    EXPECT_EQ(JournalFile::GetPathJournal(s), param() + QStringLiteral("Journal.TXT"));
    EXPECT_EQ(JournalFile::GetNameJournal(select(u"AXA", 1), QStringLiteral("txt")),
              QStringLiteral("J_AXA-Banque1.txt"));
}

// Old names use a short bank code and put the account before the format's mark, the reverse of the
// current order: "J_CA2_3L.TXT" against "J_CA-[3-lignes-en-lettres]3L-3.txt".
TEST_F(JournalFileTest, LegacyNames)
{
    EXPECT_EQ(JournalFile::GetNameOldJournal(select(u"AXA", 1)), QStringLiteral("J_AXABA1.TXT"));
    EXPECT_EQ(JournalFile::GetNameOldJournal(select(u"CreditAgricole3L", 2)), QStringLiteral("J_CA2_3L.TXT"));
    EXPECT_EQ(JournalFile::GetNameOldJournal(select(u"SocieteGenerale_", 9, true)), QStringLiteral("J_SG9_.TXT"));
    // Without a format there is no bank code to build from, so the name is empty unless the common
    // journal is ticked.
    JournalSelection none;
    EXPECT_EQ(JournalFile::GetNameOldJournal(none), QString());
    none.journalUnique = true;
    EXPECT_EQ(JournalFile::GetNameOldJournal(none), QStringLiteral("Journal.TXT"));
}

// Path separators, parent-folder parts and control characters make the name check fail, yet the
// writer does not stop there: it must still turn such a name into a plain file name directly
// inside Param.
TEST_F(JournalFileTest, HostileDisplayNamesStayInParam)
{
    const QString hostile[] = {QStringLiteral("../x"),        QStringLiteral("a/b"),    QStringLiteral("a\\b"),
                               QStringLiteral("..\\..\\etc"), QStringLiteral("/tmp/x"), QStringLiteral("a\nb"),
                               QStringLiteral("ab\x01\x7f"),  QStringLiteral(".."),     QStringLiteral("x/../../y")};
    // canonicalPath() is empty for a folder that does not exist, so the comparison below also
    // requires Param to be there before the first write.
    const QString paramDir = QDir(param()).canonicalPath();
    for (const QString &name : hostile) {
        EXPECT_FALSE(JournalFile::isSafeDisplayName(name)) << name.toStdString();
        JournalSelection s = select(u"AXA", 1);
        s.displayName = name;
        const QString file = JournalFile::GetPathJournal(s);
        const QString fileName = JournalFile::GetNameJournal(s, QStringLiteral("txt"));
        EXPECT_TRUE(fileName.startsWith(QStringLiteral("J_"))) << fileName.toStdString();
        EXPECT_FALSE(fileName.contains(QLatin1Char('/')) || fileName.contains(QLatin1Char('\\')) ||
                     fileName.contains(QLatin1String("..")))
            << fileName.toStdString();
        // The path is resolved before comparing, so a "/" or ".." left in the name would show up
        // as another folder.
        EXPECT_EQ(QFileInfo(file).absolutePath(), paramDir) << file.toStdString();

        // Writing goes to that file and nowhere else.
        ASSERT_TRUE(JournalFile::GestionJournalEcritures(entryFor(s)).ok);
        EXPECT_TRUE(QFileInfo(file).isFile());
        // Exactly one file must be there after each write. The removal that follows brings the
        // count back to zero for the next name.
        EXPECT_EQ(QDir(paramDir).entryList(QDir::Files).size(), 1);
        QFile::remove(file);
    }
    // A name such as "../x" followed literally would leave its file at this level. Only files are
    // listed, so the Param folder itself does not count.
    EXPECT_EQ(QDir(programFolder()).entryList(QDir::Files), QStringList());
    EXPECT_FALSE(JournalFile::UnsafeDisplayNameMessage.isEmpty());
}

// Single dots, a final dot, apostrophes, brackets and accents are all accepted; of the dotted
// names, only those with ".." are refused. The empty name passes as well.
TEST_F(JournalFileTest, DefaultAndOrdinaryNamesAreSafe)
{
    for (const BankFormat &f : BankFormatTable::rows())
        EXPECT_TRUE(JournalFile::isSafeDisplayName(f.DefaultName)) << f.DefaultName.toStdString();
    for (const char *name : {"Ma banque.", "L'Épargne & Cie", "Banque [1-2]", "A.B.C", ""})
        EXPECT_TRUE(JournalFile::isSafeDisplayName(QString::fromUtf8(name))) << name;
}

// Creating the journal and writing an entry are separate steps with separate flags. With the
// journal off, the file is still created and announced, but stays empty.
TEST_F(JournalFileTest, MissingJournalIsCreatedAndAnnouncedEvenWhileOff)
{
    const JournalSelection s = select(u"AXA", 1);
    JournalEntry e = entryFor(s);
    e.switches.on = false;
    const JournalFile::WriteResult r = JournalFile::GestionJournalEcritures(e);
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(r.created);
    EXPECT_TRUE(r.announce);
    EXPECT_FALSE(r.entryWritten);
    EXPECT_EQ(readFile(QStringLiteral("Param/J_AXA-Banque1.txt")), QByteArray());
    // Checks that the file is really there, since an empty content alone does not say whether it
    // was created.
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Param/J_AXA-Banque1.txt"))));
    EXPECT_EQ(r.creationMessage(), QStringLiteral("Le journal nommé J_AXA-Banque1.txt vient d'être créé suivant ce "
                                                  "chemin :\n\n") +
                                       param() + QStringLiteral("J_AXA-Banque1.txt"));

    // Next cheque, journal on: the file exists, nothing is announced.
    e.switches.on = true;
    const JournalFile::WriteResult again = JournalFile::GestionJournalEcritures(e);
    EXPECT_TRUE(again.ok && again.entryWritten);
    EXPECT_FALSE(again.created || again.announce);
    EXPECT_EQ(readFile(QStringLiteral("Param/J_AXA-Banque1.txt")), e.bytes());
}

// The ticked box falls back to the per-account journal, which is created and receives the entry,
// but announce stays false: created alone must not be used to decide whether to show the message.
TEST_F(JournalFileTest, CommonJournalBoxWithoutTheFileCreatesThePerAccountOneSilently)
{
    const JournalEntry e = entryFor(select(u"CIC", 2, true));
    const JournalFile::WriteResult r = JournalFile::GestionJournalEcritures(e);
    EXPECT_TRUE(r.ok && r.created && r.entryWritten);
    EXPECT_FALSE(r.announce);
    EXPECT_EQ(readFile(QStringLiteral("Param/J_Crédit-Industriel-et-Commercial2.txt")), e.bytes());
}

// The inverted switch belongs to each entry, not to the file. It puts the new entry before
// everything already written and leaves the older ones in their order, so the third entry is
// followed by the first and the second.
TEST_F(JournalFileTest, EntriesAppendOrGoFirstWhenInverted)
{
    const JournalSelection s = select(u"AXA", 1);
    const JournalEntry first = entryFor(s, QStringLiteral("Premier"));
    JournalEntry second = entryFor(s, QStringLiteral("Second"));
    ASSERT_TRUE(JournalFile::GestionJournalEcritures(first).ok);
    ASSERT_TRUE(JournalFile::GestionJournalEcritures(second).ok);
    EXPECT_EQ(readFile(QStringLiteral("Param/J_AXA-Banque1.txt")), first.bytes() + second.bytes());

    JournalEntry third = entryFor(s, QStringLiteral("Troisième"));
    third.switches.inverted = true;
    ASSERT_TRUE(JournalFile::GestionJournalEcritures(third).ok);
    EXPECT_EQ(readFile(QStringLiteral("Param/J_AXA-Banque1.txt")), third.bytes() + first.bytes() + second.bytes());
}

// A last line without a line end would otherwise run into the text added after it. The writer
// completes it with CR LF, before the new entry when appending and at the end of the file when
// inverted.
TEST_F(JournalFileTest, HandEditedLastLineKeepsItsOwnLine)
{
    const JournalSelection s = select(u"AXA", 1);
    const JournalEntry e = entryFor(s);
    writeFile(QStringLiteral("Param/J_AXA-Banque1.txt"), "note sans fin de ligne");
    ASSERT_TRUE(JournalFile::GestionJournalEcritures(e).ok);
    EXPECT_EQ(readFile(QStringLiteral("Param/J_AXA-Banque1.txt")), "note sans fin de ligne\r\n" + e.bytes());

    JournalEntry inverted = e;
    inverted.switches.inverted = true;
    // The lone LF after "ancienne" must come back unchanged: only the missing final line end is
    // added, the user's own line ends are not converted.
    writeFile(QStringLiteral("Param/J_AXA-Banque1.txt"), "ancienne\nnote");
    ASSERT_TRUE(JournalFile::GestionJournalEcritures(inverted).ok);
    EXPECT_EQ(readFile(QStringLiteral("Param/J_AXA-Banque1.txt")), e.bytes() + "ancienne\nnote\r\n");
}

// Both ways of writing are tried, because appending touches the existing file while putting the
// entry first means rewriting its content. Either way the result reports failure, with the full
// path in the message, and the old bytes remain.
TEST_F(JournalFileTest, RefusedWriteIsReportedAndLosesNothing)
{
    const JournalSelection s = select(u"AXA", 1);
    const QByteArray old = entryFor(s, QStringLiteral("Ancien")).bytes();
    writeFile(QStringLiteral("Param/J_AXA-Banque1.txt"), old);
    // The whole folder is made read-only, not just the journal, so creating a new file fails too;
    // the account 2 check further down relies on it.
    FileFaults::setReadOnly(param());

    for (bool inverted : {false, true}) {
        JournalEntry e = entryFor(s);
        e.switches.inverted = inverted;
        const JournalFile::WriteResult r = JournalFile::GestionJournalEcritures(e);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.entryWritten || r.announce);
        EXPECT_TRUE(r.error.contains(param() + QStringLiteral("J_AXA-Banque1.txt"))) << r.error.toStdString();
        EXPECT_EQ(readFile(QStringLiteral("Param/J_AXA-Banque1.txt")), old);
    }

    // A journal that cannot even be created.
    const JournalFile::WriteResult r = JournalFile::GestionJournalEcritures(entryFor(select(u"AXA", 2)));
    // Account 2 has no journal yet, so this failure comes at creation: created must stay false,
    // and no announcement may tell the user about a file that is not there.
    EXPECT_FALSE(r.ok || r.created || r.announce);
    EXPECT_TRUE(r.error.contains(QStringLiteral("J_AXA-Banque2.txt")));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("Param/J_AXA-Banque2.txt"))));
    // The listing also shows that no working file was left beside the journal.
    EXPECT_EQ(QDir(param()).entryList(QDir::Files), QStringList{QStringLiteral("J_AXA-Banque1.txt")});
}

// The limit leaves 100 bytes of room, less than one entry needs, so an append can start but not
// finish. Rewriting with the new entry first needs the same total size and fails as well.
TEST_F(JournalFileTest, FullDiskLeavesTheJournalAsItWasAndSaysWhich)
{
    const JournalSelection s = select(u"AXA", 1);
    const QByteArray old = entryFor(s, QStringLiteral("Ancien")).bytes();
    writeFile(QStringLiteral("Param/J_AXA-Banque1.txt"), old);
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted ? "rewritten newest first" : "appended");
        // The journal cannot grow: the write really fails, in a child process.
        const int outcome = runWithFileSizeLimit(old.size() + 100, [&] {
            JournalEntry e = entryFor(s);
            e.switches.inverted = inverted;
            const JournalFile::WriteResult r = JournalFile::GestionJournalEcritures(e);
            if (r.ok || r.entryWritten)
                return 1;
            return r.error.contains(param() + QStringLiteral("J_AXA-Banque1.txt")) ? 0 : 2;
        });
        EXPECT_EQ(outcome, 0) << "1: counted as written, 2: the message does not name the journal";
        // Since part of the entry could have fitted, identical bytes mean that nothing of a
        // half-written entry remains.
        EXPECT_EQ(readFile(QStringLiteral("Param/J_AXA-Banque1.txt")), old);
        // Hidden files are listed too, so a temporary file with a leading dot would also be
        // noticed.
        EXPECT_EQ(QDir(param()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("J_AXA-Banque1.txt")});
    }
}

// Covers the line count of a journal holding two entries of different length, then the reading of
// a file that does not exist.
TEST_F(JournalFileTest, ReadingBack)
{
    const JournalSelection s = select(u"AXA", 1);
    JournalEntry withStub = entryFor(s);
    withStub.cheque.stub.shown = true;
    withStub.cheque.stub.date = true;
    withStub.cheque.stub.lines[0] = QStringLiteral("Facture");
    ASSERT_TRUE(JournalFile::GestionJournalEcritures(withStub).ok);
    ASSERT_TRUE(JournalFile::GestionJournalEcritures(entryFor(s)).ok);

    QStringList lines;
    ASSERT_TRUE(JournalFile::readLines(JournalFile::GetPathJournal(s), &lines));
    // An entry without a stub has 15 lines, including its three empty ones. The stub of the first
    // adds its heading, the date and "Ligne 1", giving 33. The final line end must not count as
    // one more line.
    EXPECT_EQ(lines.size(), 2 * 15 + 3);

    // A missing journal is not an error: the call succeeds and empties the list, which still held
    // the 33 lines read before.
    EXPECT_TRUE(JournalFile::readLines(path(QStringLiteral("Param/absent.txt")), &lines));
    EXPECT_TRUE(lines.isEmpty());
}

// CR LF, a lone LF and a lone CR each end one line, so "a\n\rb" has two ends and an empty line
// between them. A line end closes a line and does not open another: "a\r\n" gives one item and
// "\r\n" one empty item, where an ordinary split would add a last empty one.
TEST(JournalFileLines, SplitLikeAStringList)
{
    const struct {
        const char *text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\n\r\n", {"a", ""}},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"a\n\rb", {"a", "", "b"}},
        {"\r\n", {""}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JournalFile::splitLines(QString::fromLatin1(c.text)), c.lines) << c.text;
}

// The readers of text lines (the restore check, the print mark) see every entry as written,
// whether the program wrote it in Windows-1252 or the user added it in a UTF-8 editor, whatever
// the line ends.
TEST_F(JournalFileTest, ReadingBackReadsEachLineInItsOwnEncoding)
{
    const JournalSelection s = select(u"AXA", 1);
    // The accents matter: plain ASCII gives the same bytes in Windows-1252 and UTF-8, and the
    // cases below would no longer differ.
    JournalEntry program = entryFor(s, QStringLiteral("Émile Durand"));
    program.cheque.chequeNumber = QStringLiteral("0000098");
    JournalEntry byHand = entryFor(s, QStringLiteral("Hélène Façon"));
    byHand.cheque.chequeNumber = QStringLiteral("0000099");
    const QString both = program.text() + byHand.text();
    // Splitting gives 31 items, the last one empty because the text ends with a line end. Keeping
    // the first 30, two entries of 15 lines, matches what readLines returns.
    const QStringList expected = both.split(QStringLiteral("\r\n")).mid(0, 2 * 15);
    // The same two entries are stored in four ways and must read back identically. The second case
    // mixes encodings in one file, so a single choice for the whole file would garble one entry.
    // The third starts with a byte order mark, which must not stay in the first line.
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"Windows-1252", program.bytes() + byHand.bytes()},
        {"one entry added in UTF-8", program.bytes() + byHand.text().toUtf8()},
        {"saved again in UTF-8 with its mark", "\xEF\xBB\xBF" + both.toUtf8()},
        {"LF", QByteArray(program.bytes() + byHand.text().toUtf8()).replace("\r\n", "\n")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(QStringLiteral("Param/J_AXA-Banque1.txt"), c.bytes);
        QStringList lines;
        ASSERT_TRUE(JournalFile::readLines(JournalFile::GetPathJournal(s), &lines));
        EXPECT_EQ(lines, expected);
    }
}

// The whole line is tried as UTF-8 and, if any part of it is not well formed, read again as
// Windows-1252. There is no mixing within a line: in the case with both encodings, the valid pair
// is also read as two characters, "Ã©".
TEST(JournalLineEncoding, UTF8WhenValidElseWindows1252)
{
    // The badly formed cases each break another UTF-8 rule: a sequence cut short, overlong forms,
    // a surrogate, a value above U+10FFFF and a stray continuation byte. A lenient decoder would
    // accept some of them or put in replacement characters; here each byte must become one
    // Windows-1252 character.
    const struct {
        const char *bytes;
        const char16_t *text;
    } cases[] = {
        {"Date : 2 mars", u"Date : 2 mars"},
        {"Ch\xE8que n\xB0 1", u"Chèque n° 1"},
        {"Ch\xC3\xA8que n\xC2\xB0 1", u"Chèque n° 1"},
        {"\xEF\xBB\xBF       \xC3\x89"
         "DIT\xC3\x89 LE",
         u"       ÉDITÉ LE"},
        {"B\xC3\xA9n\xC3\xA9"
         "ficiaire : \xF0\x9F\x98\x80",
         u"Bénéficiaire : \U0001F600"},
        // Valid UTF-8 is read as such, even when it reads oddly.
        {"\xC3\x83\xC2\xA9", u"Ã©"},
        // Both encodings in one line, or UTF-8 that is not well formed: Windows-1252.
        {"\xC3\xA9 \xE9", u"Ã© é"},
        {"caf\xC3", u"cafÃ"},
        {"\xC0\xA9", u"À©"},
        {"\xE0\x80\xA9", u"à€©"},
        {"\xED\xA0\x80", u"í\u00A0€"},
        {"\xF4\x90\x80\x80", u"ô\u0090€€"},
        {"\xC3\xA9\x80", u"Ã©€"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JournalSchema::text(QByteArrayView(c.bytes)), QString::fromUtf16(c.text)) << c.bytes;
}
