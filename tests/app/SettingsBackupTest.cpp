/*
 * Drives the settings menu of a running main window: numbered backups, copies to the desktop and
 * the restore dialog, each judged by the bytes left on disk. The fixture starts the program on
 * known settings before each test. Questions are queued on the scripted prompter and dialog
 * actions on a ModalDriver before the menu entry is triggered, because the trigger does not return
 * until the modal dialog has closed. Restores are followed through to the program's end and
 * restart, which EndCounter and RecordingShell record instead of letting them happen.
 */
#include "app/InstanceLock.h"
#include "app/TMainFormQL.h"
#include "app/TRestauration.h"
#include "platform/FileFaults.h"
#include "platform/IniFile.h"
#include "platform/SingleInstance.h"
#include "platform/TransientNotice.h"
#include "support/EndCounter.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/RecordingShell.h"
#include "support/TypedText.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

using B = Prompter::Button;

class SettingsBackupTest : public MainWindowFixture
{
protected:
    // The settings must be on disk before create(), since the window starts from them. A failed
    // ASSERT here stops the fixture before show().
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        giveSettings(formatChosen() + kSettings);
        ASSERT_TRUE(create());
        show();
    }
    // With no name it gives the desktop folder itself, ending in a slash, which is how the tests
    // remove it or make it read-only.
    QString desktop(const QString &name = {}) const { return home() + QStringLiteral("/Desktop/") + name; }
    // Takes a full path, where readFile takes one relative to the program's folder. A file that is
    // missing or cannot be opened reads as empty, so compare the result with non-empty bytes.
    static QByteArray fileBytes(const QString &p)
    {
        QFile f(p);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Drags the named file of the restore list onto the yellow zone, as the mouse does.
    static void dragToZone(TRestauration *d, const QString &name, const QMimeData *data = nullptr)
    {
        // With data left null, the drag carries what the dialog itself makes for the clicked file;
        // a caller's own data stands for a drag from elsewhere. The ASSERT below leaves only this
        // helper, so a name that is not listed sends no event and the calling test goes on.
        auto *list = d->findChild<QListWidget *>(QStringLiteral("ShellListView1"));
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        // The click comes before dragData() so that the dragged file is the current one of the
        // list.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
        // The dialog's drag data belongs to this helper and must live until the drop has been
        // handled. Data given by the caller stays the caller's.
        std::unique_ptr<QMimeData> own(data ? nullptr : d->dragData());
        const QMimeData *mime = data ? data : own.get();
        // An item view receives drag and drop on its viewport, so the events go there and the
        // position is in viewport coordinates.
        QWidget *zone = d->findChild<QListWidget *>(QStringLiteral("ListBox1"))->viewport();
        const QPoint at(10, 5);
        // Enter, move and drop follow the order of a real drag. Qt passes the move and the drop on
        // only to a widget that accepted the enter, so a refused drag never reaches the drop
        // handler.
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(zone, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(zone, &move);
        QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(zone, &drop);
    }
    // The backup dragged into the zone and restored with its button, its question answered Yes;
    // gives how many times the program was ended for its restart.
    int restoreThroughDialog(const QString &backup)
    {
        // Must exist before the button is clicked, as it counts the ends that happen during its
        // own life.
        EndCounter ended;
        prompter().expectMessage(QStringLiteral("Vous venez de choisir le fichier nommé \"%1\"").arg(backup), B::Yes);
        ModalDriver act;
        act.thenOn<TRestauration>([&](TRestauration *d) {
            dragToZone(d, backup);
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnRestaur")), Qt::LeftButton);
            // Under test the process does not really end, so the dialog has to be closed by hand
            // or trigger() would never return.
            d->reject();
        });
        trigger("Restaurationdesparamtresderglages1");
        // Without this check a dialog that never opened would look like a restore that ended
        // nothing.
        EXPECT_EQ(act.ran(), 1);
        return ended.ends();
    }
    // The zone shows the full path of the dropped backup, not its bare name; an empty zone gives
    // an empty string.
    static QString zoneText(TRestauration *d)
    {
        auto *zone = d->findChild<QListWidget *>(QStringLiteral("ListBox1"));
        return zone->count() ? zone->item(0)->text() : QString();
    }

    static inline const QByteArray kSettings = "[SHOW]\r\nBack=255\r\n[PATH]\r\nProgr1Name=\r\n[PASSING]\r\nV6=1\r\n";
};

// Numbers 1 and 3 are taken, so the first backup must fill the gap at 2 rather than go on to 4.
// Once 1 is deleted, the next backup takes 1 although 2 and 3 exist.
TEST_F(SettingsBackupTest, BackupTakesTheFirstFreeNumberAndCopiesTheFileByteForByte)
{
    writeFile("Param/Quilpar1.bak", "one");
    writeFile("Param/Quilpar3.bak", "three");
    prompter().expectMessage(QStringLiteral("\"Quilpar2.bak\""), B::Yes);
    trigger("Sauv_Restaur");
    // The settings file as the closing save made it just before.
    const QByteArray before = settingsBytes();
    EXPECT_EQ(readFile("Param/Quilpar2.bak"), before);
    EXPECT_EQ(readFile("Param/Quilpar1.bak"), "one");
    EXPECT_EQ(readFile("Param/Quilpar3.bak"), "three");
    EXPECT_TRUE(cues().contains("Ring10.wav"));
    // An ASSERT, because the lines below index the first prompt and would read past the end of an
    // empty list.
    ASSERT_EQ(prompter().prompts().size(), 1);
    EXPECT_EQ(prompter().prompts()[0].caption, QStringLiteral("Sauvegarde non exclusive..."));
    EXPECT_EQ(prompter().prompts()[0].defaultButton, B::Yes);
    EXPECT_EQ(clock().sleepCount(), 401) << "the confirmation stays about four seconds";

    // A backup deleted by hand frees its number.
    QFile::remove(path("Param/Quilpar1.bak"));
    prompter().expectMessage(QStringLiteral("\"Quilpar1.bak\""), B::Yes);
    trigger("Sauv_Restaur");
    EXPECT_EQ(readFile("Param/Quilpar1.bak"), before);
}

// The two halves share one set of counters: after No there must be no file and no timed
// confirmation, and after Yes in a read-only folder an error must follow the question.
TEST_F(SettingsBackupTest, BackupAnsweredNoCreatesNothingAndAFailedCopyIsTold)
{
    prompter().expectMessage(QStringLiteral("Quilpar1.bak"), B::No);
    trigger("Sauv_Restaur");
    EXPECT_FALSE(QFileInfo::exists(path("Param/Quilpar1.bak")));
    EXPECT_EQ(clock().sleepCount(), 0);

    FileFaults::setReadOnly(path("Param"));
    prompter().expectMessage(QStringLiteral("Quilpar1.bak"), B::Yes);
    prompter().expectMessage(QStringLiteral("n'a pas pu être créé"), B::Ok);
    trigger("Sauv_Restaur");
    EXPECT_FALSE(QFileInfo::exists(path("Param/Quilpar1.bak")));
    EXPECT_EQ(prompter().prompts().last().icon, Prompter::Icon::Error);
    // The cues are kept from the start of the test, so this covers the backup answered No as well.
    EXPECT_FALSE(cues().contains("Ring10.wav")) << "no success cue for a failure";
}

TEST_F(SettingsBackupTest, DesktopCopyAsksBeforeReplacingAndItsNoticeEndsAtOk)
{
    // No desktop folder yet: it is made.
    QDir(desktop()).removeRecursively();
    // The hook runs at each sleep of the notice, with an index counted from 0. Clicking OK at
    // index 3 allows four sleeps of 20 ms, hence the 80 ms expected below; a longer total would
    // mean the notice went on waiting after OK.
    clock().onSleep = [](int index) {
        if (index != 3)
            return;
        // The notice is a top-level window of its own, so it is looked for by object name among
        // all the windows of the application.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String(TransientNotice::kObjectName) && top->isVisible())
                if (auto *ok = top->findChild<QPushButton *>(QStringLiteral("OK")))
                    QTest::mouseClick(ok, Qt::LeftButton);
    };
    trigger("ppmSaveDirectINI");
    EXPECT_EQ(fileBytes(desktop("Quilpar.ini")), settingsBytes());
    EXPECT_EQ(clock().totalMs(), 4 * 20) << "OK ended the wait at once";
    // The hook is removed so that the later notice is not clicked away.
    clock().onSleep = {};

    QFile f(desktop("Quilpar.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Content the program would not write, so that a replaced file can be told from one left
    // alone.
    f.write("mine");
    f.close();
    prompter().expectMessage(QStringLiteral("Souhaitez-vous actualiser le fichier INI"), B::No);
    // The sleep count runs on from the first copy, so the check after No compares with this value
    // and not with 0.
    const int sleeps = clock().sleepCount();
    trigger("ppmSaveDirectINI");
    EXPECT_EQ(fileBytes(desktop("Quilpar.ini")), "mine");
    EXPECT_EQ(clock().sleepCount(), sleeps) << "no notice after No";

    prompter().expectMessage(QStringLiteral("Souhaitez-vous actualiser le fichier INI"), B::Yes);
    trigger("ppmSaveDirectINI");
    EXPECT_EQ(fileBytes(desktop("Quilpar.ini")), settingsBytes());
}

TEST_F(SettingsBackupTest, DesktopCopiesReportAMissingDesktopAndAFailedWrite)
{
    // The desktop would now be /Desktop. Unlike a missing desktop folder in the user's home, which
    // is created, this one must be reported and nothing made at the root.
    qputenv("HOME", "/");
    prompter().expectMessage(QStringLiteral("bureau est introuvable"), B::Ok);
    trigger("ppmSaveDirectINI");
    prompter().expectMessage(QStringLiteral("bureau est introuvable"), B::Ok);
    trigger("CopyFolderPersoToDesktop");
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/Quilpar.ini")));
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/Desktop")));
    // The environment belongs to the whole process: left at "/", it would mislead the rest of this
    // test.
    qputenv("HOME", QFile::encodeName(home()));

    FileFaults::setReadOnly(desktop());
    prompter().expectMessage(QStringLiteral("n'a pas pu être déposé sur votre bureau"), B::Ok);
    trigger("ppmSaveDirectINI");
    EXPECT_EQ(clock().sleepCount(), 0) << "no confirmation of a copy that failed";
    prompter().expectMessage(QStringLiteral("Le dossier Quillane n'a pas été copié !"), B::Ok);
    trigger("CopyFolderPersoToDesktop");
}

TEST_F(SettingsBackupTest, FolderCopyMakesTheFolderOrAsksWithNoAsDefault)
{
    writeFile("Param/J_AXA-Banque1.txt", "journal");
    // A file in a subfolder shows that the copy goes down into the folders of Param.
    writeFile("Param/Images/logo.png", "png");
    trigger("CopyFolderPersoToDesktop");
    EXPECT_EQ(prompter().prompts().size(), 0) << "no question and no message";
    EXPECT_EQ(fileBytes(desktop("Quillane/Quilpar.ini")), settingsBytes());
    EXPECT_EQ(fileBytes(desktop("Quillane/J_AXA-Banque1.txt")), "journal");
    EXPECT_EQ(fileBytes(desktop("Quillane/Images/logo.png")), "png");

    // The source changes before the second copy, so the bytes on the desktop tell whether the
    // folder was replaced: "journal" after No, "journal 2" after Yes.
    writeFile("Param/J_AXA-Banque1.txt", "journal 2");
    prompter().expectMessage(QStringLiteral("DÉSIREZ-VOUS TOUT DE MÊME ÉCRASER CE DOSSIER ?"), B::No);
    trigger("CopyFolderPersoToDesktop");
    EXPECT_EQ(prompter().prompts().last().defaultButton, B::No);
    EXPECT_EQ(fileBytes(desktop("Quillane/J_AXA-Banque1.txt")), "journal");

    prompter().expectMessage(QStringLiteral("DÉSIREZ-VOUS TOUT DE MÊME ÉCRASER CE DOSSIER ?"), B::Yes);
    trigger("CopyFolderPersoToDesktop");
    EXPECT_EQ(fileBytes(desktop("Quillane/J_AXA-Banque1.txt")), "journal 2");
}

TEST_F(SettingsBackupTest, RestoreReplacesTheSettingsByTheDroppedBackupAndStartsAgainOnce)
{
    const QByteArray backup = "[SHOW]\r\nBack=65280\r\n[PRINT]\r\nMigr4To5=1\r\n";
    writeFile("Param/Quilpar2.bak", backup);
    writeFile("Param/QUILPAR9.BAK", "upper case");
    writeFile("Param/notes.txt", "not listed");
    // Sets up the check at the end: the lock is held now, so acquiring it after the restore proves
    // that the restore released it.
    ASSERT_FALSE(InstanceLock::CheckSingleInstance()) << "this run holds the lock";
    RecordingShell shell;
    EndCounter ended;
    // The tip window of this run writes its key into the restored file as the program ends.
    trigger("ppmAstuceDuJour");

    prompter().expectMessage(QStringLiteral("Vous venez de choisir le fichier nommé \"Quilpar2.bak\""), B::Yes);
    ModalDriver act;
    act.thenOn<TRestauration>([&](TRestauration *d) {
        auto *list = d->findChild<QListWidget *>(QStringLiteral("ShellListView1"));
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        // The extension is matched whatever its case, and notes.txt is left out. The order ignores
        // case too: by character code "QUILPAR9.BAK" would come first, as "U" sorts before "u".
        EXPECT_EQ(shown, QStringList({"Quilpar2.bak", "QUILPAR9.BAK"}));
        EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("lblIndicFichRestaur"))->text(),
                  QStringLiteral("Aucun fichier en cours de restauration."));
        auto *button = d->findChild<QPushButton *>(QStringLiteral("btnRestaur"));
        EXPECT_FALSE(button->isEnabled());

        // A drag from anywhere else is refused; dropping a second file replaces the first.
        QMimeData foreign;
        // The foreign drag names a valid backup by its right path, so its refusal cannot be put
        // down to the file.
        foreign.setText(path("Param/Quilpar2.bak"));
        dragToZone(d, "Quilpar2.bak", &foreign);
        EXPECT_EQ(zoneText(d), QString());
        EXPECT_FALSE(button->isEnabled());
        dragToZone(d, "QUILPAR9.BAK");
        dragToZone(d, "Quilpar2.bak");
        EXPECT_EQ(zoneText(d), path("Param/Quilpar2.bak"));
        QTest::mouseClick(button, Qt::LeftButton);
        // The ending program takes the dialog with it.
        d->reject();
    });
    trigger("Restaurationdesparamtresderglages1");
    ASSERT_EQ(act.ran(), 1);

    // The backup's own bytes plus two keys at the end of [SHOW]: BakIni, naming the restored
    // backup, then TipOfDay_Show from the tip window. [PRINT] follows unchanged.
    const QByteArray restored =
        "[SHOW]\r\nBack=65280\r\nBakIni=Quilpar2.bak\r\nTipOfDay_Show=1\r\n[PRINT]\r\nMigr4To5=1\r\n";
    EXPECT_EQ(settingsBytes(), restored);
    EXPECT_EQ(readFile("Param/Quilpar2.bak"), backup);
    // The working copy used during the restore must be gone once it has succeeded.
    EXPECT_FALSE(QFileInfo::exists(path("Param/QuilparCopie.bak")));
    EXPECT_EQ(ended.ends(), 1);
    ASSERT_EQ(shell.started().size(), 1);
    EXPECT_EQ(shell.started()[0].program, QCoreApplication::applicationFilePath());
    EXPECT_TRUE(QFileInfo(shell.started()[0].program).isAbsolute());
    SingleInstance next;
    EXPECT_TRUE(next.acquire()) << "the new instance is not refused";

    // A normal close saves the settings of the session, which here would overwrite what was just
    // restored.
    close();
    EXPECT_EQ(settingsBytes(), restored) << "the ending run does not save over the restored file";
}

TEST_F(SettingsBackupTest, ARestoreThatCannotStartLeavesTheSettingsWhole)
{
    writeFile("Param/Quilpar1.bak", "[SHOW]\r\nBack=1\r\n");
    RecordingShell shell;
    EndCounter ended;
    const QByteArray before = settingsBytes();

    ModalDriver act;
    act.thenOn<TRestauration>([&](TRestauration *d) {
        // The last step refused: the settings file stays as it was and the marked copy waits in Param.
        dragToZone(d, "Quilpar1.bak");
        // Made read-only only after the drop, so the first steps succeed and the failure falls on
        // the replacement of the settings file, step 3 of 3.
        FileFaults::setReadOnly(path("Param/Quilpar.ini"));
        prompter().expectMessage(QStringLiteral("\"Quilpar1.bak\""), B::Yes);
        prompter().expectMessage(QStringLiteral("Échec sur opération 3/3"), B::Ok);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnRestaur")), Qt::LeftButton);
        EXPECT_TRUE(d->isVisible()) << "the dialog stays open";
        d->reject();
    });
    trigger("Restaurationdesparamtresderglages1");
    ASSERT_EQ(act.ran(), 1);
    EXPECT_EQ(settingsBytes(), before);
    // The BakIni mark goes into the working copy and never into the backup, which the next line
    // finds unchanged.
    EXPECT_EQ(readFile("Param/QuilparCopie.bak"), "[SHOW]\r\nBack=1\r\nBakIni=Quilpar1.bak\r\n");
    EXPECT_EQ(readFile("Param/Quilpar1.bak"), "[SHOW]\r\nBack=1\r\n");
    EXPECT_EQ(ended.ends(), 0);
    EXPECT_TRUE(shell.started().isEmpty());
}

TEST_F(SettingsBackupTest, TheRestoreDialogShowsTheLastRestoredFile)
{
    // Written to the file behind the running window: the dialog must read the name from disk when
    // it opens.
    IniFile(path("Param/Quilpar.ini")).WriteString("SHOW", "BakIni", "Quilpar7.bak");
    ModalDriver act;
    act.thenOn<TRestauration>([&](TRestauration *d) {
        EXPECT_EQ(
            d->findChild<QLabel *>(QStringLiteral("lblIndicFichRestaur"))->text(),
            QStringLiteral("Le fichier Quilpar7.bak est restauré dans le fichier Quilpar.ini en cours de lecture"));
        EXPECT_FALSE(d->findChild<QWidget *>(QStringLiteral("shLed"))->isHidden());
        QWidget *focus = QApplication::focusWidget();
        // The key goes to the focused widget inside the dialog, as from a keyboard, or to the
        // dialog itself if the focus is elsewhere.
        QTest::keyClick(focus && d->isAncestorOf(focus) ? focus : d, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible()) << "Esc closes the dialog";
    });
    trigger("Restaurationdesparamtresderglages1");
    ASSERT_EQ(act.ran(), 1);
}

TEST_F(SettingsBackupTest, ABackupRestoredLaterComesBackByteForByte)
{
    prompter().expectMessage(QStringLiteral("\"Quilpar1.bak\""), B::Yes);
    trigger("Sauv_Restaur");
    // Read after the backup, since the backup first saves the session and so may change the file.
    const QByteArray saved = settingsBytes();
    ASSERT_EQ(readFile("Param/Quilpar1.bak"), saved);

    // The settings change after the backup; the restore brings the backup's bytes back.
    IniFile(path("Param/Quilpar.ini")).WriteString("SHOW", "Back", "65280");
    // Makes sure the settings really differ, or the restore would have nothing to prove.
    ASSERT_NE(settingsBytes(), saved);
    RecordingShell shell;
    ASSERT_EQ(restoreThroughDialog(QStringLiteral("Quilpar1.bak")), 1);

    QByteArray restored = settingsBytes();
    EXPECT_EQ(IniFile(path("Param/Quilpar.ini")).ReadString("SHOW", "BakIni", QString()),
              QStringLiteral("Quilpar1.bak"));
    // The line ends on both sides make this match a whole line, found exactly once. That line is
    // then cut out, and the rest must equal the backup.
    EXPECT_EQ(restored.count("\r\nBakIni=Quilpar1.bak\r\n"), 1);
    restored.replace("BakIni=Quilpar1.bak\r\n", "");
    EXPECT_EQ(restored, saved) << "all but the name of the restored backup";
    EXPECT_EQ(readFile("Param/Quilpar1.bak"), saved);
    close();
    EXPECT_EQ(settingsBytes().count("\r\nBakIni=Quilpar1.bak\r\n"), 1) << "no closing save over it";
}

TEST_F(SettingsBackupTest, ABackupWithoutShowIsRestoredUnchanged)
{
    // With no [SHOW] section there is no place for the BakIni mark, so the restored file must
    // equal the backup exactly, with no section added.
    const QByteArray backup = "[PRINT]\r\nMigr4To5=1\r\n[PATH]\r\nProgr1Name=\r\n";
    writeFile("Param/Quilpar5.bak", backup);
    RecordingShell shell;
    EXPECT_EQ(restoreThroughDialog(QStringLiteral("Quilpar5.bak")), 1);
    EXPECT_EQ(settingsBytes(), backup);
    EXPECT_FALSE(QFileInfo::exists(path("Param/QuilparCopie.bak")));
}

TEST_F(SettingsBackupTest, ARenameOntoAnotherBackupIsRefusedAndTheSessionGoesOn)
{
    writeFile("Param/Quilpar1.bak", "un");
    writeFile("Param/Quilpar3.bak", "trois");
    // The real error box, whose own loop runs whatever is queued while it waits for OK.
    Prompter *const scripted = Prompter::instance();
    // With no scripted instance the program opens real message boxes. The scripted one is put back
    // before the ASSERT that follows the dialog; an ASSERT failing inside the lambda leaves only
    // the lambda, so that line is still reached.
    Prompter::setInstance(nullptr);
    QString told;
    ModalDriver act;
    act.thenOn<TRestauration>([&](TRestauration *d) {
        d->activateWindow();
        // Lets the activation take effect, as the focus checks and F2 below depend on an active
        // window.
        QApplication::processEvents();
        auto *list = d->findChild<QListWidget *>(QStringLiteral("ShellListView1"));
        const auto found = list->findItems(QStringLiteral("Quilpar1.bak"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
        ASSERT_EQ(QApplication::focusWidget(), list);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        auto *editor = list->viewport()->findChild<QLineEdit *>();
        ASSERT_TRUE(editor && editor->isVisible()) << "F2 opens the name for editing";
        // Selects the whole name, extension included, so that the typed text replaces it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        typeText(editor, QStringLiteral("Quilpar3.bak"));
        // Prepared before Return is pressed, because the error box may open while that key is
        // still being handled.
        ModalDriver ok;
        ok.thenOn<QMessageBox>([&](QMessageBox *box) {
            told = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::keyClick(editor, Qt::Key_Return);
        // The box may come from a queued event after the key press has returned, so the test runs
        // the event loop until it has been answered.
        QTRY_VERIFY(ok.ran() == 1);
        QStringList shown;
        for (int i = 0; i < list->count(); ++i)
            shown << list->item(i)->text();
        // The refused name must not stay in the list: both files are shown as they are on disk.
        EXPECT_EQ(shown, QStringList({"Quilpar1.bak", "Quilpar3.bak"}));
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && d->isAncestorOf(focus) ? focus : d, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible()) << "Esc closes the dialog";
    });
    trigger("Restaurationdesparamtresderglages1");
    Prompter::setInstance(scripted);
    ASSERT_EQ(act.ran(), 1);
    EXPECT_EQ(told, QStringLiteral("Le fichier Quilpar1.bak n'a pas pu être renommé en Quilpar3.bak."));
    EXPECT_EQ(readFile("Param/Quilpar1.bak"), "un");
    EXPECT_EQ(readFile("Param/Quilpar3.bak"), "trois");

    close();
    EXPECT_TRUE(IniFile(path("Param/Quilpar.ini")).ValueExists("SHOW", "AngleTOString")) << "the session was saved";
}
