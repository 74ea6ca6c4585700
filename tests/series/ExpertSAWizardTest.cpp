/*
 * Drives the series editor through its creation wizard by keys and clicks, and checks the
 * guidance, the buttons shown, the tagged text and the files saved. A cheque line goes payee,
 * amount, optional variables, then the PRINT tag, after which the wizard asks whether another line
 * follows. The steps given to runEditor run inside the editor's modal loop. The answers of the
 * prompter are queued before the key or click that raises a question, because the question comes
 * while that action is still running. The header-variable question is a dialog of its own, so
 * withVariableQuestion wraps the action that validates the amount.
 */
#include "series/ExpertSAFixture.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTextBlock>

namespace {

// Only a fragment of the question: its text goes on with the number of lines so far, which some
// tests match instead of this beginning.
const QString kAnother = QStringLiteral("Souhaitez-vous ajouter une autre ligne");
const QString kQuit = QStringLiteral("Avant de quitter");

class ExpertSAWizardTest : public ExpertSAFixture
{
protected:
    // The colour of the text at the first occurrence of the fragment.
    QColor colourAt(const QString &fragment) const
    {
        // The search starts at the top of the document, so for a tag written on each line the
        // colour is that of the first line's tag.
        QTextDocument *doc = in<QTextEdit>("RichEditSA")->document();
        const QTextCursor found = doc->find(fragment);
        // A missing fragment is reported without leaving the function, since an ASSERT cannot be
        // used in one that returns a value.
        EXPECT_FALSE(found.isNull()) << fragment.toStdString();
        QTextCursor c(doc);
        // A cursor reports the format of the character before it, hence the step of one. With
        // "START" and its brackets on the first line, the BEN tag begins at position 8 and the
        // cursor is set at 9 to read its opening bracket.
        c.setPosition(found.selectionStart() + 1);
        return c.charFormat().foreground().color();
    }

    // Opens the wizard, starts it with Enter and types the payee: the amount step is next.
    void toAmountStep(const std::function<void()> &steps)
    {
        // The caller's steps run inside the same modal loop, with the amount entry empty and
        // focused; an editor they leave open is closed by runEditor.
        runEditor(QStringLiteral("NEW"), QString(), [&](TExpertSA &) {
            key(Qt::Key_Return);
            type(QStringLiteral("P"));
            key(Qt::Key_Return);
            steps();
        });
    }
};

} // namespace

// Walks the whole wizard once, with a variable on the first cheque and none on the second, then
// saves and compares the file byte for byte.
TEST_F(ExpertSAWizardTest, ButtonsAndEnterBuildTheFileOfTwoChequesWithAHeaderVariable)
{
    const QString file = path(QStringLiteral("Deux.txt"));
    runEditor(QStringLiteral("NEW"), QString(), [&](TExpertSA &e) {
        QSignalSpy savedAs(&e, &TExpertSA::savedAs);
        EXPECT_EQ(in<QLabel>("lblMode")->text(), QStringLiteral("Mode Création"));
        EXPECT_EQ(info(), QStringLiteral("Pour commencer, veuillez cliquer sur le bouton <START>"));
        EXPECT_FALSE(shown("edtSaisie"));
        EXPECT_FALSE(shown("UndoBtn"));
        EXPECT_FALSE(enabled("PrintBtn"));
        EXPECT_FALSE(enabled("CodeBtn"));

        key(Qt::Key_Return); // the start, through the focused zero-size button
        EXPECT_EQ(text(), QStringLiteral("<START>\n"));
        EXPECT_FALSE(shown("btnStart"));
        EXPECT_TRUE(shown("btnBen"));
        EXPECT_EQ(focus(), in("edtSaisie"));
        // Red marks text not yet saved; the same strip is expected blue after the save below.
        EXPECT_EQ(strip(), QColor(Qt::red));

        // The mouse over the text leaves the keys with the entry.
        in<QTextEdit>("RichEditSA")->setFocus();
        QWidget *viewport = in<QTextEdit>("RichEditSA")->viewport();
        // The event is sent straight to the viewport, so the check does not depend on where the
        // real pointer is. The focus was moved to the text just before, otherwise the entry would
        // hold it already and the check would prove nothing.
        QMouseEvent move(QEvent::MouseMove, QPointF(40, 40), viewport->mapToGlobal(QPointF(40, 40)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        EXPECT_EQ(focus(), in("edtSaisie"));
        type(QStringLiteral("Dupont"));
        // Six letters of "Dupont" at two pixels each give 126; once the payee is written and the
        // entry emptied, the width is back to 114.
        EXPECT_EQ(in("edtSaisie")->width(), 114 + 6 * 2);
        key(Qt::Key_Return);
        EXPECT_EQ(info(), QStringLiteral("Veuillez saisir la somme et ensuite valider sur le bouton ci-dessous"));
        EXPECT_EQ(in("edtSaisie")->width(), 114);
        EXPECT_FALSE(shown("btnBen"));
        EXPECT_TRUE(shown("btnSom"));
        EXPECT_TRUE(enabled("PrintBtn"));

        type(QStringLiteral("12,5"));
        // The Yes is not remembered, so the question must come again for the second cheque.
        withVariableQuestion(Answer{true, false}, [] { key(Qt::Key_Return); });
        for (const char *b : {"btnDiv1", "btnDiv5", "btnDiv9"})
            EXPECT_TRUE(shown(b)) << b;
        // After a Yes the line cannot be closed at once: the PRINT button appears only when a
        // first variable has been written.
        EXPECT_FALSE(shown("btnPrint"));
        EXPECT_TRUE(info().startsWith(QStringLiteral("Veuillez saisir le contenu de votre première variable")));

        type(QStringLiteral("Facture 3"));
        key(Qt::Key_Return); // the first variable left: div_1
        EXPECT_FALSE(shown("btnDiv1"));
        EXPECT_TRUE(shown("btnPrint"));

        // The entry is empty at this point, so the count question is the only one the Right key
        // raises; text left in the entry would first bring the question about abandoning it.
        prompter().expectMessage(QStringLiteral("(Vous en êtes à une ligne de chèque)"), B::Yes);
        key(Qt::Key_Right); // "<PRINT>"
        EXPECT_EQ(info(),
                  QStringLiteral("Veuillez saisir le bénéficiaire et ensuite valider sur le bouton ci-dessous"));

        type(QStringLiteral("Martin"));
        key(Qt::Key_Return);
        type(QStringLiteral("100"));
        // One Enter raises two questions here: the No to the header variable closes the line at
        // once, which brings the question about another line. Both answers must therefore be ready
        // before the key.
        prompter().expectMessage(QStringLiteral("(Vous en êtes à 2 lignes de chèques)"), B::No);
        withVariableQuestion(Answer{false, false}, [] { key(Qt::Key_Return); });

        EXPECT_EQ(info(), QStringLiteral("Vous venez de réaliser une programmation sur deux chèques.\r\n\r\n     Par "
                                         "précaution avant l'impression directe,\r\n     Faudra passer ce fichier "
                                         "en mode DEBUG."));
        EXPECT_TRUE(cues().contains(QStringLiteral("Son001.wav")));
        EXPECT_EQ(colourAt(QStringLiteral("<START>")), QColor(0xFF, 0xFF, 0xFF));
        EXPECT_EQ(colourAt(QStringLiteral("<BEN>")), QColor(0xC6, 0xC6, 0xFF));
        // The payee has a colour of its own, apart from that of the tags around it.
        EXPECT_EQ(colourAt(QStringLiteral("Dupont")), QColor(Qt::yellow));
        EXPECT_EQ(colourAt(QStringLiteral("</SOM>")), QColor(0xA8, 0xFF, 0xA8));
        EXPECT_EQ(colourAt(QStringLiteral("<div_1>")), QColor(0xFF, 0xA4, 0xFF));
        EXPECT_EQ(colourAt(QStringLiteral("<PRINT>")), QColor(0xFF, 0x00, 0x00));

        prompter().expectSaveFile(QString(), file);
        click("SaveBtn");
        EXPECT_FALSE(e.modified());
        EXPECT_EQ(strip(), QColor(Qt::blue));
        EXPECT_EQ(e.windowTitle(), file);
        EXPECT_EQ(savedAs.count(), 1);
        // The first argument of the first emission carries the name chosen in the dialog.
        EXPECT_EQ(savedAs.value(0).value(0).toString(), file);
        key(Qt::Key_Escape); // saved: no question
        EXPECT_FALSE(e.isVisible());
    });
    // The text in the editor has bare line feeds, the file has carriage return and line feed. The
    // typed "12,5" and "100" were completed to "12,50" and "100,00".
    EXPECT_EQ(readFile(QStringLiteral("Deux.txt")),
              QByteArray("<START>\r\n<BEN>Dupont</BEN><SOM>12,50</SOM><div_1>Facture 3</div_1><PRINT>\r\n"
                         "<BEN>Martin</BEN><SOM>100,00</SOM><PRINT>\r\n</END>\r\n//\r\n"));
    // The main window's hidden path field receives the new name, where it was empty when the
    // editor opened.
    EXPECT_EQ(w()->ctl<QLineEdit>("edtPathSA")->text(), file);
}

TEST_F(ExpertSAWizardTest, ARememberedNoClosesEveryFollowingLineRightAfterItsAmount)
{
    runEditor(QStringLiteral("NEW"), QString(), [&](TExpertSA &) {
        key(Qt::Key_Space); // Space starts too
        // Eleven lines go past ten, so that the count is also seen with two digits.
        for (int line = 1; line <= 11; ++line) {
            type(QStringLiteral("B%1").arg(line));
            key(Qt::Key_Return);
            type(QString::number(line));
            // Queued before the amount is validated: with a No to the variables, that same key
            // closes the line and asks for another.
            prompter().expectMessage(kAnother, line < 11 ? B::Yes : B::No);
            // Stays empty from the second line on, which makes withVariableQuestion fail the test
            // if the question comes although the answer was remembered.
            std::optional<Answer> answer;
            if (line == 1)
                answer = Answer{false, true};
            withVariableQuestion(answer, [] { key(Qt::Key_Return); });
        }
        // The closing guidance spells two as "deux" in the test above, but eleven is expected in
        // figures.
        EXPECT_TRUE(info().startsWith(QStringLiteral("Vous venez de réaliser une programmation sur 11 chèques.\r\n")));
        EXPECT_EQ(text().count(QStringLiteral("<PRINT>")), 11);
        EXPECT_TRUE(text().contains(QStringLiteral("\n<BEN>B2</BEN><SOM>2,00</SOM><PRINT>\n")));
        prompter().expectMessage(kQuit, B::No);
        key(Qt::Key_Escape);
    });
    // The last prompt is the one about quitting, so the question of the eleventh line is the one
    // before it. The header-variable box does not pass through the prompter and shifts nothing.
    const QString last = prompter().prompts().at(prompter().prompts().size() - 2).text;
    EXPECT_TRUE(last.endsWith(QStringLiteral("(Vous en êtes à 11 lignes de chèques)"))) << last.toStdString();
}

// The tags must follow the order of the clicks and keep the number of the button, and a remembered
// Yes must hold for the next line.
TEST_F(ExpertSAWizardTest, VariablesGoInTheOrderClickedAndAnyKeyEndsTheLineOnceAllNineAreUsed)
{
    runEditor(QStringLiteral("NEW"), QString(), [&](TExpertSA &) {
        click("btnStart");
        type(QStringLiteral("Dupont"));
        click("btnBen");
        type(QStringLiteral("5"));
        withVariableQuestion(Answer{true, true}, [this] { click("btnSom"); });
        // A mixed order that uses each of the nine numbers once, so a wizard sorting the variables
        // or numbering them by turn would be caught.
        const int order[] = {3, 1, 9, 2, 4, 5, 6, 7, 8};
        for (int k : order) {
            type(QStringLiteral("v%1").arg(k));
            // The byte array is a temporary that lives until the end of this statement, long
            // enough for click to look the button up by name.
            click(QStringLiteral("btnDiv%1").arg(k).toLatin1().constData());
        }
        EXPECT_FALSE(shown("edtSaisie"));
        EXPECT_EQ(info(), QStringLiteral("Pour continuer, veuillez cliquer sur le bouton <PRINT>"));
        prompter().expectMessage(kAnother, B::Yes);
        // With the nine variables used the entry is hidden, and a plain letter takes the place of
        // the PRINT button instead of being typed.
        key(Qt::Key_A);
        EXPECT_TRUE(shown("edtSaisie"));
        // The second line asks nothing and shows the nine buttons again.
        type(QStringLiteral("Martin"));
        key(Qt::Key_Return);
        type(QStringLiteral("7"));
        // The remembered Yes brings the buttons without a question.
        withVariableQuestion(std::nullopt, [] { key(Qt::Key_Return); });
        EXPECT_TRUE(shown("btnDiv1") && shown("btnDiv9"));
        type(QStringLiteral("x"));
        // Button 2 was used on the first line; it is free again here, and choosing it directly
        // leaves div_1 out of the line.
        click("btnDiv2");
        prompter().expectMessage(kAnother, B::No);
        click("btnPrint");
        settle();
        EXPECT_EQ(text(), QStringLiteral("<START>\n<BEN>Dupont</BEN><SOM>5,00</SOM><div_3>v3</div_3><div_1>v1</div_1>"
                                         "<div_9>v9</div_9><div_2>v2</div_2><div_4>v4</div_4><div_5>v5</div_5>"
                                         "<div_6>v6</div_6><div_7>v7</div_7><div_8>v8</div_8><PRINT>\n"
                                         "<BEN>Martin</BEN><SOM>7,00</SOM><div_2>x</div_2><PRINT>\n</END>\n//\n"));
        prompter().expectMessage(kQuit, B::No);
        key(Qt::Key_Escape);
    });
}

TEST_F(ExpertSAWizardTest, EmptyEntriesWriteNothingAndAPendingEntryCanBeKeptAtPrint)
{
    runEditor(QStringLiteral("NEW"), QString(), [&](TExpertSA &) {
        key(Qt::Key_Return);
        // The first Enter started the wizard; this one validates an empty payee, which is refused
        // and writes no tag.
        key(Qt::Key_Return);
        EXPECT_EQ(info(), QStringLiteral("Ce champ \"Bénéficiaire\" ne peut rester vide"));
        EXPECT_EQ(in<QLabel>("lblInfo")->palette().color(QPalette::WindowText), QColor(Qt::red));
        type(QStringLiteral("Dupont"));
        EXPECT_EQ(info(), QString()); // a change of the entry empties the guidance
        key(Qt::Key_Return);
        click("btnSom");
        EXPECT_EQ(info(), QStringLiteral("Ce champ \"Somme\" ne peut rester vide"));
        // The click on the button showed the refusal; Enter on the entry, still empty, brings the
        // guidance of the step back.
        key(Qt::Key_Return);
        EXPECT_EQ(info(), QStringLiteral("Veuillez saisir la somme et ensuite valider sur le bouton ci-dessous"));
        type(QStringLiteral("8"));
        withVariableQuestion(Answer{true, false}, [] { key(Qt::Key_Return); });
        key(Qt::Key_Return);
        EXPECT_EQ(info(), QStringLiteral("Vous avez cliqué pour ajouter une variable, mais votre saisie est absente"));
        type(QStringLiteral("a"));
        click("btnDiv4");
        type(QStringLiteral("reste"));
        // The No keeps the typed text and leaves the line open: the text below has no PRINT tag
        // yet.
        prompter().expectMessage(QStringLiteral("Souhaitez-vous abandonner la saisie existante ?"), B::No);
        click("btnPrint");
        EXPECT_EQ(entry(), QStringLiteral("reste"));
        EXPECT_EQ(text(), QStringLiteral("<START>\n<BEN>Dupont</BEN><SOM>8,00</SOM><div_4>a</div_4>"));
        // The order matters: giving up "reste" is asked first, and only the Yes leads on to
        // closing the line and to its count.
        prompter()
            .expectMessage(QStringLiteral("Souhaitez-vous abandonner la saisie existante ?"), B::Yes)
            .expectMessage(QStringLiteral("(Vous en êtes à une ligne de chèque)"), B::No);
        click("btnPrint");
        settle();
        // The abandoned entry left no trace between the last variable and the PRINT tag.
        EXPECT_TRUE(text().endsWith(QStringLiteral("<div_4>a</div_4><PRINT>\n</END>\n//\n")));
        EXPECT_TRUE(info().contains(QStringLiteral("un seul chèque.")));
        prompter().expectMessage(kQuit, B::No);
        key(Qt::Key_Escape);
    });
}

TEST_F(ExpertSAWizardTest, TheAmountKeysAreFilteredAndTheAmountCompleted)
{
    // One row gives the keys, the decimals option, what the entry and the guidance show after the
    // keys, and the amount written once validated.
    struct Case {
        const char *keys; // "<" left, "^" Home, "$" End, "~" Backspace
        bool threeDecimals;
        const char *entry;
        const char *info;
        const char *written;
    };
    // The place of the cursor decides. In "12,50" two steps left put it just after the comma: a 7
    // there would make three decimals and is dropped, while Backspace removes the comma and leaves
    // "1250". A comma two steps back in "1234" gives "12,34", but at the start it is refused.
    // Surplus decimals and that misplaced comma are dropped without a message, unlike a letter or
    // a second comma.
    const Case cases[] = {
        {"12", false, "12", "", "12,00"},
        {"12,", false, "12,", "", "12,00"},
        {"12.5", false, "12,5", "", "12,50"},
        {"0", false, "0,", "", "0,00"},
        {",5", false, "0,5", "", "0,50"},
        {"12a", false, "12", "Veuillez saisir une valeur numérique", "12,00"},
        {"1,2,", false, "1,2", "Un séparateur décimal existe déjà", "1,20"},
        {"12,505", false, "12,50", "", "12,50"},
        {"12,50<<7", false, "12,50", "", "12,50"},
        {"12,50<<~", false, "1250", "", "1250,00"},
        {"12,50~7", false, "12,57", "", "12,57"},
        {"12,50^3", false, "312,50", "", "312,50"},
        {"1234^,", false, "1234", "", "1234,00"},
        {"1234<<,", false, "12,34", "", "12,34"},
        {"12", true, "12", "", "12,000"},
        {"12,5", true, "12,5", "", "12,500"},
        {"12,50", true, "12,50", "", "12,500"},
        {"12,5055", true, "12,505", "", "12,505"},
        {"1234^<,", true, "1234", "", "1234,000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        // Set in the main window before the editor opens, for each row anew, so that no row
        // inherits the option of the one before.
        w()->ctl<QCheckBox>("cb3decimal")->setChecked(c.threeDecimals);
        toAmountStep([&] {
            type(QString::fromLatin1(c.keys));
            EXPECT_EQ(entry(), QString::fromLatin1(c.entry));
            EXPECT_EQ(info(), QString::fromUtf8(c.info));
            prompter().expectMessage(kAnother, B::No);
            // A No that is not remembered closes the line right after the amount, so the amount
            // can be checked with the PRINT tag next to it.
            withVariableQuestion(Answer{false, false}, [] { key(Qt::Key_Return); });
            EXPECT_TRUE(text().contains(QStringLiteral("<SOM>%1</SOM><PRINT>").arg(QString::fromLatin1(c.written))))
                << text().toStdString();
            prompter().expectMessage(kQuit, B::No);
            key(Qt::Key_Escape);
        });
    }
}

// Esc is no typed figure: at the amount step too it asks to close instead of being refused.
TEST_F(ExpertSAWizardTest, EscAtTheAmountStepAsksToClose)
{
    // Cancel must leave the step untouched, and No must close.
    toAmountStep([&] {
        type(QStringLiteral("12"));
        prompter().expectMessage(kQuit, B::Cancel);
        key(Qt::Key_Escape);
        // Nothing pending shows that the question really came and was answered.
        EXPECT_EQ(prompter().pending(), 0);
        // Empty guidance shows that the key was not refused as a character that is no figure.
        EXPECT_EQ(info(), QString());
        EXPECT_EQ(entry(), QStringLiteral("12"));

        prompter().expectMessage(kQuit, B::No);
        key(Qt::Key_Escape);
        EXPECT_FALSE(m_editor->isVisible());
    });
    EXPECT_EQ(prompter().pending(), 0);
}

TEST_F(ExpertSAWizardTest, YesToSaveOnCloseKeepsTheWindowOpenUntilTheSaveIsDone)
{
    const QString file = path(QStringLiteral("Fermeture.txt"));
    runEditor(QStringLiteral("NEW"), QString(), [&](TExpertSA &e) {
        key(Qt::Key_Return);
        // Yes asks for a file name, and the missing name stands for a dialog that was cancelled:
        // the editor must then stay open with its text still unsaved.
        prompter().expectMessage(kQuit, B::Yes).expectSaveFile(QString(), std::nullopt);
        key(Qt::Key_Escape);
        EXPECT_TRUE(e.isVisible());
        EXPECT_TRUE(e.modified());
        EXPECT_EQ(strip(), QColor(Qt::red));

        prompter().expectMessage(kQuit, B::Cancel);
        key(Qt::Key_Escape);
        EXPECT_TRUE(e.isVisible());

        prompter().expectMessage(kQuit, B::Yes).expectSaveFile(QString(), file);
        key(Qt::Key_Escape);
        EXPECT_FALSE(e.isVisible());
    });
    // A series that was only started is saved as it stands, without an end tag.
    EXPECT_EQ(readFile(QStringLiteral("Fermeture.txt")), QByteArray("<START>\r\n"));
    const auto &asked = prompter().prompts();
    // Three such questions were asked; the first one serves to check the wording, the icon and the
    // buttons.
    const auto quit = std::find_if(asked.begin(), asked.end(), [](const auto &r) { return r.text.contains(kQuit); });
    // Stops the test here, since the end iterator must not be dereferenced below.
    ASSERT_NE(quit, asked.end());
    EXPECT_EQ(quit->text, QStringLiteral("Avant de quitter :\r\ndésirez-vous sauvegarder les modifications de votre "
                                         "fichier de \"Séries Automatiques\" ?"));
    EXPECT_EQ(quit->icon, Prompter::Icon::Warning);
    EXPECT_EQ(quit->buttons, (Prompter::Buttons{B::Yes, B::No, B::Cancel}));
}

TEST_F(ExpertSAWizardTest, RefusingToReplaceAFileSavesNothingUntilANewNameIsChosen)
{
    // The file must exist before the save, or the question about replacing it would not come.
    writeFile(QStringLiteral("Ancien.txt"), "ancien\r\n");
    const QString old = path(QStringLiteral("Ancien.txt"));
    const QString fresh = path(QStringLiteral("Nouveau.txt"));
    runEditor(QStringLiteral("NEW"), QString(), [&](TExpertSA &e) {
        QSignalSpy savedAs(&e, &TExpertSA::savedAs);
        key(Qt::Key_Return);
        // The dialog gives the taken name first, then the No refuses to overwrite it.
        prompter()
            .expectSaveFile(QString(), old)
            .expectMessage(
                QStringLiteral(
                    "ATTENTION : le fichier \"Ancien.txt\" existe déjà !\r\n\r\nDésirez-vous le remplacer ?"),
                B::No);
        click("SaveBtn");
        EXPECT_TRUE(e.modified());
        EXPECT_TRUE(enabled("SaveBtn"));
        EXPECT_EQ(savedAs.count(), 0);
        // The refused name must not reach the main window either.
        EXPECT_TRUE(w()->ctl<QLineEdit>("edtPathSA")->text().isEmpty());

        prompter().expectSaveFile(QString(), fresh);
        click("SaveBtn");
        EXPECT_FALSE(e.modified());
        EXPECT_EQ(savedAs.count(), 1);

        // The file named now is written again without a question.
        type(QStringLiteral("Dupont"));
        key(Qt::Key_Return);
        click("SaveBtn");
        // The signal tells of a new name, not of each save: the second save goes to the same file
        // and the count stays at one.
        EXPECT_EQ(savedAs.count(), 1);
    });
    EXPECT_EQ(readFile(QStringLiteral("Ancien.txt")), QByteArray("ancien\r\n"));
    EXPECT_EQ(readFile(QStringLiteral("Nouveau.txt")), QByteArray("<START>\r\n<BEN>Dupont</BEN>\r\n"));
    EXPECT_EQ(w()->ctl<QLineEdit>("edtPathSA")->text(), fresh);
    const auto &asked = prompter().prompts();
    const auto replace = std::find_if(asked.begin(), asked.end(), [](const auto &r) {
        return r.caption == QLatin1String("Remplacement de fichiers...");
    });
    ASSERT_NE(replace, asked.end());
    // No is the default button, so a hasty Enter does not overwrite a file.
    EXPECT_EQ(replace->defaultButton, B::No);
}
