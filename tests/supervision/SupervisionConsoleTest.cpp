/*
 * Drives the Supervision console as a user would, from its toolbar button in the main window, and
 * checks the report, files, notices and opened pages that its queries give. A test writes the
 * settings and creates the window with start(), then passes its steps to withConsole(), which runs
 * them while the dialog is modal. Inside, run() types a query and the report is read back as
 * lines. Answers to message boxes must be queued before the action that raises them, and what the
 * program opens or starts is read from a RecordingShell.
 */
#include "app/TMainFormQL.h"
#include "platform/FileFaults.h"
#include "platform/HttpGet.h"
#include "platform/Printers.h"
#include "platform/TransientNotice.h"
#include "support/EndCounter.h"
#include "support/FormatChoice.h"
#include "support/LoopbackHttpServer.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/PrintPositionChoice.h"
#include "support/RecordingShell.h"
#include "support/ScriptedPrompter.h"
#include "support/TypedText.h"
#include "support/VirtualPrinter.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <functional>

namespace {
using Button = Prompter::Button;

// Holds the steps shared by the tests below. The helpers that look into the console work only
// inside withConsole(), because they go through m_console.
class SupervisionConsoleTest : public MainWindowFixture
{
protected:
    // A format is chosen: the console is opened from a main window the no-format prompt does not cover.
    void start(const QByteArray &settings = QByteArray())
    {
        // The format is appended directly to the test's own text, so that text has to end with its
        // line break. The settings are in place before the window is created.
        giveSettings(settings + formatChosen());
        ASSERT_TRUE(create());
        show();
        // Notices are short-lived, so they are read while the program sleeps on the test clock,
        // which is when they are on screen.
        clock().onSleep = [this](int) { recordNotice(); };
    }

    // Opens the console from its toolbar button and acts in it while it is modal; Esc closes it
    // afterwards unless the act did.
    void withConsole(const std::function<void()> &act)
    {
        // Set by the queued step and checked after the click, to tell a console that never opened
        // from one whose checks all passed.
        bool acted = false;
        ModalDriver driver;
        // Queued before the click below, since the click does not return while the modal dialog is
        // open. The captured references stay valid because this function is still waiting in that
        // click.
        driver.then(QStringLiteral("Supervision"), [this, act, &acted](QDialog *dialog) {
            m_console = dialog;
            act();
            acted = true;
            if (dialog->isVisible())
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        QTest::mouseClick(w()->ctl<QToolButton>(QStringLiteral("btnSupervision")), Qt::LeftButton);
        // Without this check a missing dialog would skip the whole act and the test could pass
        // with nothing tested.
        EXPECT_TRUE(acted);
        // The dialog is closed by now; a null pointer keeps a later test step from reading it as
        // if it were still open.
        m_console = nullptr;
    }

    // Types the query in the field that has the focus, over what it held, then Enter.
    void run(const QString &query)
    {
        // Back to the console after a notice, as the user clicks it.
        for (int i = 0; i < 100 && QApplication::activeWindow() != m_console; ++i) {
            // The loop gives up after 100 turns, so a window that never becomes active ends in a
            // failed check and not in a hang.
            m_console->activateWindow();
            QApplication::processEvents();
        }
        // Taken by focus and not by name, so the caller picks the field with setFocus() before
        // calling run().
        QWidget *field = QApplication::focusWidget();
        ASSERT_TRUE(field);
        // Selects the old text so that the first typed character replaces it. An empty query types
        // no character, hence the explicit Delete.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        if (query.isEmpty())
            QTest::keyClick(field, Qt::Key_Delete);
        else
            typeText(query);
        // The focus is asked for again, so Enter goes wherever the typing has left it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // Finds a child of the open console by object name and type; a name that exists under another
    // type gives null.
    template <typename T> T *part(const char *name) const
    {
        return m_console->findChild<T *>(QString::fromLatin1(name));
    }
    QStringList reportLines() const
    {
        const QString text = part<QTextEdit>("redRequete")->toPlainText();
        // Splitting an empty text would give a list with one empty line, so a cleared report is
        // turned into an empty list here.
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }
    // The lines after the header and its spacer.
    QStringList body() const { return reportLines().mid(6); }
    // The lines after the header alone.
    QStringList afterHeader() const { return reportLines().mid(5); }

    // Runs on each sleep, so the same notice can be met many times; the property set on it makes
    // it count once.
    void recordNotice()
    {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String(TransientNotice::kObjectName) && top->isVisible() &&
                !top->property("seenByTest").toBool()) {
                // Marked on the widget: a later notice can reuse a deleted one's address.
                top->setProperty("seenByTest", true);
                // Title and message are joined by a bar, and the tests compare against this form.
                m_notices.append(top->windowTitle() + QStringLiteral(" | ") +
                                 top->findChild<QLabel *>(QStringLiteral("Message"))->text());
            }
    }

    // Lies under the home folder given by the base class, so the tests can list it and expect
    // exact contents.
    QString desktop() const { return home() + QStringLiteral("/Desktop"); }
    QStringList desktopFiles() const { return QDir(desktop()).entryList(QDir::Files); }

    // Set only while the act of withConsole() runs, null otherwise.
    QDialog *m_console = nullptr;
    // Grows through the whole test; a test that counts notices after several queries clears it
    // first.
    QStringList m_notices;
};

// The rule of 63 equals signs that frames blocks in the reports.
const QString S(63, QLatin1Char('='));
} // namespace

// Runs one query and follows its report from the screen to the saved file, then saves twice more
// to see both answers to the overwrite question.
TEST_F(SupervisionConsoleTest, TheIniReportHasItsHeaderAndIsSavedOnTheDesktopWithoutReplacingSilently)
{
    // Braces and the backslash are control characters in RTF, so this value shows that the saved
    // file escapes them while the screen shows them as they are.
    const QByteArray ini = "[BANQUES]\r\nSG1=12\r\n[WEB]\r\nCle={x}\\y\r\n";
    start(ini);
    withConsole([&] {
        run(QStringLiteral("'ini'"));
        const QStringList lines = reportLines();
        // Lines up to index 6 are read by index or slice below; a shorter report stops here.
        ASSERT_GE(lines.size(), 8);
        EXPECT_EQ(lines[0], QString());
        // Day and month are in French, and é and û are the accented letters found in février,
        // décembre and août.
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8("^[A-Z][a-zéû]+ \\d{1,2} [a-zéû]+ \\d{4} à \\d\\d:\\d\\d$"))
                        .match(lines[1])
                        .hasMatch())
            << lines[1].toStdString();
        EXPECT_EQ(lines[2], QString::fromUtf8("Quillane version Quillane portable version 6.2.0 > Supervision > "
                                              "Requête :"));
        EXPECT_EQ(lines[3], QStringLiteral("ini")) << "quotes are stripped before the query runs";
        // The size is taken from the settings as they stand and not from the text above, because
        // start() has added the chosen format to it.
        EXPECT_EQ(lines.mid(4, 3),
                  (QStringList{QString(), QString(),
                               QStringLiteral("Poids fichier Quilpar.ini : ") +
                                   QString::number(settingsBytes().size()) + QStringLiteral(" octets.")}));
        EXPECT_TRUE(lines.contains(QStringLiteral("Cle={x}\\y")));
        EXPECT_EQ(part<QLabel>("lblRequete")->text(), QStringLiteral("Requête --->ini<---"));
        auto *save = part<QPushButton>("btnSave");
        ASSERT_TRUE(save->isVisible());
        // The count takes in the whole report, header and blank lines included.
        EXPECT_EQ(save->text(), QString::number(lines.size()) + QStringLiteral(" lignes à enregistrer directement sur "
                                                                               "votre bureau"));

        QTest::mouseClick(save, Qt::LeftButton);
        const QStringList saved = desktopFiles();
        ASSERT_EQ(saved.size(), 1);
        // The name is made of the query and the time down to the minute, which is why a second
        // save soon after meets the same name.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Supervision_ini_\\d\\d-\\d\\d-\\d\\d_\\d\\dh\\d\\d\\.rtf$"))
                        .match(saved[0])
                        .hasMatch())
            << saved[0].toStdString();
        // One save gives one notice; the exact count also shows that the query itself gave none.
        ASSERT_EQ(m_notices.size(), 1);
        EXPECT_EQ(m_notices[0], QString::fromUtf8("Supervision de Quillane - Moteur de requêtes | Requête enregistrée "
                                                  "avec succès sur votre bureau.\n\n(Ce fichier se nomme : ") +
                                    saved[0] + QStringLiteral(")"));
        QFile file(desktop() + QLatin1Char('/') + saved[0]);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray rtf = file.readAll();
        file.close();
        EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
        EXPECT_TRUE(rtf.contains("Requ\\'eate :")) << "accents in Windows-1252";
        EXPECT_TRUE(rtf.contains("Cle=\\{x\\}\\\\y"));

        // Saved again within the same minute: the program asks, and No keeps the file.
        QFile::resize(file.fileName(), 3);
        // The file has just been cut to three bytes, so its size tells what happened: still 3
        // after No, larger after Yes because the full report was written again.
        prompter().expectMessage(QStringLiteral("existe déjà"), Button::No);
        QTest::mouseClick(save, Qt::LeftButton);
        // A new QFileInfo is built for each check, as an existing one may answer with a size it
        // has cached.
        EXPECT_EQ(QFileInfo(file.fileName()).size(), 3);
        prompter().expectMessage(QStringLiteral("existe déjà"), Button::Yes);
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_GT(QFileInfo(file.fileName()).size(), 3);
    });
    // Shows that each queued message really appeared; an unused one would stay pending.
    EXPECT_EQ(prompter().pending(), 0);
}

// The file name is taken from the text in the query field when saving, so the test changes that
// text after the report has been made. A slash in it must end in a message and no file.
TEST_F(SupervisionConsoleTest, AReportNameThatLeavesTheDesktopIsRefused)
{
    start();
    withConsole([&] {
        // A recognised query has to come first, as it is what brings up the save button.
        run(QStringLiteral("INI"));
        // The report stays while the text keeps three characters or more.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
        typeText(QStringLiteral("../../"));
        ASSERT_TRUE(part<QPushButton>("btnSave")->isVisible());
        prompter().expectMessage(QStringLiteral("barre oblique"), Button::Ok);
        QTest::mouseClick(part<QPushButton>("btnSave"), Qt::LeftButton);
    });
    // Both folders are looked at, since the typed dots could have led out of the desktop into the
    // home folder above it.
    EXPECT_TRUE(desktopFiles().isEmpty());
    EXPECT_TRUE(QDir(home()).entryList(QStringList{QStringLiteral("*.rtf")}, QDir::Files).isEmpty());
    EXPECT_EQ(prompter().pending(), 0);
}

// Uses one section with keys of several prefixes, deliberately out of alphabetical order, to tell
// filtering from sorting. SoGe1 stands between SG1 and SG_V7, so the SG query has to skip it and
// go on.
TEST_F(SupervisionConsoleTest, SectionQueriesListTheirKeysInFileOrder)
{
    start("[SHOW]\r\nA=1\r\n[BANQUES]\r\nSG1=12\r\nSoGe1=15\r\nSG_V7=3\r\nAdapt1H2=40\r\n");
    const struct {
        const char *query;
        QStringList body;
    } cases[] = {
        {"INI BANQUES", {"SG1=12", "SoGe1=15", "SG_V7=3", "Adapt1H2=40"}},
        {"INI SG Global", {"SG1=12", "SG_V7=3"}},
        {"INI SoGe", {"SoGe1=15"}},
        {"INI SOUCHESUP", {}},
    };
    withConsole([&] {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.query);
            run(QString::fromLatin1(c.query));
            // value() gives an empty string when the report is too short, so a missing line fails
            // the comparison without an index error. For INI SOUCHESUP, whose section is absent,
            // this also proves that the header was written although no key follows.
            EXPECT_EQ(reportLines().value(3), QString::fromLatin1(c.query));
            EXPECT_EQ(afterHeader(), c.body) << "the keys follow the header at once";
        }
        run(QStringLiteral("INI Sections"));
        // Only the first two names are compared, because the format added by start() may bring
        // sections of its own after them.
        EXPECT_EQ(afterHeader().mid(0, 2), (QStringList{QStringLiteral("SHOW"), QStringLiteral("BANQUES")}));
        run(QStringLiteral("INI SG Old"));
        // This older form adds a frame, a title and an explanation after each key. SG1 and SG_V7
        // get the same explanation, as one belongs to the horizontal and the other to the vertical
        // settings.
        EXPECT_EQ(body().mid(0, 4), (QStringList{S,
                                                 QString::fromUtf8("                  [SG]  RÉGLAGES  HORIZONTAUX  EN  "
                                                                   "MILLIMÈTRES"),
                                                 QString(), QStringLiteral("SG1=12 (Ligne 1 en lettres)")}));
        EXPECT_TRUE(body().contains(QStringLiteral("SG_V7=3 (Ligne 1 en lettres)")));
    });
}

// Covers the ways to launch a query picked from the list: both Enter keys, Space, a mouse click
// and typing the word by hand. The picked entry is a description, and the query field receives the
// word behind it.
TEST_F(SupervisionConsoleTest, AListedQueryArrivesAsItsWordAndListsAreCounted)
{
    start();
    // The console reports on these lists of the main window, so they are brought to a known state
    // before it opens: one payee and no amount.
    auto *payees = w()->ctl<QComboBox>(QStringLiteral("cbbListBenef"));
    payees->clear();
    payees->addItem(QStringLiteral("Dupont"));
    w()->ctl<QComboBox>(QStringLiteral("cbbListSom"))->clear();
    withConsole([&] {
        auto *list = part<QComboBox>("cbbListRequete");
        list->setFocus();
        // Nothing is chosen at first, so the first Down lands on entry 0 and the tenth on entry 9.
        // The keys are sent to the list itself, as a pick moves the focus to the button.
        for (int i = 0; i < 10; ++i) // the tenth entry is ListSom
            QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(part<QLineEdit>("edtRequete")->text(), QStringLiteral("ListSom"));
        EXPECT_EQ(QApplication::focusWidget(), part<QPushButton>("btnRequete"));
        // Enter on the button that has the focus runs the query, as Space and a click do.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // An empty list still gives two lines, the sentence and a blank one; entries would follow
        // from the third line on.
        EXPECT_EQ(body(), (QStringList{QStringLiteral("(Cette liste ne comporte encore aucune somme)"), QString()}));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Up); // ListBenef
        // Key_Enter is the one on the numeric keypad, Key_Return the main one; both must work on
        // the button.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        EXPECT_EQ(body(), (QStringList{QString::fromUtf8("(Cette liste comporte un seul bénéficiaire)"), QString(),
                                       QStringLiteral("Dupont")}));
        // Each pick clears the report, so each key or click is seen to run its own query.
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down); // ListSom
        // Proves that the pick alone has not run the query, otherwise the check after the key
        // press would show nothing.
        EXPECT_NE(reportLines().value(3), QStringLiteral("ListSom"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(reportLines().value(3), QStringLiteral("ListSom"));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Up); // ListBenef
        EXPECT_NE(reportLines().value(3), QStringLiteral("ListBenef"));
        QTest::mouseClick(part<QPushButton>("btnRequete"), Qt::LeftButton);
        EXPECT_EQ(reportLines().value(3), QStringLiteral("ListBenef"));

        part<QLineEdit>("edtRequete")->setFocus();
        run(QStringLiteral("ListBenef"));
        EXPECT_EQ(body(), (QStringList{QString::fromUtf8("(Cette liste comporte un seul bénéficiaire)"), QString(),
                                       QStringLiteral("Dupont")}));
    });
}

// Goes through words that get a fixed reply and words that get none. Pa is answered and ab is not,
// though both have two letters, so length alone does not decide.
TEST_F(SupervisionConsoleTest, CannedAnswersAndUnknownQueries)
{
    // Some replies address the user by name, so the name is set to a known value before the window
    // is created.
    qputenv("USER", "Camille");
    start();
    const struct {
        const char *query;
        const char *answer; // empty: not recognised
        bool spacer;        // an empty line between the header and the answer
    } cases[] = {
        {"Mer", "C'est très gentil à vous.", false},
        {"Pa", "Mais de rien voyons...", false},
        {"Amour", "C'est très gentil à vous.", false},
        {"bRaV", "C'est très gentil à vous.", false},
        {"je vous dis amour", "Camille je suis désolée, mais étant votre machine ", true},
        {"quel bordel ici", "Camille, je vous prie d'être courtois, je suis une puissante machine architecturée ",
         true},
        {"xyz", "", false},
        {"ab", "", false},
    };
    withConsole([&] {
        for (const auto &c : cases) {
            SCOPED_TRACE(c.query);
            // Cleared for each row, so that the notices checked below belong to this query alone.
            m_notices.clear();
            run(QString::fromUtf8(c.query));
            if (*c.answer) {
                const QStringList answer = c.spacer ? body() : afterHeader();
                // The reply is a single line, and the size is checked before answer[0] is read.
                // Only its beginning is compared.
                ASSERT_EQ(answer.size(), 1) << reportLines().join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(answer[0].startsWith(QString::fromUtf8(c.answer))) << answer[0].toStdString();
                EXPECT_EQ(reportLines().value(4), QString());
                EXPECT_EQ(part<QPushButton>("btnSave")->text(),
                          QString::number(reportLines().size()) +
                              QStringLiteral(" lignes à enregistrer directement sur votre bureau"));
                EXPECT_TRUE(m_notices.isEmpty());
            } else {
                // An unknown query leaves no header either, so there is nothing to save and the
                // button stays hidden.
                EXPECT_TRUE(reportLines().isEmpty());
                EXPECT_FALSE(part<QPushButton>("btnSave")->isVisible());
                // Comparing the whole list also fails if the notice is shown twice.
                EXPECT_EQ(m_notices, QStringList{QString::fromUtf8("Moteur de requêtes | Requête non reconnue")});
            }
        }
    });
}

// With both variables removed, the name in the reply has to come from the system account, which
// the id command gives independently of the program.
TEST_F(SupervisionConsoleTest, ThePoliteAnswersNameTheAccountWithoutItsVariables)
{
    QProcess id;
    id.start(QStringLiteral("id"), {QStringLiteral("-un")});
    ASSERT_TRUE(id.waitForFinished(10000));
    const QString account = QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
    ASSERT_FALSE(account.isEmpty());
    // Values and presence are both kept, since a variable that is set but empty differs from one
    // that is not set.
    const QByteArray user = qgetenv("USER"), userName = qgetenv("USERNAME");
    const bool hadUser = qEnvironmentVariableIsSet("USER"), hadUserName = qEnvironmentVariableIsSet("USERNAME");
    // Runs however the test is left, a failed ASSERT included, so later tests get their
    // environment back. It is created before the variables are removed.
    const auto restore = qScopeGuard([&] {
        if (hadUser)
            qputenv("USER", user);
        if (hadUserName)
            qputenv("USERNAME", userName);
    });
    qunsetenv("USER");
    qunsetenv("USERNAME");
    start();
    withConsole([&] {
        run(QStringLiteral("quel bordel ici"));
        EXPECT_TRUE(body().value(0).startsWith(account + QStringLiteral(", je vous prie d'être courtois")))
            << body().value(0).toStdString();
        run(QStringLiteral("je vous dis amour"));
        EXPECT_TRUE(body().value(0).startsWith(account + QStringLiteral(" je suis désolée")))
            << body().value(0).toStdString();
    });
}

// Checks that the path or page address written in the report is also what is opened. Page
// addresses are the Site setting followed by the page name.
TEST_F(SupervisionConsoleTest, FolderAndPageQueriesOpenWhatTheyShow)
{
    start("[WEB]\r\nSite=http://127.0.0.1:9/\r\n");
    RecordingShell shell;
    withConsole([&] {
        run(QStringLiteral("PathUser"));
        EXPECT_EQ(afterHeader(),
                  (QStringList{QStringLiteral("Voici le chemin de votre dossier personnel de Quillane :"),
                               programFolder() + QStringLiteral("Param/")}));
        run(QStringLiteral("FAQ"));
        EXPECT_EQ(reportLines().value(5), QStringLiteral("http://127.0.0.1:9/faq_ql.html"));
    });
    // The two entries are in the order of the queries; the exact count must hold before they are
    // read by index.
    ASSERT_EQ(shell.opened().size(), 2);
    // The report shows the folder with a final slash; cleanPath() drops it so that both spellings
    // compare equal.
    EXPECT_EQ(QDir::cleanPath(shell.opened()[0].toLocalFile()),
              QDir::cleanPath(programFolder() + QStringLiteral("Param")));
    EXPECT_EQ(shell.opened()[1].toString(), QStringLiteral("http://127.0.0.1:9/faq_ql.html"));
}

// Walks the list from top to bottom and collects the word each entry puts in the query field. The
// order below is that of the list, so adding or moving an entry there means changing it here too.
TEST_F(SupervisionConsoleTest, EveryPublishedEntryArrivesAsItsQueryWord)
{
    const QStringList words{"INI",
                            "INI Sections",
                            "INI BANQUES",
                            "INI Adaptables Old",
                            "INI SOUCHESUP",
                            "INI SG Global",
                            "INI SoGe",
                            "INI SG Old",
                            "ListBenef",
                            "ListSom",
                            "Journaux",
                            "Journaux Old",
                            "Journaux TestNames",
                            "Journaux AdaptConv",
                            "SaveDirectINI",
                            "InfosPrint",
                            "PartagePrint",
                            "CacheIE",
                            "PathUser",
                            "PathTempo",
                            "IP PCR",
                            "Portability",
                            "Auteur",
                            "FAQ"};
    start();
    withConsole([&] {
        auto *list = part<QComboBox>("cbbListRequete");
        ASSERT_EQ(list->count(), words.size());
        QStringList arrived;
        for (int i = 0; i < list->count(); ++i) {
            // The previous pick has moved the focus to the button, so the list takes it back
            // before the next Down, which then advances by one entry.
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);
            arrived << part<QLineEdit>("edtRequete")->text();
            EXPECT_TRUE(part<QPushButton>("btnRequete")->isVisible());
        }
        EXPECT_EQ(arrived, words);
    });
}

// Extends the check of opened folders and pages to more queries, then covers journal names, the
// copy of the settings and a missing server. The parts share one console, so their order matters:
// the settings are emptied last.
TEST_F(SupervisionConsoleTest, FolderPageAndFileQueriesShowWhatTheyOpen)
{
    const QByteArray ini = "[WEB]\r\nSite=http://127.0.0.1:9/\r\n";
    start(ini);
    chooseFormat(w(), QStringLiteral("AXA"));
    // Gives the current journal a file under its newer name only, so the name test further down
    // finds one name present and the other absent.
    writeFile(QStringLiteral("Param/J_AXA-Banque1.txt"), "courant\r\n");
    // Created beforehand so that the cache folder exists when its query opens it.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
    RecordingShell shell;
    const QString P = programFolder() + QStringLiteral("Param/");
    withConsole([&] {
        const struct {
            const char *query;
            QStringList afterHeader; // the lines after the header alone
            QString opened;          // a folder, or a page
        } cases[] = {
            {"PathInstal", {QStringLiteral("Voici le chemin du dossier de Quillane :"), P}, P},
            {"PathTempo",
             {QStringLiteral("Voici le chemin du dossier temporaire de Windows :"), w()->GetTempDirectory()},
             w()->GetTempDirectory()},
            {"CacheIE",
             {QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)},
             QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)},
            {"Auteur",
             {QStringLiteral("http://127.0.0.1:9/contact.php")},
             QStringLiteral("http://127.0.0.1:9/contact.php")},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.query);
            // The shell keeps its records across rows, so each row is measured against the count
            // before it: exactly one more.
            const qsizetype before = shell.opened().size();
            run(QString::fromLatin1(c.query));
            EXPECT_EQ(reportLines().value(3), QString::fromLatin1(c.query));
            EXPECT_EQ(reportLines().mid(5), c.afterHeader);
            ASSERT_EQ(shell.opened().size(), before + 1);
            const QUrl opened = shell.opened().last();
            // Folders are compared as cleaned paths and pages as plain address text, because
            // cleaning is meant for paths only.
            EXPECT_EQ(opened.isLocalFile() ? QDir::cleanPath(opened.toLocalFile()) : opened.toString(),
                      opened.isLocalFile() ? QDir::cleanPath(c.opened) : c.opened);
        }

        // The name test of the current journal: the header alone, then both names and whether each exists.
        run(QStringLiteral("Journaux TestNames"));
        // The old name comes first among the names, but the newer one comes first among the
        // existence lines. The latter says EXIST as its file was written above, the former NO
        // exist.
        EXPECT_EQ(
            reportLines().mid(5),
            (QStringList{QStringLiteral("GetNameOldJournal : J_AXABA1.TXT"),
                         QStringLiteral("GetNamedJournal : J_AXA-Banque1.txt"), QString(),
                         QStringLiteral("Path GetNameJournal EXIST => ") + P + QStringLiteral("J_AXA-Banque1.txt"),
                         QString(),
                         QStringLiteral("Path GetNameOldJournal NO exist => ") + P + QStringLiteral("J_AXABA1.TXT")}));

        // The settings file goes to the desktop; the report stays empty.
        run(QStringLiteral("SaveDirectINI"));
        EXPECT_TRUE(reportLines().isEmpty());
        // The whole folder listing is compared, so the copy must be the only file there and keep
        // its name.
        EXPECT_EQ(desktopFiles(), QStringList{QStringLiteral("Quilpar.ini")});
        QFile copy(desktop() + QStringLiteral("/Quilpar.ini"));
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        // Compared byte for byte, so line ends and encoding must survive the copy.
        EXPECT_EQ(copy.readAll(), settingsBytes());

        // Without a server the page queries say so and open nothing.
        giveSettings(QByteArray());
        // The settings change while the console is open, so the query must see the server as it is
        // when run and not as it was at the start.
        const qsizetype before = shell.opened().size();
        m_notices.clear();
        run(QStringLiteral("FAQ"));
        EXPECT_EQ(shell.opened().size(), before);
        ASSERT_EQ(m_notices.size(), 1);
        EXPECT_TRUE(m_notices[0].contains(QStringLiteral("Aucun serveur n'est indiqué pour ce service.")))
            << m_notices[0].toStdString();
    });
}

// Spells out the full report, blank lines included. A single key is set, so three blocks must
// appear empty and the second must hold that key in its vertical half.
TEST_F(SupervisionConsoleTest, OldAdaptableKeysComeInFourFramedBlocks)
{
    start("[BANQUES]\r\nAdapt2V10=55\r\n");
    // Builds one block: frame, horizontal title, five blank lines, vertical title, two blank
    // lines, the given keys, one blank line, frame. That is 12 lines without keys and 13 with one,
    // so the whole report has 12 + 3 + 13 + 3 + 12 + 3 + 12 = 58 lines.
    const auto block = [&](const char *horizontal, const char *vertical, const QStringList &verticalOthers = {}) {
        return QStringList{S,         QString::fromUtf8(horizontal), QString(), QString(), QString(), QString(),
                           QString(), QString::fromUtf8(vertical),   QString(), QString()} +
               verticalOthers + QStringList{QString(), S};
    };
    QStringList expected = block("ADAPTABLE 1 [-- --]  RÉGLAGES  HORIZONTAUX  EN  MILLIMÈTRES",
                                 "ADAPTABLE 1 [-- --]  RÉGLAGES  VERTICAUX  EN  MILLIMÈTRES");
    expected << QString() << QString() << QString();
    expected << block("ADAPTABLE 2 [ = ]  RÉGLAGES  HORIZONTAUX  EN  MILLIMÈTRES",
                      "ADAPTABLE 2 [ = ]  RÉGLAGES  VERTICAUX  EN  MILLIMÈTRES",
                      {QStringLiteral("Adapt2V10=55 (Champ chiffres)")});
    // The middle gap has a rule between its blank lines, where the other two gaps have three blank
    // lines; it parts the first pair of blocks from the pair marked as more recent.
    expected << QString() << S << QString();
    // The two titles differ in their full stop and spacing. They are compared letter for letter,
    // so evening them out here would break the test.
    expected << block("ADAPTABLE 1 [ = ] plus récent.  RÉGLAGES  HORIZONTAUX  EN  MILLIMÈTRES",
                      "ADAPTABLE 1 [ = ] plus récent  RÉGLAGES VERTICAUX EN MILLIMÈTRES");
    expected << QString() << QString() << QString();
    expected << block("ADAPTABLE 2 [-- --] plus récent.  RÉGLAGES  HORIZONTAUX  EN  MILLIMÈTRES",
                      "ADAPTABLE 2 [-- --] plus récent.  RÉGLAGES  VERTICAUX  EN  MILLIMÈTRES");
    withConsole([&] {
        run(QStringLiteral("INI Adaptables Old"));
        EXPECT_EQ(body(), expected);
    });
}

// Asks the same query before and after an address lookup. The first time there is no page to read
// and the answer is a failure text; the second time it comes from the page already fetched.
TEST_F(SupervisionConsoleTest, IpPcrReadsTheLastAddressPageWithoutDownloading)
{
    LoopbackHttpServer server;
    server.setPage(QStringLiteral("/"), {200, "<html>Quillane</html>"});
    QByteArray page;
    // Ten filler lines put the address on the eleventh line of the page, so taking the first line
    // would give the wrong text.
    for (int n = 1; n <= 10; ++n)
        page += "ligne\n";
    server.setPage(QStringLiteral("/getip.php"), {200, page + "203.0.113.7\n"});
    // Shortens the wait of a request that gets no answer. The value is not tied to this test's
    // objects, so it is put back at the end.
    HttpGet::setTimeoutMs(1500);
    start("[WEB]\r\nSite=" + server.address().toLatin1() + "\r\n");
    const auto ipLines = [this] { return reportLines().mid(5); };
    withConsole([&] {
        // No lookup yet: no page to read.
        run(QStringLiteral("IP PCR"));
        ASSERT_EQ(ipLines().size(), 3);
        EXPECT_TRUE(ipLines()[0].startsWith(QStringLiteral("L'IP locale de votre réseau est : ")));
        EXPECT_EQ(ipLines().mid(1), (QStringList{QString(), QStringLiteral("L'IP Internet de votre PC est : échoué")}));
    });
    trigger("DetectIP");
    // Counted after the lookup has made its own requests, so any later increase would come from
    // the console query.
    const qsizetype asked = server.requests().size();
    withConsole([&] {
        run(QStringLiteral("IP PCR"));
        EXPECT_EQ(ipLines().value(2), QStringLiteral("L'IP Internet de votre PC est : 203.0.113.7"))
            << ipLines().join(QLatin1Char('|')).toStdString() << server.requests().join(QLatin1Char(' ')).toStdString();
    });
    EXPECT_EQ(server.requests().size(), asked);
    HttpGet::setTimeoutMs(HttpGet::kDefaultTimeoutMs);
}

// Compares the two journal queries on the same folder, first empty and then holding three files
// with names of different styles.
TEST_F(SupervisionConsoleTest, JournalListsCountWhatParamHolds)
{
    start();
    withConsole([&] {
        run(QStringLiteral("Journaux"));
        EXPECT_EQ(body(), (QStringList{QStringLiteral("(Cette liste ne comporte encore aucun journal des écritures)"),
                                       QString()}));
        run(QStringLiteral("Journaux Old"));
        EXPECT_EQ(body(), (QStringList{QStringLiteral("(Cette liste ne comporte aucun ancien journal des écritures)"),
                                       QString()}));
        for (const char *name : {"J_SG7_.TXT", "J_CA1_3L.TXT", "J_AXA-Banque1.txtOLD.TXT"})
            writeFile(QStringLiteral("Param/") + QLatin1String(name), "x\r\n");
        run(QStringLiteral("Journaux"));
        EXPECT_EQ(body().value(0), QStringLiteral("(Cette liste comporte 3 journaux des écritures)"));
        // Five lines are the sentence, a blank line and one line for each of the three files.
        EXPECT_EQ(body().size(), 5);
        run(QStringLiteral("Journaux Old"));
        // Only one of the three counts as old. The file whose name ends in OLD.TXT is not among
        // them, so that ending does not make it one here.
        EXPECT_EQ(body(),
                  (QStringList{QStringLiteral("(Cette liste comporte un seul ancien journal des écritures)"), QString(),
                               QString::fromUtf8("J_SG7_.TXT journal format Société Générale compte 7 (--)")}));
    });
}

// Follows the renaming of an adaptable journal through three attempts: a code with no file, a
// blocked rename and a successful one. Each file has its own content, so reading it back tells
// which file ended up under which name.
TEST_F(SupervisionConsoleTest, AnAdaptableJournalTakesTheCurrentJournalsNameWithoutReplacingAnything)
{
    start();
    chooseFormat(w(), QStringLiteral("AXA"));
    // The confirmation expected below quotes this label, so a wrong format is caught here first.
    ASSERT_EQ(w()->ctl<QLabel>(QStringLiteral("lblBqChoisie"))->text(), QStringLiteral("AXA Banque"));
    writeFile(QStringLiteral("Param/J_ADAPH2.TXT"), "ancien\r\n");
    writeFile(QStringLiteral("Param/J_AXA-Banque1.txt"), "courant\r\n");
    withConsole([&] {
        run(QStringLiteral("Journaux AdaptConv"));
        // The query field gives way to the field for the journal code, which also takes the focus.
        EXPECT_FALSE(part<QLineEdit>("edtRequete")->isVisible());
        EXPECT_TRUE(body().contains(QStringLiteral("J_ADAPH2.TXT journal format Adaptable compte 2 (--)")));
        auto *code = part<QLineEdit>("edtAdaptable");
        ASSERT_EQ(QApplication::focusWidget(), code);
        // The code field filters as one types: x is refused, h becomes H, and the 0 after it is
        // refused. The button stays hidden until the code is complete.
        typeText(QStringLiteral("x"));
        EXPECT_EQ(code->text(), QString());
        typeText(QStringLiteral("h0"));
        EXPECT_EQ(code->text(), QStringLiteral("H"));
        EXPECT_FALSE(part<QPushButton>("btnAdaptable")->isVisible());

        // Enter with "H" alone looks for J_ADAPH.TXT.
        prompter().expectMessage(QStringLiteral("J_ADAPH.TXT"), Button::Yes);
        QTest::keyClick(code, Qt::Key_Return);
        EXPECT_EQ(reportLines().mid(0, 3),
                  (QStringList{QString(), QStringLiteral("ERREUR : LE JOURNAL J_ADAPH.TXT N'EXISTE PAS !"),
                               programFolder() + QStringLiteral("Param/J_ADAPH.TXT")}));

        // The aside name is taken: nothing is renamed.
        writeFile(QStringLiteral("Param/J_AXA-Banque1.txtOLD.TXT"), "plus ancien\r\n");
        // Added to the H still in the field, this makes H2 and points to the existing
        // J_ADAPH2.TXT.
        typeText(QStringLiteral("2"));
        EXPECT_TRUE(part<QPushButton>("btnAdaptable")->isVisible());
        // Two messages in this order: the user confirms the target account, then learns that the
        // rename is impossible.
        prompter().expectMessage(QStringLiteral("AXA Banque compte principal ?"), Button::Yes);
        prompter().expectMessage(QStringLiteral("Impossible de renommer ce journal"), Button::Ok);
        QTest::keyClick(code, Qt::Key_Return);
        // The blocked attempt must leave all three files as they were, with no half-done rename.
        EXPECT_EQ(readFile(QStringLiteral("Param/J_AXA-Banque1.txt")), "courant\r\n");
        EXPECT_EQ(readFile(QStringLiteral("Param/J_ADAPH2.TXT")), "ancien\r\n");
        EXPECT_EQ(readFile(QStringLiteral("Param/J_AXA-Banque1.txtOLD.TXT")), "plus ancien\r\n");

        QFile::remove(path(QStringLiteral("Param/J_AXA-Banque1.txtOLD.TXT")));
        prompter().expectMessage(QStringLiteral("J_ADAPH2.TXT"), Button::Yes);
        QTest::mouseClick(part<QPushButton>("btnAdaptable"), Qt::LeftButton);
        // With the aside name free, both renames go through: the current journal moves to the
        // aside name, then the adaptable one takes its place. So the current name now holds
        // "ancien" and the aside name "courant".
        EXPECT_EQ(readFile(QStringLiteral("Param/J_AXA-Banque1.txt")), "ancien\r\n");
        EXPECT_EQ(readFile(QStringLiteral("Param/J_AXA-Banque1.txtOLD.TXT")), "courant\r\n");
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("Param/J_ADAPH2.TXT"))));
        EXPECT_TRUE(reportLines().contains(QStringLiteral("Félicitations !")));
        EXPECT_FALSE(part<QPushButton>("btnAdaptable")->isVisible());
    });
    EXPECT_EQ(prompter().pending(), 0);
}

// Runs one query through five outcomes with the same window and shell. The row in which the
// program ends comes last.
TEST_F(SupervisionConsoleTest, PortabilitySavesFirstAndQuitsOnlyOnceMigraportHasStarted)
{
    start();
    RecordingShell shell;
    const QString migraport = programFolder() + QStringLiteral("Syst/Migraport");
    const struct {
        const char *name;
        bool present;
        bool starts;
        bool readOnly; // the settings cannot be saved
        Button answer;
        // Three states: null when the user cancels and no error is expected, an empty text when
        // the program is to end, and otherwise a part of the expected message.
        const char *error; // empty: Quillane ends
    } cases[] = {
        {"cancelled", true, true, false, Button::Cancel, nullptr},
        {"missing", false, true, false, Button::Ok, "introuvable"},
        {"refused by the system", true, false, false, Button::Ok, "n'a pas pu être lancé"},
        {"settings not saved", true, true, true, Button::Ok, "la portabilité n'est pas lancée"},
        // A save that failed once before does not hold back one that works now.
        {"started", true, true, false, Button::Ok, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(migraport);
        if (c.present)
            writeFile(QStringLiteral("Syst/Migraport"), "#!/bin/sh\n");
        shell.setSucceeds(c.starts);
        // Empties the settings, so any content found afterwards proves that a save took place in
        // this row.
        giveSettings(QByteArray());
        const int startedBefore = int(shell.started().size());
        prompter().expectMessage(QStringLiteral("QUATRE ÉTAPES"), c.answer);
        if (c.readOnly) {
            // Makes the save fail. That row expects two messages after the confirmation: the
            // failed save, then the refusal to go on.
            FileFaults::setReadOnly(path(QStringLiteral("Param")));
            prompter().expectMessage(QStringLiteral("Les paramètres ne peuvent pas être enregistrés"), Button::Ok);
        }
        if (c.error && *c.error)
            prompter().expectMessage(QString::fromUtf8(c.error), Button::Ok);
        EndCounter ended;
        withConsole([&] { run(QStringLiteral("Portability")); });
        // Lifted before the next row, which needs a folder that can be written to again.
        FileFaults::clear();
        EXPECT_EQ(prompter().pending(), 0);
        // True only in the last row, where the error text is present but empty; the comparison
        // also proves that the other four rows do not end the program.
        EXPECT_EQ(w()->endedWithoutClosingSave(), c.error && !*c.error);
        EXPECT_EQ(ended.ends(), c.error && !*c.error ? 1 : 0);
        // In both cases the sequence stops before the start, so the settings stay empty and the
        // shell has no new entry.
        if (c.answer == Button::Cancel || c.readOnly) {
            EXPECT_TRUE(settingsBytes().isEmpty()) << "nothing saved";
            EXPECT_EQ(shell.started().size(), startedBefore);
            continue;
        }
        // This holds for the missing file as well, so the save comes before the failure is
        // reported.
        EXPECT_FALSE(settingsBytes().isEmpty()) << "the settings are saved before Migraport starts";
        if (c.present) {
            // A start refused by the system is recorded too, so that row also adds one entry.
            ASSERT_EQ(shell.started().size(), startedBefore + 1);
            EXPECT_EQ(shell.started().last().program, QDir::cleanPath(migraport));
            EXPECT_TRUE(shell.started().last().arguments.isEmpty());
        }
    }
}

// Runs the sharing query once with a shell that opens the page and once with one that fails. The
// text must reach the clipboard both times, and only the line about the page differs.
TEST_F(SupervisionConsoleTest, PrinterSharingCopiesTheTextAndOpensThePageWithoutTypingAnywhere)
{
    start("[WEB]\r\nSite=http://127.0.0.1:9/\r\n");
    // Queued first, because choosing this print position raises the message.
    prompter().expectMessage(QStringLiteral("ENTÊTE LIÉ AU MODULE DE SÉRIES AUTOMATIQUES"), Button::Ok);
    choosePrintPosition(w(), "rbPrintA4Bas");
    RecordingShell shell;
    for (bool opens : {true, false}) {
        SCOPED_TRACE(opens);
        shell.setSucceeds(opens);
        // Emptied for each round, so the second cannot pass on the text left by the first.
        QGuiApplication::clipboard()->clear();
        withConsole([&] {
            run(QStringLiteral("PartagePrint"));
            const QStringList lines = reportLines();
            EXPECT_TRUE(lines.contains(QString::fromUtf8("Le texte de vos réglages d'impression a été copié dans le "
                                                         "presse-papiers.")));
            // Exactly one of the two sentences may appear: the check is for its presence when the
            // page opens and for its absence when it does not, and the reverse below.
            EXPECT_EQ(lines.contains(QString::fromUtf8("La page de partage a été ouverte dans votre navigateur :")),
                      opens);
            EXPECT_EQ(lines.contains(QString::fromUtf8("ERREUR : la page de partage n'a pas pu être ouverte :")),
                      !opens);
            EXPECT_FALSE(part<QWidget>("pnltrans")->isVisible());
        });
        const QString shared = QGuiApplication::clipboard()->text();
        EXPECT_TRUE(shared.startsWith(QStringLiteral("Quillane version Quillane portable version 6.2.0\n") +
                                      QString(28, QLatin1Char('-')) + QStringLiteral("\n\nImprimante ")))
            << shared.toStdString();
        // No offset is given in the settings, so axis X shows its default of 35. The space after
        // the number keeps a longer one such as 350 from matching.
        EXPECT_TRUE(shared.contains(QStringLiteral("\nImpression horizontale basse A4 :\nAxe X : 35 ")));
        EXPECT_TRUE(shared.endsWith(QStringLiteral("   Indiquez ici toute spécificité ou message éventuel...")));
        EXPECT_EQ(shell.opened().last().toString(), QStringLiteral("http://127.0.0.1:9/ql-partage-print.php#textarea"));
    }
    // Failed openings are recorded as well, so two rounds give two entries and no page is tried
    // twice.
    EXPECT_EQ(shell.opened().size(), 2);
}

// Uses a virtual printer of known resolution and margins, so the millimetres do not depend on the
// machine.
TEST_F(SupervisionConsoleTest, PrinterReportGivesTheMarginsInMillimetres)
{
    // With 600 dots per inch, 50 pixels are 50 / 600 x 25.4 = 2.1 mm, shown as 2, and 100 pixels
    // are 4.2 mm, shown as 4. Different margins tell the two directions apart.
    VirtualPrinter::installOnly(QStringLiteral("Virtuelle"), 600, 50, 100, path(QStringLiteral("p.pdf")));
    start();
    withConsole([&] {
        run(QStringLiteral("InfosPrint"));
        const QStringList lines = reportLines();
        EXPECT_TRUE(lines.contains(QStringLiteral("Imprimante Virtuelle")));
        EXPECT_TRUE(lines.contains(QStringLiteral("Bord gauche et droit non imprimables : 50 pixels")));
        EXPECT_TRUE(lines.contains(QStringLiteral("Bord gauche et droit non imprimables : 2 millimètres")));
        EXPECT_TRUE(lines.contains(QStringLiteral("Bord haut et bas non imprimables : 4 millimètres")));
        EXPECT_TRUE(lines.contains(QStringLiteral("PDF")));
    });
    // Takes the virtual printer away again, so later tests do not find it. The body above has no
    // ASSERT that could return before this line.
    Printers::resetForTests();
}
