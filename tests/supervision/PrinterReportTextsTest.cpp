/*
 * Checks the French text lines built for printers: the short text meant for sharing and the longer
 * printer report. Both tests fill a PrinterFacts record by hand through typedOffsets(), so no
 * printer or window is involved, and compare the returned list line by line. Spaces inside the
 * expected lines count, as whole strings are compared.
 */
#include "core/supervision/SupervisionReports.h"

#include <gtest/gtest.h>

namespace R = SupervisionReports;
using Position = PrintPlacement::Position;

namespace {

R::PrinterFacts typedOffsets(Position position)
{
    // The seven offsets all differ, so a line that takes the wrong field shows it. Going by the
    // expected texts, laserH feeds axis X while a4BasH feeds axis Y: the letter H does not mean
    // the same axis in both pairs.
    R::PrinterFacts f;
    f.name = QStringLiteral("Bureau");
    f.position = position;
    f.stdX = QStringLiteral("101");
    f.vertical2 = QStringLiteral("102");
    f.vertical3 = QStringLiteral("103");
    f.laserH = QStringLiteral("104");
    f.laserL = QStringLiteral("105");
    f.a4BasL = QStringLiteral("106");
    f.a4BasH = QStringLiteral("107");
    return f;
}

} // namespace

// The shared text names the checked position only, with the offsets as they are typed.
TEST(PrinterReportTextsTest, SharedSettingsGiveTheCheckedPositionWithItsTypedOffsets)
{
    const struct {
        Position position;
        QStringList lines;
    } cases[] = {
        {Position::Horizontal, {QString::fromUtf8("Impression horizontale (par défaut et sans réglage)")}},
        {Position::Vertical, {QString::fromUtf8("Impression verticale standard axe Y : 101    (défaut : 129)")}},
        {Position::Vertical2, {QString::fromUtf8("Impression verticale 2 axe Y : 102    (défaut : 64)")}},
        {Position::Vertical3, {QString::fromUtf8("Impression verticale 3 axe Y : 103      (défaut : 0)")}},
        {Position::Central, {QString::fromUtf8("Impression centrale A4 via scotchage (par défaut et sans réglage)")}},
        {Position::CenterLaser,
         {QString::fromUtf8("Impression centrale verticale spéciale laser :"),
          QString::fromUtf8("Axe X : 104  (défaut : 121)"), QString::fromUtf8("Axe Y : 105    (défaut : 64)")}},
        {Position::A4Bas,
         {QString::fromUtf8("Impression horizontale basse A4 :"), QString::fromUtf8("Axe X : 106  (défaut : 35)"),
          QString::fromUtf8("Axe Y : 107    (défaut : 215)")}},
        {Position::None, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.position));
        const QStringList text = R::printSharingLines(QStringLiteral(" 6.2.0"), typedOffsets(c.position));
        const QStringList head{QStringLiteral("Quillane version 6.2.0"), QString(28, QLatin1Char('-')), QString(),
                               QStringLiteral("Imprimante Bureau"), QString()};
        // Guards the reads below: the laser case needs 5 + 3 + 1 = 9 lines, and at() must not run
        // past the list.
        ASSERT_GE(text.size(), head.size() + c.lines.size() + 1);
        EXPECT_EQ(text.mid(0, head.size()), head);
        EXPECT_EQ(text.mid(head.size(), c.lines.size()), c.lines);
        EXPECT_EQ(text.at(head.size() + c.lines.size()), QString()) << "the questions follow a blank line";
        EXPECT_EQ(text.last(), QString::fromUtf8("   Indiquez ici toute spécificité ou message éventuel..."));
    }
}

// Millimetres round halves to even; the printers listed close the report before its last separator.
TEST(PrinterReportTextsTest, PrinterReportGivesMillimetresAndEndsWithThePrintersListed)
{
    R::PrinterFacts f = typedOffsets(Position::Vertical);
    f.positionText = QString::fromUtf8("Impression verticale standard");
    // At 254 dots per inch ten dots make one millimetre. Rounding halves up would turn 2.5 into 3,
    // and cutting them off would turn 3.5 into 3, so the expected pair 2 and 4 rules out both.
    f.dpiX = 254;
    f.dpiY = 254;
    f.printableWidth = 25;  // 2.5 mm
    f.printableHeight = 35; // 3.5 mm
    f.offsetX = 0;
    f.offsetY = 0;
    const QStringList lines = R::printerReport(f, {QStringLiteral("Bureau"), QStringLiteral("PDF")});
    EXPECT_TRUE(lines.contains(QStringLiteral("Positionnement Impression verticale standard")));
    EXPECT_TRUE(lines.contains(QString::fromUtf8("Largeur zone imprimable : 2 millimètres")));
    EXPECT_TRUE(lines.contains(QString::fromUtf8("Hauteur zone imprimable : 4 millimètres")));
    // The position is Vertical, yet the offsets of other positions are expected too, unlike in the
    // shared text.
    EXPECT_TRUE(lines.contains(QString::fromUtf8("Impression verticale 3 axe Y : 103      (défaut : 0)")));
    EXPECT_TRUE(lines.contains(QString::fromUtf8("Impression horizontale basse A4 axe Y : 107    (défaut : 215)")));
    ASSERT_GE(lines.size(), 4);
    // Counted from the end, so lines added higher up do not disturb the check.
    EXPECT_EQ(lines.mid(lines.size() - 3),
              (QStringList{QStringLiteral("Bureau"), QStringLiteral("PDF"), R::separator()}));
    EXPECT_EQ(lines.at(lines.size() - 5), QStringLiteral("               LISTE DE VOS IMPRIMANTES DISPONIBLES"));
}
