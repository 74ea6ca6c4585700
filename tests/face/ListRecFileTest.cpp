/*
 * Checks the recurring-list file by writing raw text, reading it into three parallel columns and
 * comparing the exact bytes written back. Keys are a column digit followed by the record index, so
 * Col21 is the second column of record 1. The fixture provides the program folder; the amount test
 * needs none.
 */
#include "core/face/ListRecFile.h"

#include "support/ProgramFolderFixture.h"

using ListRecFileTest = ProgramFolderFixture;

TEST_F(ListRecFileTest, AGapEndsTheListAndWritingGoesColumnByColumn)
{
    // Index 2 has no key at all, so Col13 is never reached. Record 1 only lacks Col21, which reads
    // as an empty text and keeps the columns equally long.
    writeFile("Param/ListRec.cfg", "[GESTILISTREC]\r\nCol10=Loyer\r\nCol20=M. Durand\r\nCol30=650,00\r\n"
                                   "Col11=EDF\r\nCol31=80,00\r\nCol13=Perdu\r\n[ListRecur]\r\nLeft=5\r\nTop=7\r\n");
    const ListRecFile::Records r = ListRecFile::read("GESTILISTREC");
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r.col1, QStringList({"Loyer", "EDF"}));
    EXPECT_EQ(r.col2, QStringList({"M. Durand", ""}));
    EXPECT_EQ(r.col3, QStringList({"650,00", "80,00"}));
    EXPECT_EQ(ListRecFile::readPosition("ListRecur"), QPoint(5, 7));
    EXPECT_FALSE(ListRecFile::readPosition("ListProfils"));

    ASSERT_TRUE(ListRecFile::write("GESTILISTREC", r));
    // The rewritten section moves behind the others, which keep their bytes.
    EXPECT_EQ(readFile("Param/ListRec.cfg"),
              "[ListRecur]\r\nLeft=5\r\nTop=7\r\n[GESTILISTREC]\r\nCol10=Loyer\r\nCol11=EDF\r\nCol20=M. Durand\r\n"
              "Col21=\r\nCol30=650,00\r\nCol31=80,00\r\n");
}

// A deleted record does not come back from a second copy of its section.
TEST_F(ListRecFileTest, ASectionFoundTwiceIsWrittenOnce)
{
    writeFile("Param/ListRec.cfg", "[GESTILISTREC]\r\nCol10=Loyer\r\nCol11=EDF\r\nCol20=A\r\nCol21=B\r\n"
                                   "Col30=1,00\r\nCol31=2,00\r\n[ListRecur]\r\nLeft=5\r\n"
                                   "[GESTILISTREC]\r\nCol10=Loyer\r\nCol11=EDF\r\nCol12=Eau\r\n");
    ListRecFile::Records r = ListRecFile::read("GESTILISTREC");
    ASSERT_EQ(r.size(), 2);
    // The same index leaves all three columns, otherwise the remaining title would be paired with
    // another record's amount.
    r.col1.removeFirst();
    r.col2.removeFirst();
    r.col3.removeFirst();
    ASSERT_TRUE(ListRecFile::write("GESTILISTREC", r));
    EXPECT_EQ(readFile("Param/ListRec.cfg"),
              "[ListRecur]\r\nLeft=5\r\n[GESTILISTREC]\r\nCol10=EDF\r\nCol20=B\r\nCol30=2,00\r\n");
    EXPECT_EQ(ListRecFile::read("GESTILISTREC").col1, QStringList{"EDF"});
}

TEST(ListRecFile, AmountsAreCompletedToTheirDecimals)
{
    struct Case {
        const char *typed;
        bool three;
        const char *stored;
    };
    // Missing decimals are filled with zeros, to two or three places: "12,5" becomes "12,50" or
    // "12,500".
    const Case cases[] = {{"12", false, "12,00"},    {"12,5", false, "12,50"}, {"12,", false, "12,00"},
                          {"12,34", false, "12,34"}, {"12", true, "12,000"},   {"12,5", true, "12,500"}};
    for (const Case &c : cases)
        EXPECT_EQ(ListRecFile::completeAmount(c.typed, c.three), c.stored) << c.typed << " " << c.three;
}
