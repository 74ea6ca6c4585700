/*
 * Drives the main window through clicks, keys and field edits and checks the stub's band: the
 * layout around it, the saving and loading of its texts and positions for each format and account,
 * its warnings and its printed output. The tests write the settings before create(), because the
 * window takes its starting state from them. What was saved is read back from the settings file
 * with stored(), not from the window. Dialogs are queued on the prompter before the action that
 * raises them.
 */
#include "app/TMainFormQL.h"
#include "areas/stub_back/StubBackArea.h"
#include "core/program/SettingsFile.h"
#include "platform/IniFile.h"
#include "platform/SpinEdit.h"
#include "support/MainWindowFixture.h"
#include "support/PdfText.h"
#include "support/PrintClick.h"
#include "support/ScriptedPrompter.h"
#include "support/TestClock.h"
#include "support/TypedText.h"
#include "support/VirtualPrinter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QContextMenuEvent>
#include <QHash>
#include <QMenu>
#include <QRect>
#include <QTest>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <functional>

using StubWindowTest = MainWindowFixture;
using B = Prompter::Button;

namespace {

// AXA chosen, account 1, the stub shown.
const QByteArray kStubShown = "[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n[SOUCHESUP]\r\nSoucheHaute=1\r\n";

// Opens the settings file anew at each call, so it sees what the program has written so far. The
// "<absent>" default tells a key that was never written from one stored with an empty text.
QString stored(const char *key)
{
    return IniFile(SettingsFile::path())
        .ReadString(QStringLiteral("SOUCHESUP"), QString::fromLatin1(key), QStringLiteral("<absent>"));
}

// Where every control of the window stands, in the window's coordinates, with the window's size.
// The settings tabs' insides and Qt's own inner parts are left out: they are laid out when first shown.
QHash<QString, QRect> layoutOf(TMainFormQL *w)
{
    QHash<QString, QRect> at;
    at.insert(QStringLiteral("<window>"), QRect(QPoint(), w->size()));
    QWidget *pages = w->ctl<QWidget>(QStringLiteral("PageCtrlBase"));
    // mapTo() gives window coordinates, so a control counts as moved when its parent moves, even
    // if its place inside the parent is the same. Names are the keys, so an unnamed control cannot
    // be followed from one layout to the next.
    for (QWidget *c : w->findChildren<QWidget *>())
        if (!c->objectName().isEmpty() && !c->objectName().startsWith(QLatin1String("qt_")) && !c->isWindow() &&
            (c == pages || !pages->isAncestorOf(c)))
            at.insert(c->objectName(), QRect(c->mapTo(w, QPoint()), c->size()));
    return at;
}

// Gives a text such as "12,30 200x40", so that a failed comparison prints readable numbers.
std::string text(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
}

// Uses the same coordinates as layoutOf(), but for one control at the moment of the call, so the
// result can be compared directly with a rectangle recorded earlier.
QRect inWindow(TMainFormQL *w, const char *name)
{
    auto *c = w->ctl<QWidget>(QString::fromLatin1(name));
    return QRect(c->mapTo(w, QPoint()), c->size());
}

// Controls that stand outside the face but must move down with it when the band opens.
const char *const kNumberRow[] = {"PanelHintRB", "PanelNumeroCpt", "RbPanelNumeroCpt", "PanelNumeroChq",
                                  "RbPanelNumeroChq"};

} // namespace

// Shown, the stub has a band of its own between the format name and the face; the number row
// goes down with the face, the window grows, and hiding gives every control its place back.
TEST_F(StubWindowTest, TheStubTakesItsOwnBandAndHidingPutsEverythingBack)
{
    // Without a [SOUCHESUP] section the window starts with the stub hidden. The layout taken from
    // it is the reference for the whole test, including the second window at the end.
    giveSettings("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n");
    ASSERT_TRUE(create());
    show();
    const QHash<QString, QRect> before = layoutOf(w());
    // A name missing from the reference is reported as such; value() alone would hand back an
    // empty rectangle and the comparison would fail for a misleading reason.
    auto was = [&](const char *n) {
        EXPECT_TRUE(before.contains(QString::fromLatin1(n))) << n;
        return before.value(QString::fromLatin1(n));
    };
    auto *face = w()->ctl<QWidget>("RbPanelFaceCheque");
    auto *pages = w()->ctl<QWidget>("PageCtrlBase");
    auto *menu = w()->ctl<QMenu>("cbMenuContextuel");
    // isHidden() tells the panel's own state, whereas isVisible() would also depend on its parents
    // being on screen.
    auto showsStub = [&] { return !w()->ctl<QWidget>("RbPanelSoucheHaute")->isHidden(); };

    // The face's context menu, as the user opens it.
    QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(300, 240), face->mapToGlobal(QPoint(300, 240)));
    QApplication::sendEvent(face, &right);
    ASSERT_TRUE(menu->isVisible());
    // Making the item active and pressing Return goes through the menu's own key handling, which a
    // direct call of the action would bypass.
    menu->setActiveAction(w()->ctl<QAction>("ItemSoucheHaute"));
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_TRUE(showsStub());

    // Also used at the end of the test, where a window started with the stub shown must give the
    // same rectangle.
    const QRect stub = inWindow(w(), "RbPanelSoucheHaute");
    const QRect name = inWindow(w(), "lblBqChoisie");
    EXPECT_FALSE(stub.intersects(name)) << "the format name stays in view";
    EXPECT_FALSE(stub.intersects(inWindow(w(), "RbPanelFaceCheque")));
    // Measured rather than written as a number. The face, its fields, the number row and the
    // settings tabs are expected to move down by exactly this much.
    const int band = w()->height() - was("<window>").height();
    EXPECT_EQ(band, stub.height()) << "the window grows by the stub's band";
    EXPECT_EQ(inWindow(w(), "RbPanelFaceCheque"), was("RbPanelFaceCheque").translated(0, band));
    for (const char *n : kNumberRow) {
        SCOPED_TRACE(n);
        const QRect r = inWindow(w(), n);
        EXPECT_EQ(r, was(n).translated(0, band)) << "the row goes down with the face";
        EXPECT_FALSE(r.intersects(inWindow(w(), "RbPanelFaceCheque")));
        EXPECT_FALSE(r.intersects(stub));
        EXPECT_TRUE(inWindow(w(), "RbPanelBase").contains(r)) << "on the frame, above the settings tabs";
    }
    // The face's own fields keep their places on it.
    for (const char *n : {"EditSaisieSomme", "EditBeneficiaire", "EditLieu", "EditDate", "Label8", "BtnMontrerVolet"})
        EXPECT_EQ(inWindow(w(), n), was(n).translated(0, band)) << n;
    EXPECT_EQ(inWindow(w(), "lblBqChoisie"), was("lblBqChoisie"));
    EXPECT_EQ(inWindow(w(), "PageCtrlBase").top(), was("PageCtrlBase").top() + band);

    // The settings flap opens and closes as before, below the taller frame.
    QTest::mouseClick(w()->ctl<QToolButton>("BtnMontrerVolet"), Qt::LeftButton);
    // The expected outer height is the constant itself, with no band added, whereas height() a few
    // lines below is expected to include the band.
    EXPECT_EQ(w()->outerHeight(), TMainFormQL::kOpenHeight);
    EXPECT_TRUE(QRect(QPoint(), w()->size()).contains(inWindow(w(), "PageCtrlBase"))) << "the tabs show whole";
    EXPECT_GE(pages->mapTo(w(), QPoint()).y(), inWindow(w(), "RbPanelBase").bottom());
    QTest::mouseClick(w()->ctl<QToolButton>("BtnCacherVolet"), Qt::LeftButton);
    EXPECT_EQ(w()->outerHeight(), TMainFormQL::kClosedHeight);
    EXPECT_EQ(w()->height(), was("<window>").height() + band);

    // Hidden again with the flap open: the open window as it was without the stub.
    QTest::mouseClick(w()->ctl<QToolButton>("BtnMontrerVolet"), Qt::LeftButton);
    QTest::mouseClick(w()->ctl<QToolButton>("BtnSoucheDown"), Qt::LeftButton);
    ASSERT_FALSE(showsStub());
    // The flap is still open, so the window exceeds the reference by the difference of the two
    // constants and by nothing more: the band is gone.
    EXPECT_EQ(w()->height(), was("<window>").height() + (TMainFormQL::kOpenHeight - TMainFormQL::kClosedHeight));
    QTest::mouseClick(w()->ctl<QToolButton>("BtnCacherVolet"), Qt::LeftButton);
    const QHash<QString, QRect> after = layoutOf(w());
    // Walks the reference, so a control that has vanished reads as "0,0 0x0" and fails under its
    // own name. A control present only in the later layout would not be noticed here.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(text(after.value(it.key())), text(it.value())) << it.key().toStdString();

    // Started with the stub shown, the window is laid out as after the click.
    close();
    // Given after close(), because closing writes the stub's state to the settings file and would
    // overwrite what was put there before.
    giveSettings("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n[SOUCHESUP]\r\nSoucheHaute=1\r\n");
    ASSERT_TRUE(create());
    show();
    ASSERT_TRUE(showsStub());
    EXPECT_EQ(inWindow(w(), "RbPanelSoucheHaute"), stub);
    for (const char *n : kNumberRow)
        EXPECT_EQ(inWindow(w(), n), was(n).translated(0, band)) << n;
    EXPECT_EQ(w()->height(), was("<window>").height() + band);
}

// A slot is a format and an account together, as the keys show: AXACpt1, BNPCpt1, BNPCpt2. The
// test goes through AXA 1, BNP 1, BNP 2, BNP 1 and AXA 1 again, with the file and the fields
// checked along the way.
TEST_F(StubWindowTest, EachSlotKeepsItsOwnStubAcrossFormatAndAccountChanges)
{
    giveSettings(kStubShown);
    ASSERT_TRUE(create());
    show();
    edit("EditLigne1SoucheHaute")->setText("Ligne AXA un");
    edit("spedHauteurSouche")->setText("22");

    // A format change saves the slot left before the new one loads.
    trigger("BNP");
    EXPECT_EQ(stored("AXACpt1SoucheL1Text"), "Ligne AXA un");
    EXPECT_EQ(stored("AXACpt1SoucheH.Text"), "22");
    // Nothing is stored for this slot, so the defaults must appear: an empty line and a height of
    // 17. A text or height left over from AXA would show up here.
    EXPECT_EQ(edit("EditLigne1SoucheHaute")->text(), "");
    EXPECT_EQ(edit("spedHauteurSouche")->text(), "17");
    edit("EditLigne1SoucheHaute")->setText("Ligne BNP un");

    // An account change (as the account dialog makes it) does the same, without a call of its own.
    w()->ctl<QRadioButton>("RbRBCpt2")->setChecked(true);
    EXPECT_EQ(stored("BNPCpt1SoucheL1Text"), "Ligne BNP un");
    EXPECT_EQ(edit("EditLigne1SoucheHaute")->text(), "");
    edit("EditLigne1SoucheHaute")->setText("Ligne BNP deux");
    w()->ctl<QRadioButton>("RbRBCpt1")->setChecked(true);
    EXPECT_EQ(stored("BNPCpt2SoucheL1Text"), "Ligne BNP deux");
    EXPECT_EQ(edit("EditLigne1SoucheHaute")->text(), "Ligne BNP un");

    // Account 1 is selected again by now, so this returns to AXACpt1 and not to a second AXA slot
    // without any text.
    trigger("AXA");
    EXPECT_EQ(edit("EditLigne1SoucheHaute")->text(), "Ligne AXA un");
    EXPECT_EQ(edit("spedHauteurSouche")->text(), "22");
    // No change of format or account follows this edit, so closing the window is what has to save
    // it.
    edit("EditLigne2SoucheHaute")->setText("Fin");
    close();
    EXPECT_EQ(stored("AXACpt1SoucheL2Text"), "Fin");
    EXPECT_EQ(stored("BNPCpt1SoucheL1Text"), "Ligne BNP un");
    EXPECT_EQ(stored("BNPCpt2SoucheL1Text"), "Ligne BNP deux");
    EXPECT_EQ(stored("SoucheHaute"), "1");
}

TEST_F(StubWindowTest, FieldPositionsAreSavedOnlyWhileTheirSwitchIsOn)
{
    // kStubShown ends inside [SOUCHESUP], so the appended keys fall into that section. "Ben" gets
    // a position but no switch, "Som" a switch and one of its two positions.
    giveSettings(kStubShown + "AXACpt1SoucheVBen=11\r\nAXACpt1SoucheCheckedSom=1\r\nAXACpt1SoucheHSom=99\r\n");
    ASSERT_TRUE(create());
    show();
    EXPECT_FALSE(w()->ctl<QCheckBox>("cbBenSouche")->isChecked());
    EXPECT_EQ(edit("seBenVSouche")->text(), "11");
    // With the switch off the stored position is still shown, but the user cannot edit it.
    EXPECT_FALSE(edit("seBenVSouche")->isEnabled());
    EXPECT_TRUE(w()->ctl<QCheckBox>("cbSomSouche")->isChecked());
    EXPECT_TRUE(edit("seSomHSouche")->isEnabled());
    EXPECT_EQ(edit("seSomHSouche")->text(), "99");

    // setText() also works on a disabled field. The 5 must not reach the file, while the 44 typed
    // beside an active switch must.
    edit("seBenVSouche")->setText("5");
    edit("seSomHSouche")->setText("44");
    close();
    EXPECT_EQ(stored("AXACpt1SoucheCheckedBen"), "0");
    EXPECT_EQ(stored("AXACpt1SoucheVBen"), "11");
    // This key was absent at the start and stays so: with the switch off not even the default is
    // written.
    EXPECT_EQ(stored("AXACpt1SoucheHBen"), "<absent>");
    EXPECT_EQ(stored("AXACpt1SoucheHSom"), "44");
    // Neither stored nor edited, yet written as 3: with the switch on, both positions are saved,
    // the default included.
    EXPECT_EQ(stored("AXACpt1SoucheVSom"), "3");
}

TEST_F(StubWindowTest, HidingSavesAndShowingLoadsTheStub)
{
    // \xE9 is the é of Windows-1252. The literal is cut after it because the next letter, e, is a
    // hexadecimal digit and would be read as part of the escape.
    giveSettings("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n[SOUCHESUP]\r\nAXACpt1SoucheL3Text=Stock\xE9"
                 "e\r\n");
    ASSERT_TRUE(create());
    show();
    auto *stub = w()->ctl<QWidget>("RbPanelSoucheHaute");
    EXPECT_TRUE(stub->isHidden());
    // 30 is the face's place without the band, and hiding the stub must bring it back to that
    // number.
    EXPECT_EQ(w()->ctl<QWidget>("RbPanelFaceCheque")->y(), 30);

    w()->ctl<QToolButton>("BtnSoucheUp")->click();
    EXPECT_FALSE(stub->isHidden());
    EXPECT_TRUE(w()->ctl<QAction>("ItemSoucheHaute")->isChecked());
    // bottom() is the last row inside the rectangle, so the next panel starts one pixel lower. The
    // back of the cheque moves along with the face, so both sides stand at the same height.
    EXPECT_EQ(w()->ctl<QWidget>("RbPanelFaceCheque")->y(), stub->geometry().bottom() + 1);
    EXPECT_EQ(w()->ctl<QWidget>("RbPanelDosChq")->y(), stub->geometry().bottom() + 1);
    EXPECT_TRUE(w()->ctl<QWidget>("BtnSoucheUp")->isHidden());
    EXPECT_EQ(edit("EditLigne3SoucheHaute")->text(), "Stockée");

    edit("EditLigne3SoucheHaute")->setText("Changée");
    w()->ctl<QToolButton>("BtnSoucheDown")->click();
    EXPECT_TRUE(stub->isHidden());
    EXPECT_EQ(w()->ctl<QWidget>("RbPanelFaceCheque")->y(), 30);
    // Read while the window is still open: hiding saves at once and does not wait for the close.
    EXPECT_EQ(stored("AXACpt1SoucheL3Text"), "Changée");

    // Changes made while hidden are never saved, and showing again loads over them.
    edit("EditLigne3SoucheHaute")->setText("Perdue");
    close();
    EXPECT_EQ(stored("AXACpt1SoucheL3Text"), "Changée");
    EXPECT_EQ(stored("SoucheHaute"), "0");
}

TEST_F(StubWindowTest, LinePositionsWarnOutsideTheStubAndResetAsked)
{
    giveSettings(kStubShown);
    ASSERT_TRUE(create());
    show();
    auto *reset = w()->ctl<QWidget>("btnRAZ_3LignesSouche");
    edit("seLine3VSouche")->setText("17"); // equal to the height: no warning
    // The height is at its default of 17, so 18 is the first whole value outside the stub.
    prompter().expectMessage("Cette ligne \"3\" passe hors zone de souche.", B::Ok);
    edit("seLine3VSouche")->setText("18");
    // A line moved from its default place is enough to make the reset available.
    EXPECT_TRUE(reset->isEnabled());
    // An emptied position turns into 0 at once, so the field does not stay blank.
    edit("seLine1HSouche")->clear();
    EXPECT_EQ(edit("seLine1HSouche")->text(), "0");

    // A refusal must leave both the positions and the button as they were; the same click is then
    // repeated with the other answer.
    prompter().expectMessage("trois lignes en zone de souche", B::No);
    qobject_cast<QToolButton *>(reset)->click();
    EXPECT_EQ(edit("seLine3VSouche")->text(), "18");
    EXPECT_TRUE(reset->isEnabled());

    prompter().expectMessage("trois lignes en zone de souche", B::Yes);
    qobject_cast<QToolButton *>(reset)->click();
    // The reset gives each line its own default rather than one common value: the third line goes
    // from 18 back to 13, and the first, left at 0 across, back to 3.
    EXPECT_EQ(edit("seLine3VSouche")->text(), "13");
    EXPECT_EQ(edit("seLine1HSouche")->text(), "3");
    // With the lines back at their defaults there is nothing left to reset.
    EXPECT_FALSE(reset->isEnabled());
    // The line moved on screen with its setting: 13 mm down, 3 mm across.
    EXPECT_EQ(edit("EditLigne3SoucheHaute")->pos(), QPoint(3 * 100 / 26, 13 * 100 / 30));
}

TEST_F(StubWindowTest, TheStubsCaptionsAndLinesStandWhereTheirSettingsPutThem)
{
    giveSettings(kStubShown);
    ASSERT_TRUE(create());
    show();
    QTest::mouseClick(w()->ctl<QCheckBox>("cbDateSouche"), Qt::LeftButton);
    ASSERT_TRUE(w()->ctl<QCheckBox>("cbDateSouche")->isChecked());
    edit("seDateHSouche")->setText("100");
    edit("seDateVSouche")->setText("10");
    edit("seLine2HSouche")->setText("20");
    edit("seLine2VSouche")->setText("12");
    // 26 pixels for 10 mm across, 30 down; the captions stand 1 mm higher than their setting.
    EXPECT_EQ(w()->ctl<QWidget>("CaptionDateSouche")->pos(), QPoint(384, 30));
    // Both divisions drop the remainder: 20 * 100 / 26 gives 76 and 12 * 100 / 30 gives 40. For
    // the caption, 100 * 100 / 26 gives 384 and (10 - 1) * 100 / 30 gives 30.
    EXPECT_EQ(edit("EditLigne2SoucheHaute")->pos(), QPoint(76, 40));
}

TEST_F(StubWindowTest, StockSentencesPasteEditAndPersist)
{
    // Libel2 and Libel3 are in the file without Libel1, which decides whether the stored sentences
    // count: "Deux" must not appear as the second one.
    giveSettings(kStubShown + "Libel2=Deux\r\nLibel3=Trois\r\n");
    ASSERT_TRUE(create());
    show();
    // No Libel1 in the file: the built-in sentences stay.
    EXPECT_TRUE(edit("edtLibelle2Souche")->text().startsWith("Recevez ce chèque de $som$"));

    edit("EditLigne2SoucheHaute")->setText("Début ");
    // Pasted twice in a row, because the second paste must add to the line and not replace the
    // first. setText() leaves the cursor at its end, so both go after "Début ".
    trigger("ppmLibel4SoucheItem2");
    trigger("ppmLibel4SoucheItem2");
    const QString s4 = edit("edtLibelle4Souche")->text();
    EXPECT_EQ(edit("EditLigne2SoucheHaute")->text(), "Début " + s4 + s4);

    prompter().expectInput("Libellé n°5", QString("Mon libellé"));
    w()->ctl<QAbstractButton>("btnLibel5Souche")->click();
    // std::nullopt stands for a cancelled box, which must leave the first sentence as it is.
    prompter().expectInput("Libellé n°1", std::nullopt);
    w()->ctl<QAbstractButton>("btnLibel1Souche")->click();
    close();
    EXPECT_EQ(stored("Libel5"), "Mon libellé");
    // Closing writes the built-in sentence too, so Libel1 is now in the file although it was
    // absent at the start and its change was cancelled.
    EXPECT_TRUE(stored("Libel1").startsWith("Veuillez trouver ci-joint"));

    // Since Libel1 now exists, the second window takes its sentences from the file.
    ASSERT_TRUE(create());
    EXPECT_EQ(edit("edtLibelle5Souche")->text(), "Mon libellé");
}

TEST_F(StubWindowTest, StubPrintsAtItsMillimetresAboveTheCheque)
{
    const QString pdf = path("stub.pdf");
    VirtualPrinter::installOnly("Virtuelle", 300, 30, 45, pdf);
    // The stub's date comes from this clock, hence 23/05/2026 in the table of expected words.
    clock().fixedNow = QDateTime(QDate(2026, 5, 23), QTime(10, 0));
    giveSettings(kStubShown);
    ASSERT_TRUE(create());
    show();
    // Amounts without decimals: one euro, singular.
    QTest::mouseClick(w()->ctl<QCheckBox>("cbNoDecimal"), Qt::LeftButton);
    // The tags are typed as they are and replaced at printing: DURAND follows ALPHA on this line,
    // and "1 euro" makes up the next.
    edit("EditLigne1SoucheHaute")->setText("ALPHA $BEN$");
    edit("EditLigne2SoucheHaute")->setText("$SOM$");
    edit("seLine1HSouche")->setText("10");
    edit("seLine1VSouche")->setText("8");
    edit("seLine2HSouche")->setText("50");
    edit("seLine2VSouche")->setText("14");
    w()->ctl<QCheckBox>("cbDateSouche")->setChecked(true);
    edit("seDateHSouche")->setText("120");
    edit("seDateVSouche")->setText("20");
    type("EditBeneficiaire", QStringLiteral("DURAND"));
    type("EditSaisieSomme", QStringLiteral("1"));
    // Return in the amount field confirms the entry. The amount then reads "1", without ",00", and
    // calls for the singular.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(edit("EditCurrency")->text(), "1");

    prompter().expectMessage("vient d'être créé", B::Ok);
    clickPrintAndSayYes(w());
    // Shows that the message about the created file really came up; a print that stopped early
    // would leave it in the queue.
    EXPECT_EQ(prompter().pending(), 0);
    const PdfText text(pdf);
    ASSERT_TRUE(text.ok()) << text.error().toStdString();
    // Positions in a PDF are in points, 72 to an inch of 25.4 mm.
    const double pt = 72.0 / 25.4;
    // In the horizontal position each element lands about V - 3 mm below the top of the sheet,
    // H mm from its left edge.
    const struct {
        const char *word;
        // A negative h marks a word that follows another on its line. Its left edge depends on the
        // width of the font, so its height alone is checked.
        double h, v;
    } expected[] = {{"ALPHA", 10, 8}, {"DURAND", -1, 8}, {"1", 50, 14}, {"euro", -1, 14}, {"23/05/2026", 120, 20}};
    for (const auto &e : expected) {
        const auto word = text.find(e.word);
        ASSERT_TRUE(word) << e.word << " in " << text.allText().toStdString();
        if (e.h >= 0) {
            EXPECT_NEAR(word->xMin, e.h * pt, 1.5) << e.word;
        }
        // For ALPHA this is 5 mm, about 14.2 points from the top. The tolerance of 1.5 points is
        // about half a millimetre.
        EXPECT_NEAR(word->yMin, (e.v - 3) * pt, 1.5) << e.word;
    }
    EXPECT_FALSE(text.find("euros"));

    // Hidden through its menu item, the stub prints nothing.
    QWidget *face = w()->ctl<QWidget>("RbPanelFaceCheque");
    QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(300, 240), face->mapToGlobal(QPoint(300, 240)));
    QApplication::sendEvent(face, &right);
    auto *menu = w()->ctl<QMenu>("cbMenuContextuel");
    ASSERT_TRUE(menu->isVisible());
    menu->setActiveAction(w()->ctl<QAction>("ItemSoucheHaute"));
    QTest::keyClick(menu, Qt::Key_Return);
    ASSERT_TRUE(w()->ctl<QWidget>("RbPanelSoucheHaute")->isHidden());
    clickPrintAndSayYes(w());
    // The second print goes to the same path, so the file is read again. Finding DURAND shows that
    // a page was printed, without which the two absences would prove nothing.
    const PdfText again(pdf);
    ASSERT_TRUE(again.ok()) << again.error().toStdString();
    EXPECT_TRUE(again.find("DURAND")) << "the cheque itself is printed";
    EXPECT_FALSE(again.find("ALPHA"));
    EXPECT_FALSE(again.find("23/05/2026"));
}

// The stub lines, the slanted label's text and the back lines go into the settings file: a
// character Windows-1252 cannot hold is refused as it is typed or pasted, so none is stored as "?".
TEST_F(StubWindowTest, StoredLinesRefuseCharactersOutsideTheCodePage)
{
    giveSettings(kStubShown);
    ASSERT_TRUE(create());
    show();
    auto key = [this](int k) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(k)); };
    // The order of the cases matters: F2 for EditDosLigne1 turns to the back, and the three fields
    // after it rely on that and do nothing to be reached.
    const struct {
        const char *field;
        std::function<void()> reach; // what the user does to see the field
        const char *section, *key;
    } cases[] = {
        {"EditLigne1SoucheHaute", [] {}, "SOUCHESUP", "AXACpt1SoucheL1Text"},
        {"EditLigne2SoucheHaute", [] {}, "SOUCHESUP", "AXACpt1SoucheL2Text"},
        {"EditLigne3SoucheHaute", [] {}, "SOUCHESUP", "AXACpt1SoucheL3Text"},
        {"editAngleTextOut", [this] { trigger("ppmAngleTextOut"); }, "SHOW", "AngleTOString"},
        {"EditDosLigne1", [&] { key(Qt::Key_F2); }, "DOS CHEQUE", "AXACpt1DosChqL1"},
        {"EditDosLigne2", [] {}, "DOS CHEQUE", "AXACpt1DosChqL2"},
        {"EditDosLigne3", [] {}, "DOS CHEQUE", "AXACpt1DosChqL3"},
        {"EditDosLigne4", [] {}, "DOS CHEQUE", "AXACpt1DosChqL4"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        c.reach();
        settle();
        QLineEdit *e = edit(c.field);
        // Confirms that reach() brought the field on screen, since the clicks and keys below need
        // it there.
        ASSERT_TRUE(e->isVisible());
        e->clear();
        // Each refusal's notice takes the focus for its time; the user clicks back into the field.
        auto backToField = [&] {
            // focusWidget() belongs to the active window, so the main window is made active again
            // before the click.
            settle();
            QApplication::setActiveWindow(w());
            QTest::mouseClick(e, Qt::LeftButton, Qt::NoModifier, QPoint(4, e->height() / 2));
            // A failed assertion leaves this lambda alone, not the test, so the lines after the
            // call still run.
            ASSERT_EQ(QApplication::focusWidget(), e);
        };
        backToField();
        // The snowman has no code in Windows-1252, whereas ë and € have one; typing must therefore
        // leave "Zoë €".
        typeText(QStringLiteral("Zoë\u2603 €"));
        backToField();
        // The paste is refused as a whole. Its space, ó and d would fit the code page, but Ł and ź
        // do not, and the field must keep its text unchanged.
        QGuiApplication::clipboard()->setText(QStringLiteral(" \u0141\u00F3d\u017A"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        backToField();
        EXPECT_EQ(e->text(), QStringLiteral("Zoë €"));
    }
    key(Qt::Key_F3);
    close();
    // Read back after a single close, which has to save the stub lines, the label and the back
    // lines alike, euro sign included.
    for (const auto &c : cases)
        EXPECT_EQ(
            IniFile(SettingsFile::path())
                .ReadString(QString::fromLatin1(c.section), QString::fromLatin1(c.key), QStringLiteral("<absent>")),
            QStringLiteral("Zoë €"))
            << c.key;
}

// Hidden while the back shows, the stub comes back on the face with its lines, help and height.
TEST_F(StubWindowTest, HiddenOnTheBackTheStubShowsItsLinesAgainOnTheFace)
{
    giveSettings(kStubShown + "AXACpt1SoucheL1Text=Ligne AXA\r\n");
    ASSERT_TRUE(create());
    show();
    QApplication::setActiveWindow(w());
    auto press = [](int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); };
    press(Qt::Key_F2);
    ASSERT_FALSE(w()->faceShown());
    // The fields of the stub are not looked at here, on the back; what counts is their state once
    // the face and the stub are shown again.
    QTest::mouseClick(w()->ctl<QToolButton>("BtnSoucheDown"), Qt::LeftButton);
    press(Qt::Key_F3);
    ASSERT_TRUE(w()->faceShown());
    QTest::mouseClick(w()->ctl<QToolButton>("BtnSoucheUp"), Qt::LeftButton);
    settle();
    // isVisible() needs the widget and its parents to be shown, so this catches a field left
    // hidden on its own inside a band that has come back.
    for (const char *n : {"EditLigne1SoucheHaute", "EditLigne2SoucheHaute", "EditLigne3SoucheHaute", "BtnAideSouche",
                          "spedHauteurSouche"})
        EXPECT_TRUE(w()->ctl<QWidget>(n)->isVisible()) << n;
    // The text survives as well: hiding saved it and showing loaded it again.
    EXPECT_EQ(edit("EditLigne1SoucheHaute")->text(), "Ligne AXA");
}
