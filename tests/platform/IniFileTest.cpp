/*
 * Pins down how IniFile reads, edits and saves a Windows profile file, down to the exact bytes.
 * Tests put raw bytes in one ini file of the fixture's folder, open an IniFile on its path, then
 * check the values read or the bytes left on disk. By default a write reaches the file within the
 * call, and a refused one raises FileWriteError. In Batch mode the changes stay in the object,
 * where its own reads see them, until save() applies them and tells by its result whether that
 * worked. Refusals come from FileFaults, which stays set until cleared, so the order of fault,
 * write and clear() matters.
 */
#include "platform/FileFaults.h"
#include "platform/IniFile.h"
#include "platform/QuillaneError.h"
#include "support/ProgramFolderFixture.h"

#include <gtest/gtest.h>

namespace {

// The helpers share one path: ini() names the file, give() replaces its whole content and bytes()
// reads it back. Both work on QByteArray rather than QString, so that a test can state line ends
// and non-ASCII bytes exactly.
class IniFileTest : public ProgramFolderFixture
{
protected:
    QString ini() const { return path(QStringLiteral("Param/Quilpar.ini")); }
    void give(const QByteArray &bytes) const { writeFile(QStringLiteral("Param/Quilpar.ini"), bytes); }
    QByteArray bytes() const { return readFile(QStringLiteral("Param/Quilpar.ini")); }
};

} // namespace

TEST_F(IniFileTest, ReadsValuesByTheProfileRules)
{
    give("[Show]\r\n"
         "  Wav = 1  \r\n"
         "Empty=\r\n"
         "Quoted=\"  a b  \"\r\n"
         "Single='x'\r\n"
         "Lone=\"x\r\n"
         "Eq=a=b\r\n"
         "; Comment=1\r\n"
         "no equals sign\r\n"
         "[PRINT]\r\n"
         "Lieu=P\xE9rigueux \x80\r\n");
    IniFile f(ini());
    // The file has "[Show]" and "  Wav = 1  ": case does not count in either name, and the blanks
    // around key and value are dropped.
    EXPECT_EQ(f.ReadString("SHOW", "wav", "d"), "1");
    EXPECT_EQ(f.ReadString("show", "WAV", "d"), "1");
    EXPECT_EQ(f.ReadString("SHOW", "Empty", "d"), "") << "an empty key is not a missing one";
    EXPECT_EQ(f.ReadString("SHOW", "Missing", "d"), "d");
    EXPECT_EQ(f.ReadString("Nowhere", "Wav", "d"), "d");
    // One matching pair of outer quotes is removed after the trimming, which is how a value keeps
    // its own leading and trailing blanks.
    EXPECT_EQ(f.ReadString("SHOW", "Quoted", "d"), "  a b  ");
    EXPECT_EQ(f.ReadString("SHOW", "Single", "d"), "x");
    // A quote without its partner is part of the value.
    EXPECT_EQ(f.ReadString("SHOW", "Lone", "d"), "\"x");
    // The line is split at its first equals sign; later ones belong to the value.
    EXPECT_EQ(f.ReadString("SHOW", "Eq", "d"), "a=b");
    EXPECT_FALSE(f.ValueExists("SHOW", "; Comment"));
    EXPECT_FALSE(f.ValueExists("SHOW", "no equals sign"));
    // The file is read as Windows-1252: byte E9 is é and byte 80 is €. Latin-1 would have no euro
    // sign there.
    EXPECT_EQ(f.ReadString("print", "lieu", ""), QStringLiteral("Périgueux €"));
    EXPECT_TRUE(f.ValueExists("SHOW", "Empty"));
    EXPECT_TRUE(f.SectionExists("print"));
    // Names come in the order and spelling of the file, without the comment and without the line
    // that has no equals sign.
    EXPECT_EQ(f.ReadSection("show"), QStringList({"Wav", "Empty", "Quoted", "Single", "Lone", "Eq"}));
}

TEST_F(IniFileTest, EveryLineEndOfWindowsReadsAlike)
{
    // LF alone, CR alone, CR LF, and CR CR LF (a line end, then an empty line), no end at the last line.
    for (const QByteArray &eol : {QByteArray("\n"), QByteArray("\r"), QByteArray("\r\n"), QByteArray("\r\r\n")}) {
        give("[A]" + eol + "K=v" + eol + "Font=Arial" + eol + "[B]" + eol + "L=w");
        IniFile f(ini());
        EXPECT_EQ(f.ReadString("A", "K", "d"), "v") << eol.toHex().constData();
        EXPECT_EQ(f.ReadString("A", "Font", "d"), "Arial") << eol.toHex().constData();
        EXPECT_EQ(f.ReadString("B", "L", "d"), "w") << eol.toHex().constData();
        // L belongs to [B]. Finding it under [A] would mean that the header was not seen as a line
        // of its own.
        EXPECT_FALSE(f.ValueExists("A", "L")) << eol.toHex().constData();
    }
    give("[A]\rK=v\rL=w\r");
    IniFile f(ini());
    f.WriteString("A", "K", "x");
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nK=x\r\nL=w\r\n")) << "rewritten with CR LF";
}

TEST_F(IniFileTest, NamesAreTrimmedAlikeWhenReadAndLookedUp)
{
    give("[ Sec ]\r\n\tKey\t = 1\r\n");
    IniFile f(ini());
    EXPECT_EQ(f.ReadString("Sec", "Key", "d"), "1");
    EXPECT_EQ(f.ReadString(" sec\t", "\tkey ", "d"), "1");
    EXPECT_EQ(f.ReadSection("SEC"), QStringList({"Key"}));
    // The header keeps its inner blanks because only the key's line is rebuilt, as the trimmed
    // name, an equals sign and the value.
    f.WriteString(" Sec", "Key\t", "2");
    EXPECT_EQ(bytes(), QByteArray("[ Sec ]\r\nKey=2\r\n")) << "the existing key is rewritten, not a second one";
}

TEST_F(IniFileTest, IntegerAndBooleanForms)
{
    // The text after the equals sign, and what ReadInteger gives for it with a default of 99. No
    // row holds a text that means 99, so 99 always shows a refused value.
    struct Case {
        const char *value;
        int expected;
    };
    // Hexadecimal takes 0x or $ and up to 32 bits, read as a signed number: $FFFFFFFF is -1, while
    // $100000000 needs a 33rd bit and gives the default. Decimal must fit an int, so 2147483648 is
    // one too many. A text that is only partly a number is refused whole: "12a" does not give 12.
    const Case cases[] = {
        {"12", 12},
        {"-7", -7},
        {"+5", 5},
        {"0x1F", 31},
        {"0XfF", 255},
        {"$10", 16},
        {"0xFF0000", 16711680},
        {"$FFFFFFFF", -1},
        {"2147483647", 2147483647},
        {"-2147483648", INT_MIN},
        {"2147483648", 99},
        {"0x", 99},
        {"0X", 99},
        {"$", 99},
        {"yes", 99},
        {"", 99},
        {"12a", 99},
        {"1.5", 99},
        {"0x1G", 99},
        {"$100000000", 99},
        {" 42 ", 42},
    };
    QByteArray file = "[N]\r\n";
    // Row i is stored under the key Ki, and the lookups below rely on the same numbering. The row
    // with the empty text makes a key that exists without a value, and it gives the default too.
    for (int i = 0; i < int(std::size(cases)); ++i)
        file += "K" + QByteArray::number(i) + "=" + cases[i].value + "\r\n";
    give(file);
    IniFile f(ini());
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(f.ReadInteger("N", QStringLiteral("K%1").arg(i), 99), cases[i].expected) << cases[i].value;

    give("[SHOW]\r\nWav=yes\r\nTwo=2\r\nZero=0\r\n");
    IniFile g(ini());
    // The value goes through the integer rules, then any number but 0 is true. Wav=yes is asked
    // with both defaults to show that the answer is the default itself and not a fixed false.
    EXPECT_FALSE(g.ReadBool("SHOW", "Wav", false)) << "not a number: the default";
    EXPECT_TRUE(g.ReadBool("SHOW", "Wav", true));
    EXPECT_TRUE(g.ReadBool("SHOW", "Two", false));
    EXPECT_FALSE(g.ReadBool("SHOW", "Zero", true));
    EXPECT_TRUE(g.ReadBool("SHOW", "Missing", true));
}

TEST_F(IniFileTest, ValuesAreCutAt2047Characters)
{
    // Lengths one below, at and one above the limit.
    const QByteArray v2046(2046, 'a'), v2047(2047, 'b'), v2048(2048, 'c');
    give("[L]\r\nA=" + v2046 + "\r\nB=" + v2047 + "\r\nC=" + v2048 + "\r\nQ=\"" + v2047 + "\"\r\n");
    IniFile f(ini());
    EXPECT_EQ(f.ReadString("L", "A", "").size(), 2046);
    EXPECT_EQ(f.ReadString("L", "B", "").size(), 2047);
    EXPECT_EQ(f.ReadString("L", "C", ""), QString(2047, QLatin1Char('c')));
    EXPECT_EQ(f.ReadString("L", "Q", "").size(), 2047) << "quotes removed before the cut";
}

TEST_F(IniFileTest, FirstOfDuplicatesIsReadAndWritten)
{
    give("[A]\r\nK=1\r\nk=2\r\n[B]\r\nX=1\r\n[a]\r\nK=3\r\nOnlyHere=4\r\n");
    IniFile f(ini());
    EXPECT_EQ(f.ReadString("A", "K", ""), "1");
    EXPECT_FALSE(f.ValueExists("A", "OnlyHere")) << "keys of a later duplicate section are unreachable";
    // [A] and [a] are one name, and so are K and k. The write must land on the line that reads
    // find, K=1 in the first section. If it changed another copy, the next read would still give
    // the old value.
    f.WriteString("a", "k", "9");
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nK=9\r\nk=2\r\n[B]\r\nX=1\r\n[a]\r\nK=3\r\nOnlyHere=4\r\n"));
}

TEST_F(IniFileTest, SectionHeadersAreReadAsWindowsReadsThem)
{
    give("[A]\r\nK=1\r\n[sec]x]\r\nM=3\r\n[Broken\r\nL=2\r\n");
    IniFile f(ini());
    EXPECT_EQ(f.ReadString("sec", "M", ""), "3") << "the name stops at the first bracket";
    EXPECT_FALSE(f.SectionExists("sec]x"));
    EXPECT_EQ(f.ReadString("Broken", "L", ""), "2") << "without a bracket the name runs to the end of the line";
    EXPECT_FALSE(f.ValueExists("A", "L"));
    EXPECT_EQ(f.ReadSections(), QStringList({"A", "sec", "Broken"}));
    // The new key goes under the last key of its section, and the odd headers are written back as
    // they stood, with the text after the first bracket still there.
    f.WriteString("Broken", "N", "4");
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nK=1\r\n[sec]x]\r\nM=3\r\n[Broken\r\nL=2\r\nN=4\r\n"));
}

TEST_F(IniFileTest, WritesKeepTheLayoutOfTheFile)
{
    give("; settings\r\n[A]\r\nFirst = 1\r\nsecond=2\r\n\r\n; note\r\n[B]\r\nX=\xE9\r\n");
    IniFile f(ini());
    f.WriteString("a", "SECOND", "deux"); // rewritten in place, spelling kept
    f.WriteString("A", "Third", "3");     // after the last key of its section
    f.WriteInteger("New", "N", -4);       // a new section at the end
    f.WriteBool("New", "B", true);
    // The euro sign has a Windows-1252 byte, 80. The arrow has none and is stored as a question
    // mark, so such a character is lost on reading back.
    f.WriteString("B", "Y", QStringLiteral("€ ok →"));
    EXPECT_EQ(bytes(), QByteArray("; settings\r\n[A]\r\nFirst = 1\r\nsecond=deux\r\nThird=3\r\n\r\n; note\r\n"
                                  "[B]\r\nX=\xE9\r\nY=\x80 ok ?\r\n[New]\r\nN=-4\r\nB=1\r\n"));
}

TEST_F(IniFileTest, LfFileIsRewrittenWithCrLfAndAFileWithoutLastLineBreakGetsOne)
{
    give("[A]\nK=v");
    IniFile f(ini());
    f.WriteString("A", "L", "w");
    // A change saves the whole file, so the untouched K=v also gets CR LF.
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nK=v\r\nL=w\r\n"));
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndFirstWriteCreatesIt)
{
    // Opening a file that does not exist is no error and creates nothing; reads give their
    // defaults.
    IniFile f(ini());
    EXPECT_FALSE(f.SectionExists("PRINT"));
    EXPECT_EQ(f.ReadInteger("PRINT", "X", 5), 5);
    f.WriteBool("PRINT", "Migr4To5", true);
    EXPECT_EQ(bytes(), QByteArray("[PRINT]\r\nMigr4To5=1\r\n"));
}

TEST_F(IniFileTest, LineBreaksInAValueCannotAddLines)
{
    IniFile f(ini());
    // Each CR and each LF becomes one space, hence two spaces per line break. Written as they are,
    // they would make "[Evil]" a header at the next reading.
    f.WriteString("S", "K", "a\r\n[Evil]\r\nX=1");
    EXPECT_EQ(bytes(), QByteArray("[S]\r\nK=a  [Evil]  X=1\r\n"));
    EXPECT_FALSE(f.SectionExists("Evil"));
}

TEST_F(IniFileTest, EraseSectionAndDeleteKey)
{
    give("[L]\r\nLB0=a\r\nLB1=b\r\n[M]\r\nK=1\r\nJ=2\r\n");
    IniFile f(ini());
    f.EraseSection("l");
    f.DeleteKey("M", "k");
    EXPECT_EQ(bytes(), QByteArray("[M]\r\nJ=2\r\n"));
    // The header line [M] stays in the file after its last key is gone, so ReadSections still
    // lists it while SectionExists denies it.
    f.DeleteKey("M", "J");
    EXPECT_FALSE(f.SectionExists("M")) << "a section exists only while it holds a key";
    EXPECT_EQ(f.ReadSections(), QStringList({"M"}));
}

// A list rewritten into a section found twice: once erased with its copies, no entry of a copy
// comes back under the section's name.
TEST_F(IniFileTest, ErasingASectionWithItsCopies)
{
    give("[L]\r\nLB0=a\r\n; kept\r\n[M]\r\nK=1\r\n[l]\r\nLB0=a\r\nLB1=b\r\n[L]\r\nLB2=c\r\n");
    IniFile batch(ini(), IniFile::Mode::Batch);
    // Erasing only the first [L] would make the [l] below it the first one: the new LB0 would be
    // written there and the old LB1=b would be reachable again. With all three gone, the comment
    // line of the first included, WriteString starts a new section at the end.
    batch.EraseSectionCopies("L");
    batch.WriteString("L", "LB0", "z");
    EXPECT_FALSE(batch.ValueExists("L", "LB1"));
    ASSERT_TRUE(batch.save());
    EXPECT_EQ(bytes(), QByteArray("[M]\r\nK=1\r\n[L]\r\nLB0=z\r\n"));
}

// New keys go before the section's trailing comments and are found at once, each one, also in a
// long run of them.
TEST_F(IniFileTest, ManyNewKeysAreEachFoundAndRewritten)
{
    give("[L]\r\nLB0=a\r\n\r\n; end of list\r\n[M]\r\nK=1\r\n");
    // Batch mode keeps the 2000 writes in memory and leaves one write of the file, at save().
    IniFile batch(ini(), IniFile::Mode::Batch);
    for (int i = 1; i <= 2000; ++i)
        batch.WriteString("L", QStringLiteral("LB%1").arg(i), QString::number(i));
    EXPECT_EQ(batch.ReadString("L", "LB1", ""), "1");
    EXPECT_EQ(batch.ReadString("l", "lb2000", ""), "2000");
    batch.WriteString("L", "LB1000", "mille");
    batch.DeleteKey("L", "LB1");
    EXPECT_EQ(batch.ReadString("L", "LB2", ""), "2") << "a deletion keeps the later keys reachable";
    // LB0 to LB2000 are 2001 keys, less the deleted LB1.
    EXPECT_EQ(batch.ReadSection("L").size(), 2000);
    ASSERT_TRUE(batch.save());
    const QByteArray b = bytes();
    EXPECT_TRUE(b.startsWith("[L]\r\nLB0=a\r\nLB2=2\r\n"));
    EXPECT_TRUE(b.contains("LB999=999\r\nLB1000=mille\r\nLB1001=1001\r\n"));
    EXPECT_TRUE(b.endsWith("LB2000=2000\r\n\r\n; end of list\r\n[M]\r\nK=1\r\n"));
}

TEST_F(IniFileTest, TwoObjectsOpenAtOnceLoseNothing)
{
    give("[A]\r\nK=0\r\n");
    IniFile one(ini()), two(ini());
    EXPECT_EQ(two.ReadString("A", "K", ""), "0");
    one.WriteString("A", "K", "1");
    // This object was opened while K was 0. Its write starts from the file as it is now; starting
    // from what it first read would put K=0 back.
    two.WriteString("A", "L", "2");
    EXPECT_EQ(two.ReadString("A", "K", ""), "1") << "reads see the file as it is";
    one.WriteString("A", "L", "3");
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nK=1\r\nL=3\r\n"));

    IniFile batch(ini(), IniFile::Mode::Batch);
    batch.WriteString("A", "K", "batch");
    // The batch already holds its change when this key is written. save() applies the change to
    // the current file instead of replacing it with an older copy, so Other survives.
    one.WriteString("A", "Other", "kept");
    EXPECT_TRUE(batch.save());
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nK=batch\r\nL=3\r\nOther=kept\r\n"));
}

TEST_F(IniFileTest, BatchWritesOnceOnSave)
{
    give("[A]\r\nK=0\r\n");
    IniFile batch(ini(), IniFile::Mode::Batch);
    batch.WriteString("A", "K", "1");
    batch.WriteString("B", "X", "2");
    EXPECT_EQ(batch.ReadString("A", "K", ""), "1") << "a batch reads its own changes";
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nK=0\r\n")) << "nothing written before save()";
    EXPECT_TRUE(batch.save());
    EXPECT_FALSE(batch.hasPendingChanges());
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nK=1\r\n[B]\r\nX=2\r\n"));
}

TEST_F(IniFileTest, RefusedWriteRaisesOrReportsAndLeavesTheOldFileWhole)
{
    const QByteArray old("[A]\r\nK=0\r\n");
    give(old);
    FileFaults::setReadOnly(path("Param"));

    IniFile f(ini());
    try {
        f.WriteString("A", "K", "1");
        FAIL() << "no error raised";
    } catch (const FileWriteError &e) {
        EXPECT_TRUE(e.text().contains("Quilpar.ini"));
    }
    // A refused direct write is not kept in the object: the next read gives the file's value.
    EXPECT_EQ(f.ReadString("A", "K", ""), "0");

    IniFile batch(ini(), IniFile::Mode::Batch);
    batch.WriteString("A", "K", "2");
    // A batch raises nothing. It returns false, names the file in errorString() and keeps its
    // changes, which is what lets the save() after clear() write K=2.
    EXPECT_FALSE(batch.save());
    EXPECT_TRUE(batch.errorString().contains("Quilpar.ini"));
    EXPECT_TRUE(batch.hasPendingChanges());
    EXPECT_EQ(bytes(), old);

    FileFaults::clear();
    EXPECT_TRUE(batch.save()) << "a later save can still succeed";
    EXPECT_EQ(bytes(), QByteArray("[A]\r\nK=2\r\n"));
}

TEST_F(IniFileTest, MissingFolderMakesEveryWriteFail)
{
    // The first write creates a missing file but not a missing folder.
    IniFile f(path("NoSuchFolder/Quilpar.ini"));
    EXPECT_THROW(f.WriteString("A", "K", "1"), FileWriteError);
}

TEST_F(IniFileTest, RewritingTheSameValueLeavesTheFileAlone)
{
    // The LF line ends are the probe: any saving would turn them into CR LF, so unchanged bytes
    // prove that nothing was written.
    give("[A]\nK=1\n");
    IniFile f(ini());
    f.WriteString("A", "K", "1");
    EXPECT_EQ(bytes(), QByteArray("[A]\nK=1\n"));
}
