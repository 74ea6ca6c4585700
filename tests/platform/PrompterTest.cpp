/*
 * Exercises the prompts the program shows its user, in two forms. The real Prompter builds Qt
 * message boxes and file choosers; because those calls block until the dialog closes, a
 * ModalDriver step is queued first and acts on the dialog from inside the call. ScriptedPrompter
 * stands in for it behind Prompter::instance(): expectations are queued, prompts take them in
 * order, and what was asked is recorded for checking afterwards. Its failures are themselves
 * tested, including the one its destructor raises for an expectation left over. The last test
 * checks the French texts of Qt's own dialogs.
 */
#include "platform/DefaultErrorBox.h"
#include "platform/Prompter.h"
#include "platform/QuillaneApplication.h"
#include "support/ErrorBoxRecorder.h"
#include "support/ModalDriver.h"
#include "support/QtPrinters.h"
#include "support/ScriptedPrompter.h"
#include "support/TypedText.h"

#include <QColorDialog>
#include <QTranslator>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

using Button = Prompter::Button;
using Icon = Prompter::Icon;

// Builds the box without running it, so its labels, default and escape buttons can be read
// directly.
TEST(RealPrompter, BoxShowsFrenchButtonsInOrderWithItsDefault)
{
    const Prompter::Buttons all = {Button::Ok,    Button::Cancel, Button::Yes,      Button::No,     Button::Abort,
                                   Button::Retry, Button::Ignore, Button::YesToAll, Button::NoToAll};
    const auto box = Prompter::buildMessageBox(
        {QString(), QStringLiteral("Ligne 1\r\n<b>Ligne 2</b>"), Icon::Error, all, Button::Retry});
    // Parallel to the list of buttons above: the label at an index belongs to the answer at the
    // same index, for example Retry and "Réessayer" both at 5. A button added to one list needs
    // its label at the same place in the other.
    const QStringList expected = {"OK",        "Annuler", "Oui",           "Non",          "Abandonner",
                                  "Réessayer", "Ignorer", "Oui pour tout", "Non pour tout"};
    // The layout orders buttons by role; each carries the answer it gives.
    ASSERT_EQ(box->buttons().size(), expected.size());
    for (QAbstractButton *b : box->buttons()) {
        // Goes from the widget back to its answer, then to that answer's place in the list. An
        // answer that was not asked for gives -1, and the assertion below stops the test before
        // that is used as an index.
        const int which = all.indexOf(static_cast<Button>(b->property("promptButton").toInt()));
        ASSERT_GE(which, 0);
        EXPECT_EQ(b->text(), expected.at(which));
    }
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Quillane"));
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    // Stored texts are plain: no markup is interpreted, CR LF becomes one line break.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    // Two rules in one string: the CR is gone from the line break, and the tags are still there as
    // characters.
    EXPECT_EQ(box->text(), QStringLiteral("Ligne 1\n<b>Ligne 2</b>"));
    EXPECT_EQ(box->defaultButton()->text(), QStringLiteral("Réessayer"));
    // Escape goes to Cancel although Retry is the default: the two are chosen separately.
    EXPECT_EQ(box->escapeButton()->text(), QStringLiteral("Annuler"));
}

// Escape means Cancel if it is offered, else No, else the default button. The rows go down that
// list, then cover messages whose buttons or default have to be repaired first.
TEST(RealPrompter, EscapeAnswersCancelThenNoThenTheDefault)
{
    struct Case {
        Prompter::Buttons buttons;
        Button defaultButton;
        Button escape;
    };
    const Case cases[] = {
        {{Button::Yes, Button::No, Button::Cancel}, Button::Yes, Button::Cancel},
        {{Button::Yes, Button::No}, Button::Yes, Button::No},
        {{Button::Abort, Button::Retry, Button::Ignore}, Button::Retry, Button::Retry},
        {{Button::Ok}, Button::Ok, Button::Ok},
        {{}, Button::Yes, Button::Ok},                                // no buttons: OK alone, which is also the default
        {{Button::Retry, Button::Ignore}, Button::No, Button::Retry}, // a default not offered: the first
    };
    for (const Case &c : cases) {
        // Normalising comes first because the last two rows depend on it. With Retry and Ignore
        // offered and No as the default, the default becomes Retry; neither Cancel nor No is
        // offered, so Escape answers Retry.
        const auto m = Prompter::normalized(
            {QStringLiteral("Titre"), QStringLiteral("Texte"), Icon::None, c.buttons, c.defaultButton});
        // The label of the expected button is printed on failure, as the loop gives no other sign
        // of which row went wrong.
        EXPECT_EQ(Prompter::escapeButton(m), c.escape) << Prompter::buttonText(c.escape).toStdString();
    }
}

// Runs the same question three times, closing it by a click, by Escape and by Return. The three
// answers differ, so a fixed or stale answer could not pass.
TEST(RealPrompter, RunsTheBoxAndAnswersTheButtonPressed)
{
    Prompter real;
    // Takes any callable, since every lambda has a type of its own. Each call has a fresh driver,
    // so the count of steps run starts again from zero.
    const auto answerWith = [&](auto action) {
        ModalDriver driver;
        // Queued before message(), which does not return while the box is open; a step added after
        // it would come too late to close the box.
        driver.thenOn<QMessageBox>([action](QMessageBox *box) { action(box); });
        const Button answer = real.message({QStringLiteral("Remplacement de fichiers..."),
                                            QStringLiteral("Désirez-vous le remplacer ?"),
                                            Icon::Warning,
                                            {Button::Yes, Button::No, Button::Cancel},
                                            Button::No});
        // Shows that the answer came from the step acting on a real box, not from a call that
        // returned without showing one.
        EXPECT_EQ(driver.ran(), 1);
        return answer;
    };
    EXPECT_EQ(answerWith([](QMessageBox *box) {
                  for (QAbstractButton *b : box->buttons()) {
                      // The button is looked up by its label, because its position depends on the
                      // layout and not on the order asked for.
                      if (b->text() == QStringLiteral("Oui"))
                          b->click();
                  }
              }),
              Button::Yes);
    EXPECT_EQ(answerWith([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); }), Button::Cancel);
    // Return presses the default button, which is No in this question, while Escape above gives
    // Cancel.
    EXPECT_EQ(answerWith([](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Return); }), Button::No);
}

TEST(ScriptedPrompter, AnswersPromptsInOrderAndRecordsThem)
{
    // While this object lives, Prompter::instance() returns it, so code that asks through the
    // instance gets the scripted answers.
    ScriptedPrompter prompts;
    // The first argument is a fragment to find in the prompt, and it may be in the caption or in
    // the text: "Sauvegarde non exclusive" is found in a caption, "existe déjà" in a text. The
    // second is the answer to give. The order of these calls is the order in which the prompts
    // must come.
    prompts.expectMessage(QStringLiteral("Sauvegarde non exclusive"), Button::Yes)
        .expectMessage(QStringLiteral("existe déjà"), Button::Cancel)
        .expectOpenFile(QStringLiteral("document RTF"), QStringLiteral("/tmp/entete.rtf"))
        .expectSaveFile({}, std::nullopt)
        .expectColour({}, QColor(Qt::red))
        .expectFont({}, std::nullopt)
        .expectPrint({}, true);
    Prompter *p = Prompter::instance();
    ASSERT_EQ(p, &prompts);

    // question() is a message with Yes and No that returns true for Yes; the first record below
    // shows the two buttons it offered.
    EXPECT_TRUE(p->question(QStringLiteral("Sauvegarde non exclusive..."), QStringLiteral("VALIDEZ-VOUS CE CHOIX ?"),
                            Button::Yes, Icon::Warning));
    EXPECT_EQ(p->message({QStringLiteral("Remplacement de fichiers..."),
                          QStringLiteral("le fichier existe déjà !"),
                          Icon::Warning,
                          {Button::Yes, Button::No, Button::Cancel},
                          Button::No}),
              Button::Cancel);
    EXPECT_EQ(p->openFile({QStringLiteral("Ouvrir le document RTF souhaité"), QStringLiteral("/p/Param"), {}, {}, {}}),
              QStringLiteral("/tmp/entete.rtf"));
    // An empty optional is how a chooser reports that the user cancelled.
    EXPECT_EQ(p->saveFile({}), std::nullopt);
    EXPECT_EQ(p->chooseColor(Qt::white), QColor(Qt::red));
    EXPECT_EQ(p->chooseFont(QFont()), std::nullopt);
    EXPECT_TRUE(p->print(nullptr));
    // Every expectation has been used. One still pending would make the destructor fail the test.
    EXPECT_EQ(prompts.pending(), 0);

    // Stops the test if a record is missing, since the checks below read by index.
    ASSERT_EQ(prompts.prompts().size(), 7);
    const ScriptedPrompter::Record &first = prompts.prompts().at(0);
    EXPECT_EQ(first.kind, ScriptedPrompter::Kind::Message);
    EXPECT_EQ(first.icon, Icon::Warning);
    EXPECT_EQ(first.buttons, (Prompter::Buttons{Button::Yes, Button::No}));
    EXPECT_EQ(first.defaultButton, Button::Yes);
    EXPECT_EQ(prompts.prompts().at(1).defaultButton, Button::No);
    // For a file chooser the recorded text is the folder it was asked to open in, not its title.
    EXPECT_EQ(prompts.prompts().at(2).text, QStringLiteral("/p/Param"));
    // For the colour chooser the recorded text is the name of the starting colour, here white.
    EXPECT_EQ(prompts.prompts().at(4).text, QStringLiteral("#ffffff"));
}

// The statements below may not use the test's locals (a gtest rule), hence the statics.
TEST(ScriptedPrompter, FailsAtOnceOnAnUnexpectedPromptAndDismissesIt)
{
    static Button answer;
    static std::optional<QString> path;
    // The macro passes only if its block raises exactly one non-fatal failure containing the given
    // text. The prompter therefore lives inside the block, so that a failure from its destructor
    // is counted there too.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompter p;
            answer = p.message({QStringLiteral("Titre"),
                                QStringLiteral("Inattendue"),
                                Icon::Question,
                                {Button::Yes, Button::No, Button::Cancel},
                                Button::Yes});
        },
        "unexpected message \"Titre\": \"Inattendue\"");
    // An unexpected prompt is answered as Escape would answer it: Cancel, although the default was
    // Yes.
    EXPECT_EQ(answer, Button::Cancel);

    // A message that does not match leaves the expectation in the queue. The first question is
    // dismissed, which for Yes and No means No, and the second one then matches and uses up the
    // expectation.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompter p;
            p.expectMessage(QStringLiteral("ÉCRASER CE DOSSIER"), Button::Yes);
            answer = p.question({}, QStringLiteral("Autre question"), Button::Yes) ? Button::Yes : Button::No;
            // The expected one is still next; taking it keeps the destructor from failing too.
            p.question({}, QStringLiteral("DÉSIREZ-VOUS TOUT DE MÊME ÉCRASER CE DOSSIER ?"), Button::No);
        },
        "expected a message matching \"ÉCRASER CE DOSSIER\"");
    EXPECT_EQ(answer, Button::No);

    // The same holds when the kind differs: a file chooser does not take an expected message. It
    // returns no path, as if cancelled, and the question after it empties the queue.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompter p;
            p.expectMessage({}, Button::Yes);
            path = p.openFile({QStringLiteral("Ouvrir"), {}, {}, {}, {}});
            p.question({}, QStringLiteral("x"), Button::No);
        },
        "unexpected open-file chooser \"Ouvrir\"");
    EXPECT_EQ(path, std::nullopt);

    // The prompt matches but the script answers Yes where only OK is offered. The expectation
    // counts as used, so this is the block's single failure, and the caller gets OK, a button it
    // did offer.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompter p;
            p.expectMessage({}, Button::Yes);
            answer = p.message({{}, QStringLiteral("Info"), Icon::Information, {Button::Ok}, Button::Ok});
        },
        "the scripted answer is not a button of");
    EXPECT_EQ(answer, Button::Ok);

    // Nothing is asked here, so the failure comes from the destructor at the end of the block.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompter p;
            p.expectMessage(QStringLiteral("VALIDEZ-VOUS"), Button::Yes);
        },
        "expected prompt never came: message matching \"VALIDEZ-VOUS\"");
}

// An error box reaches the prompter like any other message, unless an ErrorBoxRecorder is alive to
// catch it first.
TEST(ScriptedPrompter, SeesTheDefaultErrorBoxUnlessARecorderTakesIt)
{
    ScriptedPrompter prompts;
    prompts.expectMessage(QStringLiteral("Échec sur opération 1/3"), Button::Ok);
    DefaultErrorBox::show(QStringLiteral("Échec sur opération 1/3 de restauration du fichier Quilpar.ini"));
    ASSERT_EQ(prompts.prompts().size(), 1);
    const ScriptedPrompter::Record &box = prompts.prompts().at(0);
    EXPECT_EQ(box.caption, QStringLiteral("Quillane"));
    // The box adds the closing full stop that the caller's text lacks.
    EXPECT_EQ(box.text, QStringLiteral("Échec sur opération 1/3 de restauration du fichier Quilpar.ini."));
    EXPECT_EQ(box.icon, Icon::Error);
    EXPECT_EQ(box.buttons, Prompter::Buttons{Button::Ok});
    {
        // Lives only for this inner scope. The count after it is still 1, which shows that the
        // second error never reached the prompter.
        ErrorBoxRecorder boxes;
        DefaultErrorBox::show(QStringLiteral("Erreur !"));
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Erreur !")});
    }
    EXPECT_EQ(prompts.prompts().size(), 1);
}

TEST(RealPrompter, SaveChooserAddsTheSuffixAndLeavesTheReplaceQuestionToTheProgram)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The capital suffix matters: the chooser is given "RTF", so typing "entete" must lead to
    // exactly this file even where file names are case-sensitive.
    QFile existing(dir.filePath(QStringLiteral("entete.RTF")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    Prompter real;
    // Types a name into the chooser, accepts or rejects it, and returns what saveFile() gave back.
    const auto chooseWith = [&](const QString &typed, bool accept) {
        // Anything more (Qt's own replace question) fails the test and is closed by the driver,
        // and the chooser the step left open with it.
        ModalDriver driver;
        driver.thenOn<QFileDialog>([typed, accept](QFileDialog *dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Enregistrer votre document RTF"));
            // The name typed in the file name field, which has the focus.
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            // In a lambda this assertion leaves the step, not the test; the chooser then stays
            // open until the driver closes it.
            ASSERT_NE(name, nullptr);
            // Typing over the selection replaces any name already in the field.
            name->selectAll();
            typeText(name, typed);
            // Called by name because accept() is protected in QFileDialog.
            QMetaObject::invokeMethod(dialog, accept ? "accept" : "reject");
        });
        const auto chosen = real.saveFile({QStringLiteral("Enregistrer votre document RTF"),
                                           dir.path(),
                                           {},
                                           QStringLiteral("Fichiers RTF (*.rtf)"),
                                           QStringLiteral("RTF")});
        EXPECT_EQ(driver.ran(), 1);
        return chosen;
    };
    // The file exists, yet the path comes back with no question asked: the caller has to ask
    // before replacing it.
    EXPECT_EQ(chooseWith(QStringLiteral("entete"), true), dir.filePath(QStringLiteral("entete.RTF")));
    EXPECT_EQ(chooseWith(QStringLiteral("nouveau"), true), dir.filePath(QStringLiteral("nouveau.RTF")));
    // A rejected chooser gives nothing, even with a name typed in.
    EXPECT_EQ(chooseWith(QStringLiteral("nouveau"), false), std::nullopt);
}

TEST(QtDialogs, SpeakFrenchWhateverTheDesktopLanguage)
{
    const int installed = QuillaneApplication::installFrenchTranslations(*QCoreApplication::instance());
    // The translators are found as children of the application object, which is what lets the loop
    // at the end remove them.
    const auto translators = QCoreApplication::instance()->findChildren<QTranslator *>();
    EXPECT_GE(installed, 1);
    // Texts of Qt's own colour and file dialogs.
    EXPECT_EQ(QColorDialog::tr("Select Color"), QStringLiteral("Sélectionner une couleur"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Voir dans :"));
    // The application outlives this test, so translators left installed would change the Qt texts
    // seen by the tests that run after it.
    for (QTranslator *t : translators) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}
