/*
 * Drives the main window through start, first show and close against a settings file, then checks
 * what reached the controls and what was written back. A typical test stores settings with
 * giveSettings(), builds the window with create(), runs the first paint with show(), saves with
 * close() and reads the file again. The order matters: printers, file faults and expected prompts
 * must be in place before the step that meets them. Later tests in the same sequence of runs start
 * from the file the previous close() left. The SettingsRowsTable tests need no window and check
 * the order and uniqueness of the rows that drive loading and saving.
 */
#include "app/InstanceLock.h"
#include "app/SettingsRows.h"
#include "app/TMainFormQL.h"
#include "app/TSplashScreen.h"
#include "areas/formats/TBanqueParDefaut.h"
#include "core/program/SettingsFile.h"
#include "platform/ColorPanel.h"
#include "platform/FileFaults.h"
#include "platform/IniFile.h"
#include "platform/Printers.h"
#include "platform/SingleInstance.h"
#include "support/MainWindowFixture.h"
#include "support/RecordingShell.h"
#include "support/ScriptedPrompter.h"
#include "support/TestClock.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QTest>

#include <algorithm>

using StartupTest = MainWindowFixture;
using B = Prompter::Button;

TEST_F(StartupTest, NewFolderGetsOnlyTheMarkersAndTheGiantDisplayFont)
{
    ASSERT_TRUE(create());
    // The file is read before show() and close(), so these bytes come from create() alone. The
    // comparison is exact: section order, key order and CR LF line ends count as much as the
    // values.
    EXPECT_EQ(settingsBytes(), QByteArray("[PRINT]\r\nMigr4To5=1\r\n"
                                          "[PASSING]\r\nV6=1\r\n"
                                          "[SHOW]\r\nBigChiffres_Name=Courier New\r\nBigChiffres_Size=72\r\n"
                                          "BigChiffres_Color=8388608\r\nBigChiffres_Style=1\r\n"));
    EXPECT_EQ(w()->Migr4To5Done, 1);
    EXPECT_EQ(w()->TipPending, 0);
    EXPECT_EQ(w()->UpdateCheckPending, 0);
    EXPECT_TRUE(w()->ctl<QAction>("BqDefaut")->isChecked());
    EXPECT_TRUE(w()->ctl<QAction>("DatageDefaut")->isChecked());
    EXPECT_TRUE(w()->ctl<QAction>("PrintHorizontal")->isChecked());
    EXPECT_TRUE(w()->ctl<QWidget>("BtnPrintCheque")->isHidden());
    EXPECT_EQ(w()->outerHeight(), TMainFormQL::kClosedHeight);
    // The start has two phases. create() loads and writes the markers but leaves startupDone()
    // false; it turns true only with the paint that show() brings.
    EXPECT_FALSE(w()->startupDone());

    show();
    EXPECT_EQ(w()->FormShowDone, 1);
    EXPECT_TRUE(w()->startupDone()) << "the first paint steps ran";
    EXPECT_TRUE(w()->ctl<QLabel>("LieuDate")->text().startsWith(QStringLiteral("À Villeneuve la Vieille, le ")));
    EXPECT_FALSE(w()->ctl<QLineEdit>("EditDate")->text().isEmpty());
}

TEST_F(StartupTest, AFileOfAnOlderVersionKeepsItsMigrationState)
{
    // [PRINT] exists but holds no marker, which is the sign of the older file. The state must stay
    // 0 and the key must stay absent, whereas a folder without settings gets Migr4To5=1 at once.
    giveSettings("[PRINT]\r\nOrientation=1\r\n[PATH]\r\nProgr1Name=\r\n");
    ASSERT_TRUE(create());
    EXPECT_EQ(w()->Migr4To5Done, 0) << "[PRINT] without Migr4To5";
    IniFile ini(SettingsFile::path());
    EXPECT_FALSE(ini.ValueExists("PRINT", "Migr4To5"));
    EXPECT_TRUE(ini.ValueExists("PASSING", "V6")) << "a file with [PATH] has its journals renamed, then the marker";
}

TEST_F(StartupTest, NoPrinterRefusesToStartAndSavesNothing)
{
    // The empty printer list has to be installed before create(), because the printer check
    // happens during it.
    Printers::setSystemSourceForTests([] { return Printers::SystemList{}; }, false);
    prompter().expectMessage("ne peut fonctionner sans au moins une", B::Ok);
    // A refused start makes create() return false, so from here on the test looks only at the
    // cues, the prompts and the file, not at the window.
    EXPECT_FALSE(create());
    EXPECT_TRUE(cues().contains("Son004.wav"));
    ASSERT_EQ(prompter().prompts().size(), 1);
    EXPECT_EQ(prompter().prompts()[0].caption, QStringLiteral("Imprimante absente !"));
    EXPECT_EQ(prompter().prompts()[0].icon, Prompter::Icon::Error);
    IniFile ini(SettingsFile::path());
    EXPECT_FALSE(ini.SectionExists("PRINT")) << "no settings were loaded, so no marker was written";
    EXPECT_FALSE(ini.SectionExists("MainFormQL"));
}

TEST_F(StartupTest, ReadOnlyFolderStillStartsTellsOnceAndClosesWhenTheUserQuitsAnyway)
{
    // The folder is locked before create(), so the very first writes, the markers and the font
    // keys, already fail. Both failures must share one message.
    FileFaults::setReadOnly(path("Param"));
    prompter().expectMessage("ne peuvent pas être enregistrés", B::Ok);
    ASSERT_TRUE(create());
    show();
    EXPECT_EQ(prompter().prompts().size(), 1) << "told once for the markers and the font keys";
    // This answer is scripted only now because the question belongs to close(). Yes lets the
    // window close although nothing could be saved, which brings the prompt total from 1 to 2.
    prompter().expectMessage("Quitter quand même sans enregistrer les paramètres ?", B::Yes);
    close();
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(prompter().prompts().size(), 2);
    EXPECT_TRUE(readFile("Param/Quilpar.ini").isEmpty());
}

TEST_F(StartupTest, SecondInstanceIsRefusedWithAToneAndAFailedGuardWithAPlainMessage)
{
    // A second lock object in the same process plays the other running program.
    // CheckSingleInstance() returns true when the start must be refused, so true is the expected
    // result while other holds the lock.
    SingleInstance other;
    ASSERT_TRUE(other.acquire());
    EXPECT_TRUE(InstanceLock::CheckSingleInstance());
    EXPECT_EQ(cues(), QStringList{QStringLiteral("600 Hz 500 ms")}) << "a generated tone, not the desktop bell";
    EXPECT_TRUE(prompter().prompts().isEmpty()) << "without a message";
    other.release();
    EXPECT_FALSE(InstanceLock::CheckSingleInstance());
    // The check that returned false let this process through as the single instance. Its hold is
    // given up here so that the failing case below starts without it.
    InstanceLock::releaseSingleInstance();

    // A directory is put where the lock file belongs, and a directory cannot be opened as a file
    // for writing. Any file left there must go first, since mkpath() cannot create a directory
    // over it.
    QFile::remove(SingleInstance().path());
    ASSERT_TRUE(QDir().mkpath(SingleInstance().path())) << "a lock file that cannot be opened";
    prompter().expectMessage("Erreur de Mutex", B::Ok);
    EXPECT_TRUE(InstanceLock::CheckSingleInstance());
    ASSERT_EQ(prompter().prompts().size(), 1);
    EXPECT_EQ(prompter().prompts()[0].text, QStringLiteral("Erreur de Mutex"));
    EXPECT_EQ(prompter().prompts()[0].icon, Prompter::Icon::None);
}

TEST_F(StartupTest, ShowSilencesASoundStillPlayingAndPaintGivesTheFrameItsOuterColour)
{
    ASSERT_TRUE(create());
    // Checked on both sides of show() to pin the moment: create() must not silence anything, the
    // first show must.
    EXPECT_FALSE(cues().contains("(silence)"));
    show();
    EXPECT_TRUE(cues().contains("(silence)"));
    // ColorPanel keeps its colours as integers, so the palette's QColor is converted before the
    // comparison and converted back for the pixels.
    const int windowColour = ColorPanel::fromQColor(w()->palette().color(QPalette::Window));
    auto *frame = w()->ctl<ColorPanel>("RbPanelBase");
    EXPECT_EQ(frame->outerColor(), windowColour);
    EXPECT_EQ(QColor(frame->grab().toImage().pixel(0, 0)), ColorPanel::toQColor(windowColour)) << "the corner";
    // Ten pixels in from the left edge and halfway down lies the inside of the panel, which keeps
    // its own colour while the corner takes that of the window.
    EXPECT_EQ(QColor(frame->grab().toImage().pixel(10, frame->height() / 2)), ColorPanel::toQColor(frame->color()));
}

TEST_F(StartupTest, ACloseKeepsWhatTheUserSetAndTheNextRunChangesNothing)
{
    // Controls shown or hidden by the program and lying on tabs that are not in front.
    giveSettings("[SHOW]\r\nJournal=1\r\n[SOUCHESUP]\r\nSoucheHaute=1\r\n");
    ASSERT_TRUE(create());
    show();
    close();
    // This object is read again after the last close() below, where it must give 0 instead of 1.
    // The test therefore relies on each ReadString() seeing the file as it is then, not as it was
    // at construction.
    IniFile ini(SettingsFile::path());
    EXPECT_EQ(ini.ReadString("SHOW", "Journal", ""), "1");
    EXPECT_EQ(ini.ReadString("SOUCHESUP", "SoucheHaute", ""), "1");
    // The first save writes the closing formulas empty and the next start fills them in.
    ASSERT_TRUE(create());
    show();
    close();
    // The reference is the second save, not the first: the closing formulas go from empty to
    // filled between those two. From the second save on, a run without user changes must reproduce
    // the file byte for byte.
    const QByteArray second = settingsBytes();
    ASSERT_TRUE(create());
    show();
    close();
    EXPECT_EQ(settingsBytes(), second);

    // The same round trip with 0 shows that the stored value is what comes back; a save that wrote
    // 1 regardless would pass the first half.
    giveSettings("[SHOW]\r\nJournal=0\r\n[SOUCHESUP]\r\nSoucheHaute=0\r\n");
    ASSERT_TRUE(create());
    show();
    close();
    EXPECT_EQ(ini.ReadString("SHOW", "Journal", ""), "0");
    EXPECT_EQ(ini.ReadString("SOUCHESUP", "SoucheHaute", ""), "0");
}

TEST_F(StartupTest, ASettingsFileWithAnyWindowsLineEndLoadsIntoTheWindow)
{
    // CR alone, and CR CR LF (a line end, then an empty line), as files edited on other systems have them.
    for (const QByteArray &eol : {QByteArray("\r"), QByteArray("\r\r\n")}) {
        // Line ends are invisible in a failure message, so the trace shows them in hexadecimal: 0d
        // for the first pass, 0d0d0a for the second.
        SCOPED_TRACE(eol.toHex().constData());
        // Two headers are malformed on purpose: one lacks its closing bracket, the other has text
        // after it. Both must still open their section, or Lieu and Banque would be looked up in
        // vain. Banque=3 then shows up as the checked BanquePopulaire action.
        giveSettings("[SHOW]" + eol + "UMonaie=dollar" + eol + "FontDefault=0" + eol + "FontName=Arial" + eol +
                     "[SAISIE LIEU" + eol + "Lieu=Lyon" + eol + "[CHOIX BANQUE]x]" + eol + "Banque=3" + eol);
        ASSERT_TRUE(create());
        EXPECT_EQ(w()->ctl<QLineEdit>("EditMonaieSingul")->text(), QStringLiteral("dollar"));
        EXPECT_EQ(w()->ChosenFontName, QStringLiteral("Arial"));
        EXPECT_EQ(w()->ctl<QLineEdit>("EditLieu")->text(), QStringLiteral("Lyon")) << "a header without \"]\"";
        EXPECT_TRUE(w()->ctl<QAction>("BanquePopulaire")->isChecked()) << "a header read up to its first \"]\"";
        show();
        close();
        IniFile ini(SettingsFile::path());
        EXPECT_EQ(ini.ReadString("SAISIE LIEU", "Lieu", ""), QStringLiteral("Lyon"));
        EXPECT_FALSE(settingsBytes().contains("\r\r")) << "written back with CR LF";
    }
}

TEST_F(StartupTest, TheSplashShowsTheVersionAndEverySettingsStep)
{
    TSplashScreen splash;
    splash.show();
    // FormCreate() is called directly here so that it can be given the splash. The window is not
    // held by the fixture, so the test deletes it itself, while the splash on the stack is still
    // alive.
    auto *main = new TMainFormQL;
    ASSERT_TRUE(main->FormCreate(&splash));
    EXPECT_EQ(splash.findChild<QLabel *>("lblVersion")->text(), QStringLiteral(" Quillane portable version 6.2.0"));
    // 100 is the value of the last splash row in the settings table, so reaching it means the load
    // ran through to its final step.
    EXPECT_EQ(splash.barValue(), 100);
    delete main;
}

TEST_F(StartupTest, CloseSavesEveryShellSettingAndTheNextStartRestoresIt)
{
    ASSERT_TRUE(create());
    show();
    w()->ctl<QAction>("NoSound")->setChecked(true);
    w()->ctl<QAction>("DatageTirets")->setChecked(true);
    w()->ctl<QRadioButton>("RbRBCpt2")->setChecked(true);
    w()->ctl<QLabel>("RbPanelNumeroChq")->setText("0001234");
    w()->ctl<QLabel>("RbPanelNumeroCpt")->setText("12345678901");
    w()->ctl<ColorPanel>("RbPanelFaceCheque")->setColor(0x00FF00);
    w()->setPrintedChequeCount(7);
    w()->move(20, 80);
    // The count is taken just before close(), so that sleeps from the start do not matter. Closing
    // must add exactly one, of 500 ms, even with the sound muted.
    const int clockSleepsBefore = clock().sleepCount();
    close();

    EXPECT_FALSE(cues().contains("Son010.wav")) << "the closing sound is muted too";
    EXPECT_EQ(clock().sleepCount(), clockSleepsBefore + 1);
    EXPECT_EQ(clock().sleeps().back(), 500);

    IniFile ini(SettingsFile::path());
    EXPECT_EQ(ini.ReadInteger("MainFormQL", "Left", -1), 20);
    EXPECT_EQ(ini.ReadInteger("MainFormQL", "Top", -1), 80);
    // The switch is stored as the state of the NoSound action, so 1 means muted.
    EXPECT_EQ(ini.ReadString("SHOW", "Wav", ""), "1");
    EXPECT_EQ(ini.ReadString("SHOW", "Datage", ""), "3");
    EXPECT_EQ(ini.ReadString("CHOIX BANQUE", "Compte", ""), "2");
    // The cheque number is compared as text: read as an integer, 0001234 would lose its leading
    // zeros and the difference would go unnoticed.
    EXPECT_EQ(ini.ReadString("CHOIX BANQUE", "NumChqEnCours", ""), "0001234");
    EXPECT_EQ(ini.ReadString("CHOIX BANQUE", "NumCptEnCours", ""), "12345678901");
    // The colour is stored in decimal: 0x00FF00 is written as 65280. Frame was not touched by this
    // test and is written all the same, as 16777215, which is 0xFFFFFF.
    EXPECT_EQ(ini.ReadString("SHOW", "Back", ""), QString::number(0x00FF00));
    EXPECT_EQ(ini.ReadString("SHOW", "Frame", ""), "16777215");
    EXPECT_EQ(ini.ReadString("SHOW", "NbrChqPrint", ""), "7");
    EXPECT_EQ(ini.ReadString("PRINT", "PrinterIndex", ""), "0");
    EXPECT_EQ(ini.ReadString("PRINT", "PrinterName", ""), "PDF");
    EXPECT_EQ(ini.ReadString("SHOW", "VerifMaJ", ""), "0");

    // No show() follows, so everything checked below, the window position included, must be
    // restored by create() itself.
    ASSERT_TRUE(create());
    EXPECT_TRUE(w()->ctl<QAction>("NoSound")->isChecked());
    EXPECT_TRUE(w()->ctl<QAction>("DatageTirets")->isChecked());
    EXPECT_FALSE(w()->ctl<QAction>("DatageDefaut")->isChecked());
    EXPECT_TRUE(w()->ctl<QRadioButton>("RbRBCpt2")->isChecked());
    EXPECT_EQ(w()->ctl<ColorPanel>("RbPanelFaceCheque")->color(), 0x00FF00);
    // Only RbPanelFaceCheque was given this colour before the close; the load has to pass the one
    // stored value on to both panels.
    EXPECT_EQ(w()->ctl<ColorPanel>("PanelHintRB")->color(), 0x00FF00);
    EXPECT_EQ(w()->printedChequeCount(), 7);
    EXPECT_EQ(w()->ctl<QLabel>("lblNbrChqPrint")->text(), "7");
    EXPECT_EQ(w()->pos(), QPoint(20, 80));
}

TEST_F(StartupTest, ChoiceValuesOutsideTheirGroupKeepTheDesignedCheck)
{
    // Datage=9 and Compte=12 name no member of their groups. The load must leave the designed
    // choice checked, not clear the group, and the close then replaces both values with 1, the
    // number of that choice.
    giveSettings("[PRINT]\r\nMigr4To5=1\r\n[PATH]\r\nX=1\r\n[SHOW]\r\nDatage=9\r\n[CHOIX BANQUE]\r\nCompte=12\r\n");
    ASSERT_TRUE(create());
    EXPECT_TRUE(w()->ctl<QAction>("DatageDefaut")->isChecked());
    EXPECT_TRUE(w()->ctl<QRadioButton>("RbRBCpt1")->isChecked());
    show();
    close();
    IniFile ini(SettingsFile::path());
    EXPECT_EQ(ini.ReadString("SHOW", "Datage", ""), "1");
    EXPECT_EQ(ini.ReadString("CHOIX BANQUE", "Compte", ""), "1");
}

TEST_F(StartupTest, UpdateCheckAndTipArmOnlyFromTheirKeys)
{
    giveSettings("[SHOW]\r\nVerifMaJ=1\r\nTipOfDay_Show=1\r\n");
    ASSERT_TRUE(create());
    // Both flags are raised by create() and used up by show(). The first test of this file covers
    // the other side: without the keys they stay 0.
    EXPECT_EQ(w()->UpdateCheckPending, 1);
    EXPECT_EQ(w()->TipPending, 1);
    EXPECT_TRUE(w()->ctl<QObject>("cbCheckMaJ")->property("checked").toBool());
    show();
    EXPECT_EQ(w()->UpdateCheckPending, 0);
    EXPECT_EQ(w()->TipPending, 0);
}

TEST_F(StartupTest, ARememberedPrinterThatIsGoneGivesWayToTheDefaultOnce)
{
    // The stored printer, index 3 named Bureau, is not in the test's list, where index 0 is PDF.
    // The start must fall back to index 0, and the close must store the new name so that the next
    // start has nothing to report.
    giveSettings("[PRINT]\r\nMigr4To5=1\r\nPrinterIndex=3\r\nPrinterName=Bureau\r\n[PATH]\r\nX=1\r\n");
    prompter().expectMessage("n'est plus disponible", B::Ok);
    ASSERT_TRUE(create());
    show();
    // An extra paint and a pass through pending events give the message a chance to come up again;
    // only one answer is scripted for it.
    w()->repaint();
    settle();
    EXPECT_EQ(w()->PrinterIndexText, "0");
    EXPECT_EQ(Printers::currentIndex(), 0);
    EXPECT_EQ(w()->ctl<QLabel>("lblPrinteusePapier")->text(), "0");
    close();
    IniFile ini(SettingsFile::path());
    EXPECT_EQ(ini.ReadString("PRINT", "PrinterName", ""), "PDF");
}

TEST_F(StartupTest, APositionOffEveryScreenComesBackOnScreen)
{
    // The two coordinates miss in different directions, far left and far below, so each axis has
    // to be corrected.
    giveSettings("[MainFormQL]\r\nLeft=-5000\r\nTop=9000\r\n");
    ASSERT_TRUE(create());
    show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // contains() asks for the whole rectangle, and frameGeometry() includes the title bar and
    // borders. A window with just a corner on screen would not pass.
    EXPECT_TRUE(screen.contains(w()->frameGeometry())) << w()->frameGeometry().x() << "," << w()->frameGeometry().y();
}

TEST(SettingsRowsTable, SplashStepsRunFrom3To100InOrder)
{
    std::vector<int> values;
    // Splash rows sit in the same table as the settings and mark progress between them. Sorting
    // allows equal neighbours, so two steps may share a value, but the bar must never move back.
    for (const SettingsRow &r : SettingsRows::table())
        if (r.carrier == Carrier::Splash)
            values.push_back(r.splashValue);
    ASSERT_EQ(values.size(), 71u);
    EXPECT_EQ(values.front(), 3);
    EXPECT_EQ(values.back(), 100);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}

// The layouts load format after format, each followed by its splash step; CESU's comes after the
// display names. The save takes them in the same order.
TEST(SettingsRowsTable, LayoutsLoadAndSaveFormatByFormatEachWithItsSplashStep)
{
    const QStringList prefixes = {"BP",  "BK",   "SD",  "CEE", "BNP", "CCF", "CA",   "CA_",   "CA3L",
                                  "LCL", "LCL_", "CM",  "CX",  "LB",  "NS",  "SoGe", "SoGe_", "CIC",
                                  "Ax",  "Fo",   "CCo", "CMa", "CNo", "LBP", "BRA"};
    // Paired by index with prefixes, 25 entries in each, and the loop below runs on the size of
    // prefixes alone: a format added to one list must be added to the other at the same place. The
    // shown names are not always the key prefixes: BK goes with K, CCF with HSBC.
    const std::pair<int, const char *> splashes[] = {
        {3, "BP"},   {4, "K"},     {5, "SD"},     {6, "CEE"},   {8, "BNP"}, {10, "HSBC"}, {12, "CA"},
        {14, "CA_"}, {16, "CA3L"}, {18, "LCL"},   {20, "LCL_"}, {22, "CM"}, {24, "CX"},   {26, "LB"},
        {28, "NS"},  {30, "SoGe"}, {32, "SoGe_"}, {34, "CIC"},  {36, "Ax"}, {38, "Fo"},   {40, "CCo"},
        {42, "CMa"}, {44, "CNo"},  {46, "LBP"},   {50, "BRA"}};
    auto splash = [](int value, const char *name) {
        // A splash row carries its whole message in its key. For the first pair this gives "3
        // Chargement paramètres ReadString(BP ... )", the same form as the step built from a table
        // row below.
        return QStringLiteral("%1 Chargement paramètres ReadString(%2 ... )").arg(value).arg(QLatin1String(name));
    };
    QStringList expected;
    for (int k = 0; k < prefixes.size(); ++k)
        expected << prefixes[k] << splash(splashes[k].first, splashes[k].second);
    expected << QStringLiteral("NOMS BANQUES") << QStringLiteral("CESU") << splash(54, "CESU");

    // The load, up to the splash step after CESU's layout.
    QStringList loaded;
    // Cuts only the digits at the end: LBP16 gives LBP, while the 3 inside CA3L stays because a
    // letter follows it.
    auto prefixOf = [](QString key) {
        while (!key.isEmpty() && key.back().isDigit())
            key.chop(1);
        return key;
    };
    for (const SettingsRow &r : SettingsRows::table()) {
        // Stays empty for rows of other sections, which are then passed over and may lie between
        // the steps without breaking the comparison.
        QString step;
        if (r.section == QLatin1String("BANQUES"))
            step = prefixOf(r.key);
        else if (r.section == QLatin1String("NOMS BANQUES"))
            step = r.section;
        else if (r.carrier == Carrier::Splash)
            step = QString::number(r.splashValue) + QLatin1Char(' ') + r.key;
        // A run of rows with the same prefix counts as one step. If a format's rows were split by
        // another format or by a splash step, its prefix would be listed twice and the lists would
        // differ.
        if (!step.isEmpty() && (loaded.isEmpty() || loaded.back() != step))
            loaded << step;
        // Stops after the step has been added, so the splash with value 54 is the last entry of
        // loaded, as it is of expected.
        if (r.carrier == Carrier::Splash && r.splashValue == 54)
            break;
    }
    EXPECT_EQ(loaded, expected);

    // Pointers to the rows are kept after the loop, so table() must hand out a lasting table and
    // not a temporary copy.
    std::vector<const SettingsRow *> saved;
    for (const SettingsRow &r : SettingsRows::table())
        if (r.section == QLatin1String("BANQUES") && r.saveOrder >= 0)
            saved.push_back(&r);
    // The save order is a number in the row, separate from the row's place in the table; rows with
    // a negative one are left out above. The stable sort keeps the table order between rows with
    // equal numbers.
    std::stable_sort(saved.begin(), saved.end(),
                     [](const SettingsRow *a, const SettingsRow *b) { return a->saveOrder < b->saveOrder; });
    QStringList savedPrefixes;
    for (const SettingsRow *r : saved)
        if (savedPrefixes.isEmpty() || savedPrefixes.back() != prefixOf(r->key))
            savedPrefixes << prefixOf(r->key);
    EXPECT_EQ(savedPrefixes, prefixes + QStringList{"CESU"});
}

TEST(SettingsRowsTable, EveryKeyIsLoadedAndSavedByOneRowOnly)
{
    QSet<QString> loaded;
    for (const SettingsRow &r : SettingsRows::table()) {
        if (r.carrier == Carrier::Splash || r.key.isEmpty())
            continue;
        // Upper case makes two spellings such as Wav and WAV count as the same key, and the slash
        // keeps the section and the key apart. Splash rows are skipped since their key is a
        // message.
        const QString id = r.section.toUpper() + '/' + r.key.toUpper();
        EXPECT_FALSE(loaded.contains(id)) << id.toStdString();
        loaded.insert(id);
    }
}

TEST(SettingsRowsTable, EveryLayoutKeyHasItsRow)
{
    int banques = 0;
    // Each comparison adds 0 or 1. A layout key added to or taken from the table changes this
    // total, so the expected number must follow.
    for (const SettingsRow &r : SettingsRows::table())
        banques += r.section == QLatin1String("BANQUES");
    EXPECT_EQ(banques, 393);
}

TEST_F(StartupTest, F1OpensTheFaqFromAnyControlAndEscWithoutAJobDoesNothing)
{
    // Must exist before the key press: the address that F1 opens is read back from this recorder.
    // The page name is appended to the Site value, which already ends with a slash.
    RecordingShell shell;
    giveSettings(formatChosen() + "[WEB]\r\nSite=http://127.0.0.1:9/\r\n");
    ASSERT_TRUE(create());
    show();
    QWidget *payee = w()->ctl<QWidget>("EditBeneficiaire");
    payee->setFocus();
    QTest::keyClick(payee, Qt::Key_F1);
    ASSERT_EQ(shell.opened().size(), 1);
    EXPECT_EQ(shell.opened()[0].toString(), QStringLiteral("http://127.0.0.1:9/faq_ql.html"));
    QTest::keyClick(payee, Qt::Key_Escape);
    EXPECT_TRUE(prompter().prompts().isEmpty());
}

TEST_F(StartupTest, EveryControlNameIsUnique)
{
    ASSERT_TRUE(create());
    // A lookup by name, such as Qt's findChild(), gives just one of several objects with the same
    // name, so a duplicate could make another test act on the wrong control. Objects without a
    // name are left out.
    QHash<QString, int> seen;
    for (QObject *o : w()->findChildren<QObject *>()) {
        const QString name = o->objectName();
        // Qt names the scroll buttons of every tab bar alike.
        if (!name.isEmpty() && !name.startsWith("qt_") && !name.startsWith("Scroll"))
            ++seen[name];
    }
    QStringList twice;
    for (auto it = seen.cbegin(); it != seen.cend(); ++it)
        if (it.value() > 1)
            twice << it.key();
    EXPECT_TRUE(twice.isEmpty()) << twice.join(", ").toStdString();
}

TEST_F(StartupTest, EveryKindOfStoredValueSurvivesALoadAndASave)
{
    struct Key {
        // stored is what the file holds before the start, saved what it must hold after the close.
        // They differ only for polit_1, where an empty closing formula is replaced by the default
        // sentence.
        const char *section, *key, *stored, *saved;
    };
    const Key keys[] = {
        {"SHOW", "UMonaie", "dollar", "dollar"},  // text
        {"SHOW", "Wav", "1", "1"},                // switch
        {"SHOW", "Back", "255", "255"},           // colour
        {"SHOW", "Datage", "2", "2"},             // one of a group
        {"PRINT", "LaserXmm", "70", "70"},        // number held as text
        {"PRINT", "BtnHidePrint", "1", "1"},      // switch stored inverted
        {"LISTBENEF", "LB1", "Martin", "Martin"}, // list
        {"SOUCHESUP", "SoucheHaute", "1", "1"},   // visibility
        {"BANQUES", "Ax4", "100", "100"},         // layout
        {"NOMS BANQUES", "Axa", "Ma banque", "Ma banque"},
        {"SIGNATURE", "SignAxeX", "80", "80"},
        {"RTF", "polit_1", "", "Veuillez agréer, Madame, Monsieur, mes meilleures salutations."},
        {"SHOW", "AngleTOSize", "3", "3"},
        {"SHOW", "AngleTOColor", "1", "1"},
        {"SHOW", "BigChiffres_Show", "1", "1"},
        {"SHOW", "BigChiffres_TranspAlpha", "99", "99"},
        {"PATH", "Progr1Name", "Calculatrice", "Calculatrice"},
        {"SA", "Path", "/home/u/serie.txt", "/home/u/serie.txt"},
        {"SHOW", "FontDosCustom", "1", "1"},
    };
    // In batch mode the writes are gathered and reach the file with save(), which must succeed
    // before create() reads it.
    IniFile given(SettingsFile::path(), IniFile::Mode::Batch);
    given.WriteString("LISTBENEF", "LB0", "Dupont");
    for (const Key &k : keys)
        given.WriteString(k.section, k.key, QString::fromUtf8(k.stored));
    ASSERT_TRUE(given.save());

    ASSERT_TRUE(create());
    show();
    close();
    IniFile saved(SettingsFile::path());
    // The fallback text sets a key that was not written apart from one written empty.
    for (const Key &k : keys)
        EXPECT_EQ(saved.ReadString(k.section, k.key, "<missing>"), QString::fromUtf8(k.saved))
            << k.section << " " << k.key;
    EXPECT_EQ(saved.ReadString("LISTBENEF", "LB0", ""), "Dupont");
}

TEST_F(StartupTest, SmallTextsShowAsGiven)
{
    // No settings are given, so no cheque format is chosen and the prompt examined below opens
    // with show().
    ASSERT_TRUE(create());
    show();
    EXPECT_EQ(w()->ctl<QWidget>("btnOrientPrint")->toolTip(),
              QStringLiteral("Orientation d'impression       Ctrl + O"));
    EXPECT_TRUE(w()->ctl<QWidget>("lblPrinteuseVirtuelle")->isHidden()) << "a hidden store of the test printer";
    // The no-format prompt, open at the first paint: its notice fits its label.
    TBanqueParDefaut *prompt = w()->findChild<TBanqueParDefaut *>();
    ASSERT_NE(prompt, nullptr);
    auto *info = prompt->findChild<QLabel *>("LabelInfo");
    EXPECT_EQ(info->text(), QStringLiteral("Votre choix de format de chèques est validé"));
    // sizeHint() is the width the text needs in the current font; a label narrower than that would
    // cut the sentence. The two checks after it keep the label within its parent.
    EXPECT_LE(info->sizeHint().width(), info->width());
    EXPECT_GE(info->x(), 0);
    EXPECT_LE(info->geometry().right(), info->parentWidget()->width());
}
