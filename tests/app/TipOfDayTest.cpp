/*
 * Follows the tip window from the menu or the start to its closing, and its TipOfDay_Show key from
 * one run to the next. start() creates and shows the main window, openFromMenu() triggers the menu
 * action, and tip() gives the window or null as long as none has been made. Each close() of the
 * main window saves the key that the next start() reads, so the runs inside a test depend on their
 * order. shownNumber() both returns the number on the label and checks that the text shown belongs
 * to it.
 */
#include "app/TMainFormQL.h"
#include "app/TTipOfDay.h"
#include "platform/IniFile.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>

class TipOfDayTest : public MainWindowFixture
{
protected:
    void start()
    {
        // A failed ASSERT leaves only this function, skipping show(); it also requires the
        // function to return void.
        ASSERT_TRUE(create());
        show();
    }
    void openFromMenu() { trigger("ppmAstuceDuJour"); }
    TTipOfDay *tip() const { return w()->ownWindow<TTipOfDay>(); }
    QString stored() const
    {
        // The file is opened anew at each call, so the value is that of the last save. The
        // fallback word tells a missing key from a stored 0.
        return IniFile(path("Param/Quilpar.ini")).ReadString("SHOW", "TipOfDay_Show", QStringLiteral("absent"));
    }
    // The tip number on the label, checked against the tip shown.
    int shownNumber() const
    {
        // The tip window must exist: tip() is used here without a null check.
        const QString label = tip()->findChild<QLabel *>(QStringLiteral("lblNumberAstuce"))->text();
        const auto m = QRegularExpression(QStringLiteral("^Astuce numéro (\\d+) sur 104 :$")).match(label);
        EXPECT_TRUE(m.hasMatch()) << label.toStdString();
        const int n = m.captured(1).toInt();
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 104);
        const QStringList all =
            tip()->findChild<QPlainTextEdit *>(QStringLiteral("mmTipStrings"))->toPlainText().split('\n');
        EXPECT_EQ(tip()->findChild<QTextEdit *>(QStringLiteral("reTips"))->toPlainText(), all.value(n - 1));
        return n;
    }
};

TEST_F(TipOfDayTest, OpenedOnceFromTheMenuThenAtEveryStartUntilUnticked)
{
    start();
    EXPECT_EQ(tip(), nullptr) << "no key: no tip at start";
    openFromMenu();
    ASSERT_NE(tip(), nullptr);
    EXPECT_TRUE(tip()->isVisible());
    // The box is ticked although the file has no key yet, so opening the window once is enough for
    // the close to store 1.
    EXPECT_TRUE(tip()->findChild<QCheckBox *>(QStringLiteral("cbRevoirLancement"))->isChecked());
    const QStringList all =
        tip()->findChild<QPlainTextEdit *>(QStringLiteral("mmTipStrings"))->toPlainText().split('\n');
    EXPECT_EQ(all.size(), 104);
    // The four tips given word for word, and no tip empty or twice.
    for (const QString &given :
         {QStringLiteral("Un simple clic sur le pavé F1 de votre clavier, lancera automatiquement la Foire Aux Questions "
                         "de Quillane. Mais il faudra bien entendu, que ce programme soit lancé, et soit en fenêtre "
                         "active."),
          QStringLiteral("Vous pouvez changer soit enlever, le libellé existant sur le bouton \"Valider\". Voir dans "
                         "l'onglet \"Préférences...\"."),
          QStringLiteral("Afin de ne plus revoir cette boîte d'astuce du jour ; suffit de décocher \"Revoir au prochain "
                         "lancement\". Pour revoir automatiquement cette boite d'astuce du jour, suffit de lancer cette "
                         "option et de cocher \"Revoir au prochain lancement\"."),
          QStringLiteral("La hauteur de la souche supérieure est réglable de 14 à 30 millimètres.")})
        EXPECT_TRUE(all.contains(given)) << given.toStdString();
    QStringList distinct = all;
    distinct.removeDuplicates();
    EXPECT_EQ(distinct.size(), all.size());
    // Here tip is the text of one tip and hides the fixture's tip() inside the loop.
    for (const QString &tip : all)
        EXPECT_GT(tip.trimmed().size(), 20) << tip.toStdString();
    shownNumber();
    close();
    EXPECT_EQ(stored(), QStringLiteral("1"));

    // No settings are given again: this run reads the 1 that the previous close stored.
    start();
    ASSERT_NE(tip(), nullptr) << "the tip opens at the start";
    EXPECT_TRUE(tip()->isVisible());
    QTest::mouseClick(tip()->findChild<QCheckBox *>(QStringLiteral("cbRevoirLancement")), Qt::LeftButton);
    close();
    EXPECT_EQ(stored(), QStringLiteral("0"));

    start();
    EXPECT_EQ(tip(), nullptr);
    close();
    EXPECT_EQ(stored(), QStringLiteral("0")) << "a run without the window leaves the key";
}

TEST_F(TipOfDayTest, NextPicksAnotherAndClosingOnlyHides)
{
    start();
    openFromMenu();
    ASSERT_NE(tip(), nullptr);
    // Kept to prove by address that the menu brings back the same window instead of building
    // another.
    TTipOfDay *first = tip();
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(tip()->findChild<QPushButton *>(QStringLiteral("bntNext")), Qt::LeftButton);
        shownNumber();
    }
    const int shown = shownNumber();
    // Escape and the close button must only hide the window; tip() has to stay valid for the calls
    // that follow.
    QTest::keyClick(tip(), Qt::Key_Escape);
    EXPECT_FALSE(tip()->isVisible());
    openFromMenu();
    EXPECT_EQ(tip(), first) << "the same window comes back";
    EXPECT_EQ(shownNumber(), shown) << "with the tip last shown";
    QTest::mouseClick(tip()->findChild<QPushButton *>(QStringLiteral("btnClose")), Qt::LeftButton);
    EXPECT_FALSE(tip()->isVisible());
}

TEST_F(TipOfDayTest, NothingBeforeTheWindowHasBeenShown)
{
    // show() is left out on purpose, so the menu action is triggered before the first display and
    // must not create the tip window.
    ASSERT_TRUE(create());
    openFromMenu();
    EXPECT_EQ(tip(), nullptr);
}
