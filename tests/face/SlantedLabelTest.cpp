/*
 * The slanted label is checked first as plain arithmetic, with no window, then on the main window
 * through clicks and typed text. Window positions come from millimetres, 100 / 26 pixels each
 * across and 100 / 30 down, fractions dropped. One window fixture creates the window before the
 * test body; the other leaves that to the test, which must give its settings first.
 */
#include "core/face/SlantedLabelGeometry.h"

#include "app/TMainFormQL.h"
#include "support/MainWindowFixture.h"
#include "support/TypedText.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

TEST(SlantedLabelGeometryTest, PrintedHeightFollowsThePrinter)
{
    // The 720 dpi row expects 125, not the 120 of exact proportion. That fits a whole-number
    // divisor: 6000 / 720 gives 8, and 100 x 10 / 8 is 125. At 7200 dpi the same division gives 0.
    const struct {
        int dpi, size, height;
    } cases[] = {{600, 1, 100}, {600, 6, 300},  {300, 1, 50},  {300, 4, 130},
                 {720, 1, 125}, {1200, 6, 600}, {7200, 1, 100}}; // above 6000 dpi: left unscaled
    for (const auto &c : cases)
        EXPECT_EQ(SlantedLabelGeometry::printedHeight(
                      static_cast<std::uint16_t>(SlantedLabelGeometry::heightAt600(c.size)), std::uint16_t(c.dpi)),
                  c.height)
            << c.dpi << " dpi, size " << c.size;
}

TEST(SlantedLabelGeometryTest, TopOffsetByAngle)
{
    // A straight fall from 42 to 0 would give 7 at 75 degrees and under 1 at 88, where 6 and 2 are
    // expected, so a simple proportion cannot replace it.
    const std::pair<int, int> cases[] = {{0, 42}, {1, 41}, {3, 40}, {12, 36}, {29, 29}, {45, 21},
                                         {74, 7}, {75, 6}, {88, 2}, {89, 1},  {90, 0},  {99, 0}};
    for (const auto &[angle, offset] : cases)
        EXPECT_EQ(SlantedLabelGeometry::AngleTopOffset(std::uint8_t(angle)), offset) << angle;
}

class SlantedLabelWindowTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // A failed creation ends SetUp here, and the test body is then skipped.
        ASSERT_TRUE(create());
        show();
    }
};

TEST_F(SlantedLabelWindowTest, LabelStandsOnTheScreenChequeAtItsPlace)
{
    auto *label = w()->ctl<QLabel>("lblAngleTextOut");
    EXPECT_TRUE(label->isHidden());
    QTest::mouseClick(w()->ctl<QRadioButton>("rbAngleTextOutActiver"), Qt::LeftButton);
    EXPECT_FALSE(label->isHidden());
    // Size 6, angle 12, X 27, Y 42.
    EXPECT_EQ(label->x(), 103);
    // 42 mm down gives the 140; the 36 equals the top offset expected above for 12 degrees.
    EXPECT_EQ(label->y() + label->height(), 36 + 140);
    // Small sizes end 21 pixels below the place.
    QTest::mouseClick(w()->ctl<QRadioButton>("rbAngleTextOutTaille2"), Qt::LeftButton);
    EXPECT_EQ(label->y() + label->height(), 140 + 21);
    // A new text and angle resize the label, whose lower edge stays.
    const int oldWidth = label->width();
    auto *text = w()->ctl<QLineEdit>("editAngleTextOut");
    text->selectAll();
    typeText(text, QStringLiteral("SPÉCIMEN DE CHÈQUE SANS VALEUR"));
    EXPECT_EQ(label->text(), QStringLiteral("SPÉCIMEN DE CHÈQUE SANS VALEUR"));
    EXPECT_GT(label->width(), oldWidth);
    auto *x = w()->ctl<QLineEdit>("seAngleTextOutX");
    x->selectAll();
    QTest::keyClick(x, Qt::Key_Backspace);
    // An emptied box reads 0, and the label moves without Enter or Tab.
    EXPECT_EQ(x->text(), QStringLiteral("0"));
    EXPECT_EQ(label->x(), 0);
    QTest::mouseClick(w()->ctl<QRadioButton>("rbAngleTextOutDesactiver"), Qt::LeftButton);
    EXPECT_TRUE(label->isHidden());
}

class SlantedLabelStartTest : public MainWindowFixture
{
};

TEST_F(SlantedLabelStartTest, ALabelOfItsOwnTextStandsAtItsPlaceFromTheStartAndReachesTheFarEdges)
{
    // The literal is split after \xC9 because the C of CIMEN is a hex digit and would be read into
    // the escape.
    giveSettings(formatChosen() + "[SHOW]\r\nAngleTOShow=1\r\nAngleTOString=SP\xC9"
                                  "CIMEN\r\n");
    ASSERT_TRUE(create());
    show();
    auto *label = w()->ctl<QLabel>("lblAngleTextOut");
    ASSERT_TRUE(label->isVisible());
    ASSERT_EQ(label->text(), QStringLiteral("SPÉCIMEN"));
    // Size 6, angle 12, X 27, Y 42: Left 103, lower edge 36 + 140.
    EXPECT_EQ(label->x(), 103);
    EXPECT_EQ(label->y() + label->height(), 36 + 140);

    // The boxes go to 175 and 80 mm, and no further; the label opens its tab.
    QTest::mouseDClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    struct Case {
        const char *edit;
        const char *typed;
        const char *kept;
    };
    // The last two rows leave 175 and 80 in the boxes, and the final position checks rely on them.
    const Case cases[] = {{"seAngleTextOutX", "175", "175"},
                          {"seAngleTextOutY", "80", "80"},
                          {"seAngleTextOutX", "176", "175"},
                          {"seAngleTextOutY", "81", "80"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        auto *e = w()->ctl<QLineEdit>(QString::fromLatin1(c.edit));
        QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        // typeText gets no target below and types into whichever widget has the focus, so the box
        // must hold it first.
        ASSERT_EQ(QApplication::focusWidget(), e);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        typeText(QString::fromLatin1(c.typed));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(e->text(), QString::fromLatin1(c.kept));
    }
    // 175 mm across is 175 x 100 / 26 pixels; 80 mm down is 80 x 100 / 30.
    EXPECT_EQ(label->x(), 673);
    EXPECT_EQ(label->y() + label->height(), 36 + 266);
}
