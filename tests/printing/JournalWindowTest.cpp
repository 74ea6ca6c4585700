/*
 * Drives the journal window from the main window's own menu and checks what it shows, stores,
 * exports and asks. A test writes its journal under Param, or leaves it out, then opens the window
 * through the fixture, which runs the checks inside the dialog's modal loop and closes it
 * afterwards. Every answer to a message box is queued before the action that raises it. The CSV
 * variant goes through the settings file, so it outlives one opening of the window, and exports
 * land on the Desktop of the test's home folder.
 */
#include "app/TMainFormQL.h"
#include "core/formats/BankFormatTable.h"
#include "core/printing/JournalEntry.h"
#include "core/program/SettingsFile.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "support/FileSizeLimit.h"
#include "support/FormatChoice.h"
#include "support/MainWindowFixture.h"
#include "support/MenuChoice.h"
#include "support/ModalDriver.h"
#include "support/RecordingShell.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using B = Prompter::Button;

namespace {
// One complete entry in which only the payee varies, so that a test can predict its journal text
// and its CSV row. A change to these values changes the expected exports below.
JournalEntry entry(const QString &payee)
{
    JournalEntry e;
    // The result is dereferenced on the next line, so the key has to be a menu item that the table
    // knows.
    e.cheque.format = BankFormatTable::byMenuItem(u"AXA");
    e.cheque.formatName = e.cheque.format->DefaultName;
    e.cheque.account = 1;
    e.switches.on = true;
    e.writtenAt = QDateTime(QDate(2024, 12, 16), QTime(9, 5, 7));
    e.cheque.optionalLine = QStringLiteral("Loyer");
    e.cheque.accountNumber = QStringLiteral("123");
    e.cheque.chequeNumber = QStringLiteral("42");
    e.cheque.wordsLines = {QStringLiteral("*** DIX EUROS"), QStringLiteral("***"), QString()};
    e.cheque.currencyPlural = QStringLiteral("euros");
    e.cheque.amountFigures = QStringLiteral("10,00");
    e.cheque.payeeCopy = payee;
    e.cheque.place = QStringLiteral("Paris");
    e.cheque.date = QStringLiteral("16 décembre 2024");
    return e;
}
} // namespace

class JournalWindowTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // Made anew for each test, so the list of opened files starts empty.
        m_shell = std::make_unique<RecordingShell>();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the shell goes while the base fixture is still
        // standing.
        m_shell.reset();
        MainWindowFixture::TearDown();
    }

    // Runs the steps inside the journal window's modal run, opened from its menu item; at once
    // as it shows for steps that must find its loading under way.
    void inJournal(const std::function<void(QDialog *)> &steps, bool atOnce = false)
    {
        // Wraps the caller's steps so that the modal run ends whatever they did. Steps that closed
        // the window themselves get no second Escape.
        const auto step = [&](QDialog *d) {
            steps(d);
            if (d->isVisible())
                QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
            // Checked straight after the key, with no wait: closing has to take effect at once,
            // even while a journal is loading.
            EXPECT_FALSE(d->isVisible());
        };
        // Armed before the menu item is triggered, because the trigger returns only when the modal
        // run is over.
        ModalDriver driver;
        if (atOnce)
            driver.thenAtOnce(QStringLiteral("Journal_QL"), step);
        else
            driver.then(QStringLiteral("Journal_QL"), step);
        trigger("Journal");
        // Without this count, a window that never opened would skip all the steps and the test
        // would pass unnoticed.
        EXPECT_EQ(driver.ran(), 1);
    }

    QString csvValue() const
    {
        // The file is opened again at each call, and "absent" tells a missing key from any stored
        // variant.
        return IniFile(SettingsFile::path()).ReadString(QStringLiteral("SHOW"), QStringLiteral("Csv"), "absent");
    }
    QString desktopCsv() const { return home() + QStringLiteral("/Desktop/J_AXA-Banque1.csv"); }

    std::unique_ptr<RecordingShell> m_shell;
};

// The steps share one window and build on each other: the variant picked by the clicks decides the
// exported columns, and the file from the first export is what the second one asks about.
TEST_F(JournalWindowTest, ViewsCountsSwitchesAndExports)
{
    startWithFormatChosen();
    chooseFormat(w(), QStringLiteral("AXA"));
    // A payee holding "Chèque n°" is no entry of its own.
    writeFile(QStringLiteral("Param/J_AXA-Banque1.txt"),
              entry(QStringLiteral("Durand; Fils")).bytes() + entry(QStringLiteral("Chèque n° 7")).bytes());
    inJournal([this](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Journal des écritures sur format AXA Banque"));
        EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("lblCountEcr"))->text(),
                  QStringLiteral("Ce format bancaire contient 2 écritures"));
        auto *editor = d->findChild<QPlainTextEdit *>(QStringLiteral("Editor"));
        EXPECT_TRUE(editor->isReadOnly());
        EXPECT_TRUE(editor->toPlainText().contains(QStringLiteral("Bénéficiaire : Durand; Fils")));

        // Off at first: the switch turns it on, in the main window too.
        auto *onOff = d->findChild<QWidget *>(QStringLiteral("BtnPanelActiveJournal"));
        EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("lblPanelActiveJournal"))->text(),
                  QStringLiteral("Journal non activé"));
        // The main window is looked at while the dialog is still open, so the switch must act
        // there immediately and not on closing.
        QTest::mouseClick(onOff, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_FALSE(w()->ctl<QWidget>("LedU")->isHidden());
        EXPECT_EQ(w()->ctl<QLabel>("lblActivationU")->text(), QStringLiteral("Journal activé"));

        // The variant: separator and optional line, then the hidden one of the frame.
        QTest::mouseClick(d->findChild<QRadioButton *>(QStringLiteral("rbTab")), Qt::LeftButton, {}, QPoint(6, 9));
        EXPECT_EQ(csvValue(), QStringLiteral("5"));
        // The point is near the left edge, over the box itself; a click at the centre of a wide
        // control could fall outside the part that reacts.
        QTest::mouseClick(d->findChild<QCheckBox *>(QStringLiteral("cbLineOpti")), Qt::LeftButton, {}, QPoint(6, 9));
        EXPECT_EQ(csvValue(), QStringLiteral("6"));
        // Variant 77 is reached by no radio button. The export below shows its layout: tabs, no
        // place or bank columns, and the optional line as the last column.
        QTest::mouseDClick(d->findChild<QWidget *>(QStringLiteral("Panel2")), Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(csvValue(), QStringLiteral("77"));

        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnExporteFileCsv")), Qt::LeftButton);
        QFile csv(desktopCsv());
        // A failed ASSERT leaves only this lambda, so the wrapper still closes the window and the
        // modal run ends.
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        const QString text = Cp1252::decode(csv.readAll());
        // The payee's own semicolon stays unquoted in the row, since the separator here is the
        // tab.
        EXPECT_TRUE(text.startsWith(
            QStringLiteral("ECRITURE\tDATE\tCHÈQUE N°\tBÉNÉFICIAIRE\tSOMME EN EUROS\tLIGNE OPTIONNELLE\r\n\r\n"
                           "N° 1\t16 décembre 2024\t 42\t Durand; Fils\t\" 10,00\"\t Loyer\r\n")))
            << text.toStdString();

        // Asked before replacing it; No keeps it.
        csv.close();
        // Cut to three bytes as a marker: a new export would be far longer, so a size still at 3
        // proves that the answer No left the file alone.
        QFile::resize(desktopCsv(), 3);
        prompter().expectMessage(QStringLiteral("DÉSIREZ-VOUS TOUT DE MÊME ÉCRASER CE FICHIER CSV ?"), B::No);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnExporteFileCsv")), Qt::LeftButton);
        EXPECT_EQ(QFileInfo(desktopCsv()).size(), 3);

        // The management zone opens the file in the desktop's editor.
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("RbPanel2")), Qt::LeftButton, {}, QPoint(190, 5));
        ASSERT_EQ(m_shell->opened().size(), 1);
        EXPECT_TRUE(m_shell->opened()[0].toLocalFile().endsWith(QStringLiteral("Param/J_AXA-Banque1.txt")));
    });
    // Reopened with a stored 77: the design state, and 77 stays stored.
    inJournal([this](QDialog *d) {
        // 77 matches no button, so the semicolon one shows as checked; merely showing it must not
        // store its value over the 77.
        EXPECT_TRUE(d->findChild<QRadioButton *>(QStringLiteral("rbPVirg"))->isChecked());
        EXPECT_EQ(csvValue(), QStringLiteral("77"));
    });
    EXPECT_EQ(w()->focusWidget(), w()->ctl<QWidget>("EditSaisieSomme"));
}

// n° 0000098 written by the program in Windows-1252, n° 0000099 added by hand in a UTF-8 editor:
// both are shown as written and counted, and the export writes both in Windows-1252.
TEST_F(JournalWindowTest, AJournalOfTwoEncodingsIsShownCountedAndExportedAsWritten)
{
    startWithFormatChosen();
    chooseFormat(w(), QStringLiteral("AXA"));
    JournalEntry program = entry(QStringLiteral("Émile Durand"));
    program.cheque.chequeNumber = QStringLiteral("0000098");
    JournalEntry byHand = entry(QStringLiteral("Hélène Façon"));
    byHand.cheque.chequeNumber = QStringLiteral("0000099");
    // One file in two encodings: the É of the first entry is the single byte C9, while the é of
    // the second is the pair C3 A9. Decoding the whole file in one way would garble one of them.
    writeFile(QStringLiteral("Param/J_AXA-Banque1.txt"), program.bytes() + byHand.text().toUtf8());
    QString shown = program.text() + byHand.text();
    // The editor gives its text back with bare line feeds and without the final one, so the
    // expected text is brought to the same form.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.chop(1);

    inJournal([&](QDialog *d) {
        EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("lblCountEcr"))->text(),
                  QStringLiteral("Ce format bancaire contient 2 écritures"));
        const QString text = d->findChild<QPlainTextEdit *>(QStringLiteral("Editor"))->toPlainText();
        EXPECT_TRUE(text == shown) << text.toStdString();
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnExporteFileCsv")), Qt::LeftButton);
    });
    QFile csv(desktopCsv());
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Raw bytes are compared, so a UTF-8 accent left in the export would fail. The literals are
    // split after some escapes because a hex escape swallows every hex digit that follows: \xE9
    // directly before "cembre" would also take the c and the e. The closing rows put the rule
    // after six separators, under the seventh column, and the total's caption after five, in the
    // sixth.
    EXPECT_EQ(csv.readAll(),
              QByteArray("ECRITURE;DATE;LIEU;BANQUE & NUM\xC9RO DE COMPTE;CH\xC8QUE N\xB0;B\xC9N\xC9"
                         "FICIAIRE;SOMME EN "
                         "EUROS\r\n\r\n"
                         "N\xB0 1; 16 d\xE9"
                         "cembre 2024; Paris; AXA Banque n\xB0 123; 0000098; \xC9mile Durand;\" 10,00\"\r\n"
                         "N\xB0 2; 16 d\xE9"
                         "cembre 2024; Paris; AXA Banque n\xB0 123; 0000099; H\xE9l\xE8ne Fa\xE7on;\" "
                         "10,00\"\r\n"
                         ";;;;;;___________________\r\n;;;;;") +
                  QByteArray(42, ' ') + QByteArray("Total \xE0 effectuer :\r\n"));
}

TEST_F(JournalWindowTest, NoFormatOrNoJournalIsTold)
{
    ASSERT_TRUE(create());
    show();
    // Triggered directly and not through inJournal, since without a format the message comes in
    // place of the window.
    prompter().expectMessage(QStringLiteral("Il faut au moins sélectionner un format bancaire !"), B::Ok);
    trigger("Journal");
    EXPECT_EQ(prompter().pending(), 0);

    // Without a format its prompt is up: the format is chosen through it.
    {
        ModalDriver prompt;
        prompt.then(QStringLiteral("BanqueParDefaut"), [&](QDialog *) { chooseFormat(w(), QStringLiteral("AXA")); });
        // This prompt opens from the event loop, not from a call made here, so the loop has to
        // turn until the driver has answered it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return prompt.ran() == 1; })) << "the no-format prompt did not open";
    }
    prompter().expectMessage(QStringLiteral("Ce journal unique n'est pas encore créé, ou est introuvable !"), B::Ok);
    inJournal([](QDialog *d) {
        // With no journal the window still opens, and its label keeps the plain caption instead of
        // counting zero entries.
        EXPECT_EQ(d->findChild<QLabel *>(QStringLiteral("lblCountEcr"))->text(), QStringLiteral("Nombre d'écritures"));
    });
    // The export says the journal is missing and writes nothing.
    prompter().expectMessage(QStringLiteral("Ce journal n'est pas encore créé !"), B::Ok);
    EXPECT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ExportCsv")));
    // A refused export must not leave even an empty file behind.
    EXPECT_FALSE(QFile::exists(desktopCsv()));
}

TEST_F(JournalWindowTest, TheCsvCaptionShowsTheFormatNameWhole)
{
    startWithFormatChosen();
    // Crédit Agricole [=], and the two longest names of the formats.
    for (const char *format : {"CreditAgricole", "CIC", "CESU"}) {
        SCOPED_TRACE(format);
        chooseFormat(w(), QString::fromLatin1(format));
        // Taken from the main window's label, so the two windows must agree on the name.
        const QString name = w()->ctl<QLabel>("lblBqChoisie")->text();
        prompter().expectMessage(QStringLiteral("Ce journal unique n'est pas encore créé"), B::Ok);
        inJournal([&](QDialog *d) {
            auto *group = d->findChild<QGroupBox *>(QStringLiteral("GroupBox1"));
            EXPECT_EQ(group->title(), QStringLiteral(" Fichier CSV sur format ") + name + QLatin1Char(' '));
            // Measured in the group's own font: a title wider than the frame would be cut.
            EXPECT_LE(QFontMetrics(group->font()).horizontalAdvance(group->title()), group->contentsRect().width());
        });
    }
}

TEST_F(JournalWindowTest, AnExportOnAFullDiskKeepsTheOldCsvAndSaysWhichFile)
{
    startWithFormatChosen();
    chooseFormat(w(), QStringLiteral("AXA"));
    writeFile(QStringLiteral("Param/J_AXA-Banque1.txt"), entry(QStringLiteral("Durand")).bytes());
    const QByteArray old = "ancien";
    {
        // The inner scope closes the file, so the old bytes are on disk before the export looks at
        // them.
        QFile csv(desktopCsv());
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write(old);
    }
    prompter().expectMessage(QStringLiteral("DÉSIREZ-VOUS TOUT DE MÊME ÉCRASER CE FICHIER CSV ?"), B::Yes);
    prompter().expectMessage(QStringLiteral("n'a pas pu être écrit"), B::Ok);
    {
        // The export cannot grow past the old file, as on a disk that is full.
        ScopedFileSizeLimit full(old.size());
        EXPECT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ExportCsv")));
    }
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_TRUE(prompter().prompts().constLast().text.contains(desktopCsv()));
    QFile csv(desktopCsv());
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll(), old);
    EXPECT_FALSE(cues().contains(QStringLiteral("Ring10.wav"))) << "no confirmation of a creation";
    // Hidden files are listed too, so a partial or temporary file left by the failed export would
    // show.
    EXPECT_EQ(QDir(home() + QStringLiteral("/Desktop")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("J_AXA-Banque1.csv")});
}

TEST_F(JournalWindowTest, ALargeJournalComesInUnderAProgressBarAndMayBeLeft)
{
    startWithFormatChosen();
    chooseFormat(w(), QStringLiteral("AXA"));
    // Over a megabyte: read and shown by slices, whose ends fall inside entries.
    QByteArray bytes;
    const int entries = 4000;
    for (int k = 1; k <= entries; ++k)
        bytes += entry(QStringLiteral("Durand %1").arg(k)).bytes();
    // Guards the premise: 4000 entries pass 1,048,576 bytes only if they average over 262 bytes
    // each. Shorter entries would no longer exercise loading by slices.
    ASSERT_GT(bytes.size(), 1 << 20);
    writeFile(QStringLiteral("Param/J_AXA-Banque1.txt"), bytes);
    QString expected = Cp1252::decode(bytes);
    expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    expected.chop(1);

    inJournal(
        [&](QDialog *d) {
            auto *progress = d->findChild<QWidget *>(QStringLiteral("ProgressJournal"));
            auto *count = d->findChild<QLabel *>(QStringLiteral("lblCountEcr"));
            // The window is up and answering before the journal is in.
            EXPECT_FALSE(progress->isHidden());
            EXPECT_EQ(count->text(), QStringLiteral("Nombre d'écritures"));
            QTest::mouseClick(d->findChild<QRadioButton *>(QStringLiteral("rbVirg")), Qt::LeftButton, {}, QPoint(6, 9));
            EXPECT_EQ(csvValue(), QStringLiteral("3"));
            // Turns the event loop while it waits, which is what lets the loading go on; it gives
            // up after 60 seconds.
            QTRY_VERIFY_WITH_TIMEOUT(progress->isHidden(), 60000);
            EXPECT_EQ(count->text(), QStringLiteral("Ce format bancaire contient %1 écritures").arg(entries));
            auto *editor = d->findChild<QPlainTextEdit *>(QStringLiteral("Editor"));
            // Compared inside EXPECT_TRUE so that a failure does not print over a megabyte of text
            // twice.
            EXPECT_TRUE(editor->toPlainText() == expected);
            // The newest entries show.
            EXPECT_EQ(editor->textCursor().position(), editor->document()->characterCount() - 1);
        },
        true);

    // Left while it loads: the window closes at once and the cheque gets the keys back.
    inJournal(
        [](QDialog *d) {
            // Makes sure the loading is still under way; otherwise the Escape below would only
            // test an ordinary close.
            EXPECT_FALSE(d->findChild<QWidget *>(QStringLiteral("ProgressJournal"))->isHidden());
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
        },
        true);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(w()->focusWidget(), w()->ctl<QWidget>("EditSaisieSomme"));
}
