#include "app/TMainFormQL.h"
#include "areas/face/TBigDigits.h"
#include "areas/series/TSerieAutomatique.h"
#include "platform/Cp1252.h"
#include "platform/PdfPrinter.h"
#include "platform/Printers.h"
#include "support/FileSizeLimit.h"
#include "support/FormatChoice.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"
#include "support/PrintPositionChoice.h"
#include "support/ScriptedPrompter.h"
#include "support/TypedText.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using B = Prompter::Button;

namespace {

// Runs the step once on the modal dialog of that name, inside its modal run; a dialog the step
// leaves open is closed, so a failing step never blocks the test. Any other dialog fails the test.
void whenModal(ModalDriver &driver, const QString &name, std::function<void(QDialog *)> step)
{
    driver.then(name, [step = std::move(step)](QDialog *d) {
        QPointer<QDialog> open(d);
        step(d);
        if (open && open->isVisible())
            open->reject();
    });
}

template <typename T = QWidget> T *child(QWidget *parent, const char *name)
{
    T *c = parent->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

void click(QWidget *parent, const char *name)
{
    QWidget *w = child(parent, name);
    ASSERT_TRUE(w->isVisible() && w->isEnabled()) << name;
    QTest::mouseClick(w, Qt::LeftButton);
}

// Lets the loop timer fall due once, after checking that it runs with that interval.
void tick(TSerieAutomatique &r, int interval)
{
    QTimer *t = child<QTimer>(&r, "TimerBoucle");
    ASSERT_TRUE(t->isActive());
    EXPECT_EQ(t->interval(), interval);
    r.TimerBoucleTimer();
}

// Letters and figures of the text in lower case: words split over two lines or hyphenated
// compare as one.
QString squeezed(const QString &text)
{
    return text.toLower().remove(QRegularExpression(QStringLiteral("[^\\p{L}\\p{N},.]")));
}

// A prompter that lets the test look at the program while one of its boxes is open.
class WatchingPrompter : public ScriptedPrompter
{
public:
    std::function<void(const Message &)> onMessage;
    Button message(const Message &m) override
    {
        if (onMessage)
            onMessage(m);
        return ScriptedPrompter::message(m);
    }
};

class SeriesRunnerTest : public MainWindowFixture
{
protected:
    void start(const QByteArray &printKeys = {}, const QByteArray &showKeys = {})
    {
        // Printing without the confirmation panel; the journal on, the stub shown.
        giveSettings("[PRINT]\r\nMigr4To5=1\r\nTags=1\r\n" + printKeys + "[SHOW]\r\nJournal=1\r\n" + showKeys +
                     "[SOUCHESUP]\r\nSoucheHaute=1\r\n");
        ASSERT_TRUE(create());
        show();
        chooseFormat(w(), QStringLiteral("AXA"));
        settle();
        w()->ctl<QLabel>(QStringLiteral("RbPanelNumeroChq"))->setText(QStringLiteral("100"));
    }

    QString series(const char *fixture)
    {
        QFile f(QStringLiteral(QUILLANE_TEST_DATA "/") + QString::fromLatin1(fixture));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        writeFile(QStringLiteral("Doc/") + QString::fromLatin1(fixture), f.readAll());
        return path(QStringLiteral("Doc/") + QString::fromLatin1(fixture));
    }

    QString writeSeries(const QStringList &lines)
    {
        return writeSeriesBytes(Cp1252::encode(lines.join(QStringLiteral("\r\n")) + "\r\n"));
    }

    QString writeSeriesBytes(const QByteArray &bytes)
    {
        writeFile(QStringLiteral("Doc/serie.txt"), bytes);
        return path(QStringLiteral("Doc/serie.txt"));
    }

    // A direct pass over the file whose line between two good cheques is refused with that
    // reason, before anything of it reaches the cheque: only the cheque above it is printed and
    // journaled, and the cheque number moves by one.
    // aboveAmount: the amount field after the conversion of the cheque above (21,00, or 21 with
    // decimals refused).
    void expectRefusedBeforePrinting(const QString &file, const QString &refused, const QString &reason,
                                     const QString &aboveAmount = QStringLiteral("21,00"))
    {
        const int journaled = int(journal().size());
        const int printed = int(printedFiles().size());
        const QString number = w()->ctl<QLabel>(QStringLiteral("RbPanelNumeroChq"))->text();
        if (journaled == 0)
            prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
        prompter().expectMessage(QStringLiteral("STRUCTURE INVALIDE DÉTECTÉE DANS CETTE LIGNE DE FICHIER :\r\n\r\n") +
                                     refused + QStringLiteral("\r\n\r\n") + reason,
                                 B::Ok);
        w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))->setText(file);
        withRunner([&](TSerieAutomatique &r) {
            startDirect(r);
            tick(r, 5000);
            EXPECT_EQ(prompter().pending(), 0);
            EXPECT_TRUE(r.stopped());
            EXPECT_FALSE(child<QTimer>(&r, "TimerBoucle")->isActive());
            EXPECT_EQ(child<QLabel>(&r, "lblCligno")->text(), QStringLiteral("Erreur détectée..."));
            // The cheque still holds the one above the refused line.
            EXPECT_EQ(child<QLabel>(&r, "Label_BEN")->text(), QStringLiteral("Avant"));
            EXPECT_TRUE(
                w()->ctl<QLineEdit>(QStringLiteral("EditBeneficiaire"))->text().startsWith(QStringLiteral("Avant *")));
            EXPECT_EQ(w()->ctl<QLineEdit>(QStringLiteral("EditSaisieSomme"))->text(), aboveAmount);
        });
        EXPECT_EQ(prompter().pending(), 0);
        ASSERT_EQ(printedFiles().size(), printed + 1);
        const QString page = PdfText(pdfPrinter()->lastFile()).allText();
        EXPECT_TRUE(page.contains(QStringLiteral("Avant *"))) << page.toStdString();
        EXPECT_TRUE(squeezed(page).contains(squeezed(QStringLiteral("vingt et un euros")))) << page.toStdString();
        const QList<QStringList> entries = journal();
        ASSERT_EQ(entries.size(), journaled + 1);
        EXPECT_EQ(field(entries.last(), QStringLiteral("Bénéficiaire : ")), QStringLiteral("Avant"));
        EXPECT_EQ(field(entries.last(), QStringLiteral("Chèque n° ")), number);
        EXPECT_EQ(w()->ctl<QLabel>(QStringLiteral("RbPanelNumeroChq"))->text(), QString::number(number.toInt() + 1));
    }

    static QByteArray aroundRefused(const QByteArray &refused)
    {
        return "<START>\r\n<BEN>Avant</BEN><SOM>21</SOM><PRINT>\r\n" + refused +
               "\r\n<BEN>Apres</BEN><SOM>33</SOM><PRINT>\r\n</END>\r\n";
    }

    // The series runner opened from the menu, the step acting in it, then closed with Esc.
    void withRunner(const std::function<void(TSerieAutomatique &)> &step)
    {
        bool ran = false;
        ModalDriver driver;
        whenModal(driver, QStringLiteral("SerieAutomatique"), [&](QDialog *d) {
            ran = true;
            EXPECT_EQ(w()->ownWindow<TSerieAutomatique>(), d);
            step(*static_cast<TSerieAutomatique *>(d));
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Escape);
            EXPECT_FALSE(d->isVisible());
        });
        trigger("SerieAuto");
        EXPECT_TRUE(ran);
        EXPECT_EQ(w()->ownWindow<TSerieAutomatique>(), nullptr);
    }

    // The direct button, then "Oui" in the launch prompt with that optional line typed.
    void startDirect(TSerieAutomatique &r, const QString &optional = {})
    {
        bool asked = false;
        ModalDriver driver;
        whenModal(driver, QStringLiteral("LancerSerieAuto"), [&](QDialog *p) {
            asked = true;
            EXPECT_EQ(QApplication::focusWidget(), child(p, "EditLigneOptionnelle"));
            if (!optional.isEmpty())
                typeText(optional);
            click(p, "BtnOUI");
        });
        click(&r, "BtnPrintChq_DIRECT");
        EXPECT_TRUE(asked);
    }

    PdfPrinter *pdfPrinter() const { return dynamic_cast<PdfPrinter *>(Printers::current()); }

    QStringList printedFiles() const
    {
        return QDir(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation))
            .entryList({QStringLiteral("Quillane-*.pdf")}, QDir::Files);
    }

    // The journal's entries of AXA account 1, each as its lines.
    QList<QStringList> journal() const
    {
        const QString text = Cp1252::decode(readFile(QStringLiteral("Param/J_AXA-Banque1.txt")));
        QList<QStringList> entries;
        for (const QString &block : text.split(QStringLiteral("\r\n\r\n\r\n\r\n"), Qt::SkipEmptyParts))
            if (block.contains(QStringLiteral("Chèque n° ")))
                entries << block.split(QStringLiteral("\r\n"));
        return entries;
    }

    static QString field(const QStringList &entry, const QString &head)
    {
        for (const QString &l : entry)
            if (l.startsWith(head))
                return l.mid(head.size());
        return QStringLiteral("<absent>");
    }
};

} // namespace

// A dozen cheques with every tag, printed one per tick to the PDF printer: each page holds its
// own amount in words, payee, fill, stub line and header variable, and the journal holds each
// cheque once with its own number.
TEST_F(SeriesRunnerTest, ADirectPassPrintsEachChequeOfTheSeriesOnce)
{
    start();
    ASSERT_NE(pdfPrinter(), nullptr);
    // The header of the low A4 position shows the series' header variables.
    writeFile(QStringLiteral("Param/entete.rtf"), "{\\rtf1 ENTETE [$div_1$] [$div_5$] [$div_9$]\\par}");
    w()->ctl<QLineEdit>(QStringLiteral("edtPathRTF"))->setText(path(QStringLiteral("Param/entete.rtf")));
    prompter().expectMessage(QStringLiteral("ENTÊTE LIÉ AU MODULE DE SÉRIES AUTOMATIQUES"), B::Ok);
    choosePrintPosition(w(), "rbPrintA4Bas");
    // The account's own stub sentence, which the series must not replace.
    w()->ctl<QLineEdit>(QStringLiteral("EditLigne1SoucheHaute"))->setText(QStringLiteral("Compte joint"));
    w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))->setText(series("dozen.txt"));

    struct Expected {
        const char *payee;
        const char *words;
        const char *figure;
        const char *stub;   // the stub line printed, if any
        const char *header; // the header line as printed
    };
    const Expected expected[] = {
        {"Dupont SA", "douze", "12,00", "Loyer janvier", "ENTETE [Facture 101] [] []"},
        {"Martin", "cent euros", "100,00", nullptr, "ENTETE [] [] []"},
        {"Société Générale d'Études", "mille deux cent trente-quatre euros et cinquante", "1.234,50", "Études",
         "ENTETE [] [] []"},
        {"Lefèvre", "sept euros", "7,00", nullptr, "ENTETE [] [] []"},
        {"Bernard", "quatre-vingts euros et cinquante", "80,50", "Garage", "ENTETE [] [Cinq] []"},
        {"Petit", "vingt et un euros", "21,00", nullptr, "ENTETE [] [] []"},
        {"Robert", "trois cents euros", "300,00", nullptr, "ENTETE [] [] []"},
        {"Richard", "zéro euro", "0,50", nullptr, "ENTETE [] [] []"},
        {"Durand", "neuf cent quatre-vingt-dix euros", "990,00", nullptr, "ENTETE [] [] [Neuf]"},
        {"Moreau", "quarante-cinq euros", "45,00", nullptr, "ENTETE [] [] []"},
        {"Simon", "soixante euros", "60,00", nullptr, "ENTETE [Un] [] [Dernier]"},
        {"Laurent", "deux millions", "2.000.000,00", nullptr, "ENTETE [] [] []"},
    };
    constexpr int kCount = int(std::size(expected));

    // A tick that falls due while a box of the print is open must not print the cheque again.
    WatchingPrompter watching;
    TSerieAutomatique *running = nullptr;
    int reentered = 0;
    watching.onMessage = [&](const Prompter::Message &m) {
        if (!running || !m.text.contains(QStringLiteral("vient d'être créé")))
            return;
        EXPECT_FALSE(child<QTimer>(running, "TimerBoucle")->isActive());
        const int printed = w()->printedChequeCount();
        running->TimerBoucleTimer();
        EXPECT_EQ(w()->printedChequeCount(), printed);
        ++reentered;
    };
    watching.expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    watching.expectMessage(QStringLiteral("Gestion terminée de l'impression de 12 chèques."), B::Ok);

    withRunner([&](TSerieAutomatique &r) {
        running = &r;
        EXPECT_EQ(child<QLabel>(&r, "EditCheminFichier")->text(), path(QStringLiteral("Doc/dozen.txt")));
        startDirect(r, QStringLiteral("Trimestre 1"));
        EXPECT_EQ(child<QLabel>(&r, "PanelTitre")->text(),
                  QStringLiteral("Imprimer automatiquement une série de 12 chèques"));
        EXPECT_FALSE(child(&r, "pnlDebug")->isVisible());
        EXPECT_FALSE(child(&r, "pnlPrint")->isVisible());
        EXPECT_TRUE(child(&r, "BtnPause")->isEnabled());
        EXPECT_FALSE(child(&r, "BtnChercherFichier")->isEnabled());
        for (int i = 0; i < kCount; ++i) {
            SCOPED_TRACE(expected[i].payee);
            EXPECT_EQ(child<QLabel>(&r, "Label_BEN")->text(), QString::fromUtf8(expected[i].payee));
            EXPECT_EQ(child<QLabel>(&r, "Label_Nbr_Chq")->text(), QString::number(i));
            // The first tick of a fresh window comes after 5 s, the next ones 10 s apart.
            tick(r, i == 0 ? 5000 : 10000);
            ASSERT_EQ(w()->printedChequeCount(), i + 1);
            EXPECT_EQ(w()->ctl<QLabel>("lblNbrChqPrint")->text(), QString::number(i + 1));
            EXPECT_EQ(w()->ownWindow<TBigDigits>()->findChild<QLabel *>("lblNbrChqPrintBD")->text(),
                      QString::number(i + 1));
            const PdfText pdf(pdfPrinter()->lastFile());
            ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
            const QString page = pdf.allText();
            const QString flat = squeezed(page);
            EXPECT_TRUE(flat.contains(squeezed(QString::fromUtf8(expected[i].words)))) << page.toStdString();
            EXPECT_TRUE(page.contains(QString::fromUtf8(expected[i].figure))) << page.toStdString();
            // The payee with its fill of stars.
            EXPECT_TRUE(page.contains(QString::fromUtf8(expected[i].payee) + QStringLiteral(" *")))
                << page.toStdString();
            EXPECT_TRUE(page.contains(QString::fromUtf8(expected[i].header))) << page.toStdString();
            if (expected[i].stub) {
                EXPECT_TRUE(page.contains(QString::fromUtf8(expected[i].stub))) << page.toStdString();
            }
            EXPECT_FALSE(page.contains(QStringLiteral("Compte joint"))) << page.toStdString();
        }
        EXPECT_TRUE(r.stopped());
        EXPECT_FALSE(child<QTimer>(&r, "TimerBoucle")->isActive());
        EXPECT_EQ(child<QLabel>(&r, "PanelTitre")->text(),
                  QStringLiteral("Imprimer automatiquement une série de chèques"));
        EXPECT_TRUE(child(&r, "BtnChercherFichier")->isEnabled());
        EXPECT_FALSE(child(&r, "BtnPause")->isEnabled());
        // The account's stub sentence is back; the optional line served the series only.
        EXPECT_EQ(w()->ctl<QLineEdit>(QStringLiteral("EditLigne1SoucheHaute"))->text(), QStringLiteral("Compte joint"));
        EXPECT_TRUE(w()->ctl<QLineEdit>(QStringLiteral("EditLigneOptionnelle"))->text().isEmpty());
    });
    EXPECT_EQ(reentered, 1);
    EXPECT_EQ(watching.pending(), 0);
    EXPECT_EQ(printedFiles().size(), kCount);

    const QList<QStringList> entries = journal();
    ASSERT_EQ(entries.size(), kCount);
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i);
        const QStringList &e = entries[i];
        EXPECT_EQ(field(e, QStringLiteral("Chèque n° ")), QString::number(100 + i));
        EXPECT_EQ(field(e, QStringLiteral("Bénéficiaire : ")), QString::fromUtf8(expected[i].payee));
        EXPECT_EQ(field(e, QStringLiteral("Ligne optionnelle : ")), QStringLiteral("Trimestre 1"));
    }
    EXPECT_EQ(w()->ctl<QLabel>(QStringLiteral("RbPanelNumeroChq"))->text(), QStringLiteral("112"));
    // Closing the runner left an empty cheque.
    EXPECT_TRUE(w()->ctl<QLineEdit>(QStringLiteral("EditBeneficiaire"))->text().isEmpty());
    EXPECT_EQ(w()->ctl<QLineEdit>(QStringLiteral("EditSaisieSomme"))->text(), QStringLiteral("0"));

    // The stored stub of the account is the account's own.
    close();
    EXPECT_TRUE(Cp1252::decode(settingsBytes()).contains(QStringLiteral("Compte joint")));
    for (const char *series : {"Loyer janvier", "Garage"})
        EXPECT_FALSE(Cp1252::decode(settingsBytes()).contains(QString::fromUtf8(series))) << series;
}

// A refused line in the middle stops the run there: the cheques above it are printed, nothing of
// it nor after it.
TEST_F(SeriesRunnerTest, ABadLineInTheMiddleStopsTheRunBeforeItIsPrinted)
{
    start();
    w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))->setText(series("bad_middle.txt"));
    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    prompter().expectMessage(QStringLiteral("<BEN>Fautif</BEN><SOM>3.5</SOM><PRINT>"), B::Ok);
    withRunner([&](TSerieAutomatique &r) {
        startDirect(r);
        tick(r, 5000);
        EXPECT_EQ(child<QLabel>(&r, "Label_BEN")->text(), QStringLiteral("Avant deux"));
        tick(r, 10000);
        EXPECT_EQ(w()->printedChequeCount(), 2);
        EXPECT_TRUE(r.stopped());
        EXPECT_FALSE(child<QTimer>(&r, "TimerBoucle")->isActive());
        EXPECT_EQ(child<QLabel>(&r, "lblCligno")->text(), QStringLiteral("Erreur détectée..."));
        EXPECT_TRUE(child(&r, "BtnChercherFichier")->isEnabled());
        EXPECT_FALSE(child(&r, "BtnStop_Print")->isVisible());
        // Nothing of the refused line reached the cheque.
        EXPECT_TRUE(
            w()->ctl<QLineEdit>(QStringLiteral("EditBeneficiaire"))->text().startsWith(QStringLiteral("Avant deux *")));
        EXPECT_EQ(w()->ctl<QLineEdit>(QStringLiteral("EditSaisieSomme"))->text(), QStringLiteral("22,00"));
        const PdfText pdf(pdfPrinter()->lastFile());
        EXPECT_TRUE(pdf.allText().contains(QStringLiteral("Avant deux")));
    });
    EXPECT_EQ(prompter().pending(), 0);
    const QList<QStringList> entries = journal();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(field(entries[0], QStringLiteral("Bénéficiaire : ")), QStringLiteral("Avant un"));
    EXPECT_EQ(field(entries[1], QStringLiteral("Bénéficiaire : ")), QStringLiteral("Avant deux"));
    EXPECT_EQ(printedFiles().size(), 2);
    for (const QString &f : printedFiles()) {
        const QString page =
            PdfText(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + "/" + f).allText();
        EXPECT_FALSE(page.contains(QStringLiteral("Fautif")));
        EXPECT_FALSE(page.contains(QStringLiteral("Apres")));
    }
}

// A debug pass converts each cheque on the main window one second apart and prints nothing.
TEST_F(SeriesRunnerTest, ADebugPassConvertsEveryChequeWithoutPrinting)
{
    start();
    const QString file =
        writeSeries({QStringLiteral("<START>"), QStringLiteral("<BEN>Un</BEN><SOM>12</SOM><PRINT>"),
                     QStringLiteral("<BEN>Deux</BEN><SOM>7,5</SOM><div_2>V2</div_2><PRINT>"),
                     QStringLiteral("<BEN>Trois</BEN><SOM>45</SOM><PRINT>"), QStringLiteral("</END>")});
    w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))->setText(file);
    prompter().expectMessage(QStringLiteral("Lancer le mode de débuggage rapide ?"), B::Yes);
    prompter().expectMessage(QStringLiteral("simulant l'impression de 3 chèques."), B::Ok);
    withRunner([&](TSerieAutomatique &r) {
        click(&r, "BtnPrintChq_DEBUG");
        EXPECT_EQ(child<QLabel>(&r, "PanelTitre")->text(), QStringLiteral("Débuggage rapide d'une série de 3 chèques"));
        EXPECT_FALSE(child(&r, "pnlDebug")->isVisible());
        EXPECT_TRUE(child(&r, "pnlPrint")->isVisible());
        const char *words[] = {"douze euros", "sept euros et cinquante", "quarante-cinq euros"};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(child<QLabel>(&r, "Label_Nbr_Chq")->text(), QString::number(i));
            r.TimerClignoTimer();
            EXPECT_EQ(child<QStatusBar>(&r, "StatusSA")->currentMessage(),
                      QStringLiteral("Débuggage en cours du chèque numéro %1 sur 3").arg(i + 1));
            if (i == 1) {
                EXPECT_EQ(w()->ctl<QLineEdit>(QStringLiteral("div_2"))->text(), QStringLiteral("V2"));
            }
            tick(r, 1000);
            const QString line =
                w()->ctl<QLabel>(QStringLiteral("Label8"))->text() + w()->ctl<QLabel>(QStringLiteral("Label9"))->text();
            EXPECT_TRUE(squeezed(line).contains(squeezed(QString::fromUtf8(words[i])))) << line.toStdString();
        }
        EXPECT_TRUE(r.stopped());
        // The direct pass stays available after a debug pass without fault.
        EXPECT_TRUE(child(&r, "pnlPrint")->isVisible());
    });
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(w()->printedChequeCount(), 0);
    EXPECT_TRUE(printedFiles().isEmpty());
}

TEST_F(SeriesRunnerTest, PauseWaitsForOkAndStopEndsThePass)
{
    start();
    const QString file = writeSeries({QStringLiteral("<START>"), QStringLiteral("<BEN>Un</BEN><SOM>1</SOM><PRINT>"),
                                      QStringLiteral("<BEN>Deux</BEN><SOM>2</SOM><PRINT>"),
                                      QStringLiteral("<BEN>Trois</BEN><SOM>3</SOM><PRINT>"), QStringLiteral("</END>")});
    w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))->setText(file);
    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    prompter().expectMessage(QStringLiteral("continuera cette série de chèques"), B::Ok);
    withRunner([&](TSerieAutomatique &r) {
        startDirect(r, QStringLiteral("Ligne"));
        tick(r, 5000);
        click(&r, "BtnPause");
        EXPECT_EQ(child<QLabel>(&r, "lblCligno")->text(), QStringLiteral("Séquence en pause..."));
        EXPECT_FALSE(child(&r, "BtnPause")->isEnabled());
        // The pause box comes at the next tick, which then prints the next cheque.
        tick(r, 10000);
        EXPECT_EQ(w()->printedChequeCount(), 2);
        EXPECT_EQ(prompter().pending(), 0);
        EXPECT_TRUE(child(&r, "BtnPause")->isEnabled());

        click(&r, "BtnStop_Print");
        EXPECT_TRUE(r.stopped());
        EXPECT_FALSE(child<QTimer>(&r, "TimerBoucle")->isActive());
        EXPECT_EQ(child<QLabel>(&r, "lblCligno")->text(), QStringLiteral("Séquence stoppée"));
        EXPECT_FALSE(child(&r, "pnlDebug")->isVisible());
        EXPECT_FALSE(child(&r, "pnlPrint")->isVisible());
        EXPECT_TRUE(w()->ctl<QLineEdit>(QStringLiteral("EditLigneOptionnelle"))->text().isEmpty());
        r.TimerBoucleTimer();
        EXPECT_EQ(w()->printedChequeCount(), 2);
    });
    EXPECT_TRUE(cues().contains(QStringLiteral("Son004.wav")));
}

// A pause asked for in a pass that was then stopped does not hold up the next pass.
TEST_F(SeriesRunnerTest, APauseLeftByAStoppedPassDoesNotHoldTheNextOne)
{
    start();
    const QString file = writeSeries({QStringLiteral("<START>"), QStringLiteral("<BEN>Un</BEN><SOM>12</SOM><PRINT>"),
                                      QStringLiteral("<BEN>Deux</BEN><SOM>7</SOM><PRINT>"), QStringLiteral("</END>")});
    w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))->setText(file);
    prompter().expectMessage(QStringLiteral("Lancer le mode de débuggage rapide ?"), B::Yes);
    prompter().expectOpenFile(QString(), file);
    prompter().expectMessage(QStringLiteral("Lancer le mode de débuggage rapide ?"), B::Yes);
    prompter().expectMessage(QStringLiteral("simulant l'impression de 2 chèques."), B::Ok);
    withRunner([&](TSerieAutomatique &r) {
        click(&r, "BtnPrintChq_DEBUG");
        click(&r, "BtnPause");
        click(&r, "BtnStop_Print");
        EXPECT_TRUE(r.stopped());

        click(&r, "BtnChercherFichier");
        click(&r, "BtnPrintChq_DEBUG");
        // No pause box: the first tick handles the first cheque.
        tick(r, 1000);
        EXPECT_EQ(child<QLabel>(&r, "Label_Nbr_Chq")->text(), QStringLiteral("1"));
        EXPECT_TRUE(child(&r, "BtnPause")->isEnabled());
        tick(r, 1000);
        EXPECT_TRUE(r.stopped());
    });
    EXPECT_EQ(prompter().pending(), 0);
}

// A file refused before its first cheque prints nothing; a start tag below line 8 is told.
TEST_F(SeriesRunnerTest, AFileRefusedAtTheStartPrintsNothing)
{
    start();
    QStringList lines(8, QStringLiteral("texte"));
    lines << QStringLiteral("<START>") << QStringLiteral("<BEN>Un</BEN><SOM>1</SOM><PRINT>")
          << QStringLiteral("</END>");
    w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))->setText(writeSeries(lines));
    prompter().expectMessage(QStringLiteral("TROP BASSE"), B::Ok);
    withRunner([&](TSerieAutomatique &r) {
        startDirect(r);
        EXPECT_TRUE(r.stopped());
        EXPECT_FALSE(child<QTimer>(&r, "TimerBoucle")->isActive());
        EXPECT_EQ(child<QLabel>(&r, "lblCligno")->text(), QStringLiteral("Erreur détectée..."));
    });
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(prompter().prompts().last().icon, Prompter::Icon::Error);

    // A file gone since it was chosen: told, and no pass.
    const QString gone = writeSeries(
        {QStringLiteral("<START>"), QStringLiteral("<BEN>Un</BEN><SOM>1</SOM><PRINT>"), QStringLiteral("</END>")});
    w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))->setText(gone);
    prompter().expectMessage(QStringLiteral("Ce fichier n'existe plus ou a été déplacé !"), B::Ok);
    withRunner([&](TSerieAutomatique &r) {
        QFile::remove(gone);
        startDirect(r);
        EXPECT_TRUE(r.stopped());
        EXPECT_FALSE(child(&r, "pnlPrint")->isVisible());
        EXPECT_TRUE(child(&r, "BtnChercherFichier")->isEnabled());
    });
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(prompter().prompts().last().caption, QStringLiteral("ERREUR DE CHEMIN..."));
    EXPECT_EQ(w()->printedChequeCount(), 0);
}

TEST_F(SeriesRunnerTest, AFileChosenBecomesTheCurrentSeries)
{
    start();
    const QString file = writeSeries({QStringLiteral("<START>"), QStringLiteral("</END>")});
    prompter().expectMessage(QStringLiteral("de démonstration situé en dossier Doc est introuvable"), B::Ok);
    prompter().expectOpenFile(QString(), file);
    withRunner([&](TSerieAutomatique &r) {
        // Opened without a series: nothing to run or edit.
        EXPECT_FALSE(child(&r, "pnlDebug")->isVisible());
        EXPECT_FALSE(child(&r, "BtnEditerFichier")->isEnabled());
        EXPECT_EQ(child<QTimer>(&r, "TimerBoucle")->interval(), 5000);
        click(&r, "BtnChercherFichier");
        EXPECT_EQ(child<QLabel>(&r, "EditCheminFichier")->text(), file);
        EXPECT_EQ(w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))->text(), file);
        EXPECT_TRUE(child(&r, "pnlDebug")->isVisible());
        EXPECT_TRUE(child(&r, "pnlPrint")->isVisible());
        EXPECT_TRUE(child(&r, "BtnEditerFichier")->isEnabled());
        // The idle tick shows the gauge: empty, not the busy bar of a range 0 to 0.
        tick(r, 5000);
        const auto *gauge = child<QProgressBar>(&r, "Gauge1");
        EXPECT_TRUE(gauge->isVisible());
        EXPECT_LT(gauge->minimum(), gauge->maximum());
        EXPECT_FALSE(child<QTimer>(&r, "TimerBoucle")->isActive());
        prompter().expectMessage(QStringLiteral("PRINCIPE DE FONCTIONNEMENT\r\n\r\nEn tout premier"), B::Ok);
        click(&r, "BtnAideInterfaceLancProgr");
    });
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(prompter().prompts().last().caption, QStringLiteral("Mode Séries Automatiques de Quillane"));
    EXPECT_TRUE(prompter().prompts().last().text.contains(QStringLiteral("ql-syntaxe-sa.php")));
}

TEST_F(SeriesRunnerTest, TheEditorOpensInTheModeOfItsButton)
{
    start();
    w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))->setText(series("dozen.txt"));
    withRunner([&](TSerieAutomatique &r) {
        for (const auto &[button, mode] : {std::pair{"BtnNew", "NEW"}, std::pair{"BtnEditerFichier", "EDIT"}}) {
            SCOPED_TRACE(button);
            bool opened = false;
            ModalDriver driver;
            whenModal(driver, QStringLiteral("ExpertSA"), [&, mode = mode](QDialog *) {
                opened = true;
                EXPECT_EQ(w()->ctl<QLineEdit>(QStringLiteral("edtMemorySA"))->text(), QString::fromLatin1(mode));
            });
            click(&r, button);
            EXPECT_TRUE(opened);
        }
    });
}

// The launch prompt tells whether the stub prints, and hands its optional line over however it
// closes; "Non" and Esc start nothing.
TEST_F(SeriesRunnerTest, TheLaunchPromptShowsTheStubNoteAndRefusesWithNoOrEsc)
{
    start();
    w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))->setText(series("dozen.txt"));
    struct Case {
        const char *line2;
        bool stubShown;
        bool note;
        int printerTop;
    };
    const Case cases[] = {{"", true, false, 92}, {"Ligne deux", true, true, 97}, {"Ligne deux", false, false, 92}};
    withRunner([&](TSerieAutomatique &r) {
        for (const Case &c : cases) {
            w()->ctl<QLineEdit>(QStringLiteral("EditLigne2SoucheHaute"))->setText(QString::fromUtf8(c.line2));
            w()->ctl<QWidget>(QStringLiteral("RbPanelSoucheHaute"))->setVisible(c.stubShown);
            ModalDriver driver;
            whenModal(driver, QStringLiteral("LancerSerieAuto"), [&](QDialog *p) {
                EXPECT_EQ(child(p, "lblIndicSoucheHaute")->isVisible(), c.note);
                EXPECT_EQ(child(p, "lblIndicPrinteuse")->y(), c.printerTop);
                EXPECT_EQ(child<QLabel>(p, "lblIndiqBq")->text(),
                          QStringLiteral("Format en cours : ") +
                              w()->ctl<QLabel>(QStringLiteral("lblBqChoisie"))->text());
                EXPECT_TRUE(child<QLabel>(p, "lblIndicPrinteuse")
                                ->text()
                                .startsWith(QStringLiteral("Imprimante assignée : PDF (")));
                click(p, "BtnNON");
            });
            click(&r, "BtnPrintChq_DIRECT");
            EXPECT_TRUE(r.stopped());
            EXPECT_TRUE(child(&r, "pnlPrint")->isVisible());
        }
        // Esc in the optional line closes the prompt; the line still reaches the main window.
        ModalDriver driver;
        whenModal(driver, QStringLiteral("LancerSerieAuto"), [&](QDialog *) {
            typeText(QStringLiteral("Note"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        click(&r, "BtnPrintChq_DIRECT");
        EXPECT_EQ(w()->ctl<QLineEdit>(QStringLiteral("EditLigneOptionnelle"))->text(), QStringLiteral("Note"));
        EXPECT_FALSE(child<QTimer>(&r, "TimerBoucle")->isActive());
        EXPECT_TRUE(child(&r, "pnlPrint")->isVisible());
    });
    EXPECT_EQ(w()->printedChequeCount(), 0);
    EXPECT_TRUE(cues().contains(QStringLiteral("Son007.wav")));
    // Closing the runner empties it again.
    EXPECT_TRUE(w()->ctl<QLineEdit>(QStringLiteral("EditLigneOptionnelle"))->text().isEmpty());
}

// While the runner is open the journal takes the payee of the series line, without the fill the
// cheque adds after it; once it is closed, a cheque typed by hand takes the payee as typed: the
// field holds 117 characters, and the fill added after them is not part of it.
TEST_F(SeriesRunnerTest, TheJournalTakesThePayeeOfTheSeriesWhileTheRunnerIsOpen)
{
    start("PanelShow=1\r\nDirectAccept=1\r\n");
    const QString series = QStringLiteral("Association des amis");
    const QString payee = QStringLiteral("Association Dupont");
    w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))
        ->setText(
            writeSeries({QStringLiteral("<START>"), QStringLiteral("<BEN>%1</BEN><SOM>12</SOM><PRINT>").arg(series),
                         QStringLiteral("</END>")}));
    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    prompter().expectMessage(QStringLiteral("Gestion terminée de l'impression de 1 chèques."), B::Ok);
    withRunner([&](TSerieAutomatique &r) {
        startDirect(r);
        tick(r, 5000);
    });
    EXPECT_EQ(prompter().pending(), 0);

    QApplication::setActiveWindow(w());
    typeText(w()->ctl<QLineEdit>(QStringLiteral("EditBeneficiaire")), payee);
    QLineEdit *amount = w()->ctl<QLineEdit>(QStringLiteral("EditSaisieSomme"));
    typeOver(amount, QStringLiteral("7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::mouseClick(w()->ctl<QPushButton>(QStringLiteral("BtnPrintCheque")), Qt::LeftButton);

    const QList<QStringList> entries = journal();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(field(entries[0], QStringLiteral("Bénéficiaire : ")), series);
    EXPECT_EQ(field(entries[1], QStringLiteral("Bénéficiaire : ")), payee);
}

// Lines the cheque cannot carry as written are refused in both passes, before anything of them
// reaches the cheque: an amount past the capacity (the amount field would reset it to zero), a
// payee longer than the payee field or its line on the format, and, in a file written on Linux,
// a character that the journal cannot hold.
TEST_F(SeriesRunnerTest, ALineTheChequeCannotCarryAsWrittenIsRefusedBeforeItReachesTheCheque)
{
    start();
    ASSERT_NE(pdfPrinter(), nullptr);
    const QString wide(60, QLatin1Char('W'));
    const QString lineLength = w()->ctl<QLineEdit>(QStringLiteral("Edit16BqAx"))->text();
    const QString tooLong = QStringLiteral("Association ") + QString(106, QLatin1Char('x')); // 118 characters
    struct Case {
        QString line;
        QString reason; // the start of the reason
    };
    const Case cases[] = {
        {QStringLiteral("<BEN>Grand</BEN><SOM>12345678901,00</SOM><PRINT>"),
         QStringLiteral("-  La somme entre les balises \"<SOM></SOM>\" dépasse la capacité de\r\n    Quillane, qui est "
                        "de 2147483647 !")},
        {QStringLiteral("<BEN>Grand</BEN><SOM>2147483648</SOM><PRINT>"),
         QStringLiteral("-  La somme entre les balises \"<SOM></SOM>\" dépasse la capacité de")},
        // The amount field would take these for no amount and convert nothing, without naming the line.
        {QStringLiteral("<BEN>Moins</BEN><SOM>-5</SOM><PRINT>"),
         QStringLiteral("-  Il existe un caractère \"-\" non autorisé entre les balises\r\n    \"<SOM></SOM>\".")},
        {QStringLiteral("<BEN>Mille</BEN><SOM>1 000,00</SOM><PRINT>"),
         QStringLiteral("-  Il existe un caractère \" \" non autorisé entre les balises")},
        {QStringLiteral("<BEN>%1</BEN><SOM>12</SOM><PRINT>").arg(tooLong),
         QStringLiteral("-  Le bénéficiaire entre les balises \"<BEN></BEN>\" compte 118 caractères : le champ du "
                        "bénéficiaire en reçoit 117 au plus.")},
        {QStringLiteral("<BEN>%1</BEN><SOM>12</SOM><PRINT>").arg(wide),
         QStringLiteral("-  Le bénéficiaire entre les balises \"<BEN></BEN>\" mesure ")},
        {QStringLiteral("<BEN>Łódź Transport</BEN><SOM>12</SOM><PRINT>"),
         QStringLiteral("-  Le caractère \"Ł\" de cette ligne ne peut être ni imprimé ni inscrit au journal des "
                        "écritures.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line.toStdString());
        // Written as on Linux: UTF-8, which is plain ASCII for most lines.
        expectRefusedBeforePrinting(writeSeriesBytes(aroundRefused(c.line.toUtf8())), c.line, c.reason);
    }
    // The payee's line is the format's own length.
    bool toldLength = false;
    for (const auto &p : prompter().prompts())
        toldLength = toldLength || p.text.contains(QStringLiteral("la ligne du bénéficiaire du format en cours en "
                                                                  "mesure %1.")
                                                       .arg(lineLength));
    EXPECT_TRUE(toldLength);

    // The debug pass refuses the same line instead of ending "with success".
    w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))->setText(writeSeriesBytes(aroundRefused(cases[0].line.toUtf8())));
    prompter().expectMessage(QStringLiteral("Lancer le mode de débuggage rapide ?"), B::Yes);
    prompter().expectMessage(cases[0].line, B::Ok);
    withRunner([&](TSerieAutomatique &r) {
        click(&r, "BtnPrintChq_DEBUG");
        tick(r, 1000);
        EXPECT_TRUE(r.stopped());
    });
    EXPECT_EQ(prompter().pending(), 0);
}

// The payee's line holds the payee's width unrounded: "Monsieur et Madame SCI Les Tilleuls", 70.3 mm
// in the payee's font, is refused on a line of 70 mm before it reaches the cheque.
TEST_F(SeriesRunnerTest, APayeeAFractionWiderThanItsLineIsRefusedBeforeItReachesTheCheque)
{
    start();
    ASSERT_NE(pdfPrinter(), nullptr);
    prompter().expectMessage(QStringLiteral("IL EST CONSEILLÉ"), B::Ok);
    w()->ctl<QLineEdit>(QStringLiteral("Edit16BqAx"))->setText(QStringLiteral("70"));
    EXPECT_EQ(prompter().pending(), 0);
    const QString line = QStringLiteral("<BEN>Monsieur et Madame SCI Les Tilleuls</BEN><SOM>12</SOM><PRINT>");
    expectRefusedBeforePrinting(writeSeriesBytes(aroundRefused(line.toUtf8())), line,
                                QStringLiteral("-  Le bénéficiaire entre les balises \"<BEN></BEN>\" mesure 70,4 "
                                               "millimètres : la ligne du bénéficiaire du format en cours en mesure "
                                               "70."));
}

// With "Refuser les décimales" on, an amount with decimals would print its whole euros only: the
// line is refused and the run stops; zero decimals print as they read, without the notice.
TEST_F(SeriesRunnerTest, WithDecimalsRefusedAnAmountWithDecimalsStopsTheRun)
{
    start("YesDecimal=1\r\n");
    ASSERT_NE(pdfPrinter(), nullptr);
    expectRefusedBeforePrinting(
        writeSeriesBytes(aroundRefused("<BEN>Dupont</BEN><SOM>12,50</SOM><PRINT>")),
        QStringLiteral("<BEN>Dupont</BEN><SOM>12,50</SOM><PRINT>"),
        QStringLiteral("-  Il existe des DÉCIMALES entre les balises \"<SOM></SOM>\" alors\r\n    que l'option "
                       "\"Refuser les décimales\" est activée !"),
        QStringLiteral("21"));
    prompter().expectMessage(QStringLiteral("Gestion terminée de l'impression de 1 chèques."), B::Ok);
    w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))
        ->setText(writeSeries({QStringLiteral("<START>"), QStringLiteral("<BEN>Zero</BEN><SOM>7,00</SOM><PRINT>"),
                               QStringLiteral("</END>")}));
    withRunner([&](TSerieAutomatique &r) {
        startDirect(r);
        tick(r, 5000);
    });
    EXPECT_EQ(prompter().pending(), 0);
    const QString page = PdfText(pdfPrinter()->lastFile()).allText();
    EXPECT_TRUE(squeezed(page).contains(squeezed(QStringLiteral("sept euros")))) << page.toStdString();
    EXPECT_FALSE(squeezed(page).contains(QStringLiteral("centime"))) << page.toStdString();
    EXPECT_EQ(field(journal().last(), QStringLiteral("Bénéficiaire : ")), QStringLiteral("Zero"));
}

// A file written on Linux prints its accents as written, with or without the UTF-8 mark, and so
// does one written on Windows.
TEST_F(SeriesRunnerTest, AFileInUtf8OrWindows1252PrintsItsAccentsAsWritten)
{
    start();
    ASSERT_NE(pdfPrinter(), nullptr);
    const QString payee = QStringLiteral("Société Générale d'Études");
    const QString text =
        QStringLiteral("<START>\r\n<BEN>%1</BEN><SOM>15</SOM><SOUCH1>Été</SOUCH1><PRINT>\r\n</END>\r\n").arg(payee);
    const std::pair<const char *, QByteArray> files[] = {
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-8", text.toUtf8()},
        {"Windows-1252", Cp1252::encode(text)},
    };
    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    int n = 0;
    for (const auto &[name, bytes] : files) {
        SCOPED_TRACE(name);
        w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))->setText(writeSeriesBytes(bytes));
        prompter().expectMessage(QStringLiteral("Gestion terminée de l'impression de 1 chèques."), B::Ok);
        withRunner([&](TSerieAutomatique &r) {
            startDirect(r);
            tick(r, 5000);
        });
        EXPECT_EQ(prompter().pending(), 0);
        ASSERT_EQ(printedFiles().size(), ++n);
        const QString page = PdfText(pdfPrinter()->lastFile()).allText();
        EXPECT_TRUE(page.contains(payee + QStringLiteral(" *"))) << page.toStdString();
        EXPECT_TRUE(page.contains(QStringLiteral("Été"))) << page.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("Ã"))) << page.toStdString();
        EXPECT_EQ(field(journal().last(), QStringLiteral("Bénéficiaire : ")), payee);
    }
}

// Words too wide for the format at the chosen font size stop the run with that cause named.
TEST_F(SeriesRunnerTest, WordsThatDoNotFitTheFormatStopTheRunNamingTheFont)
{
    start({}, "FontDefault=0\r\nFontName=Arial\r\nFontSizeSL=22\r\n");
    const QString line = QStringLiteral("<BEN>Dupont</BEN><SOM>1777777777,77</SOM><PRINT>");
    w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))
        ->setText(writeSeries({QStringLiteral("<START>"), line, QStringLiteral("</END>")}));
    prompter().expectMessage(QStringLiteral("sur la somme en toutes lettres est trop importante"), B::Ok);
    prompter().expectMessage(QStringLiteral("SÉRIE ARRÊTÉE À CETTE LIGNE DE FICHIER :\r\n\r\n") + line +
                                 QStringLiteral("\r\n\r\n-  Sa somme ne tient pas sur le chèque du format en cours à "
                                                "la taille de sa fonte : aucun chèque n'a été imprimé pour cette "
                                                "ligne."),
                             B::Ok);
    withRunner([&](TSerieAutomatique &r) {
        startDirect(r);
        tick(r, 5000);
        EXPECT_TRUE(r.stopped());
    });
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(w()->printedChequeCount(), 0);
    EXPECT_TRUE(printedFiles().isEmpty());
}

// The disk fills up during a direct pass: the cheque whose file could not be written whole stops
// the series at its line; the cheques before it are printed, journaled and numbered, none after.
TEST_F(SeriesRunnerTest, AChequeThatCannotBeWrittenStopsTheSeriesAtItsLine)
{
    start();
    ASSERT_NE(pdfPrinter(), nullptr);
    w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))->setText(series("dozen.txt"));
    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    prompter().expectMessage(QStringLiteral("n'a pas pu être écrit en entier"), B::Ok);
    prompter().expectMessage(QStringLiteral("<BEN>Lefèvre</BEN><SOM>7</SOM>"), B::Ok);
    withRunner([&](TSerieAutomatique &r) {
        startDirect(r);
        for (int i = 0; i < 3; ++i)
            tick(r, i == 0 ? 5000 : 10000);
        ASSERT_EQ(w()->printedChequeCount(), 3);
        {
            // A cheque's PDF is several times this; the journal and the settings stay below it.
            ScopedFileSizeLimit fullDisk(4096);
            tick(r, 10000);
        }
        EXPECT_EQ(w()->printedChequeCount(), 3);
        EXPECT_TRUE(r.stopped());
        EXPECT_FALSE(child<QTimer>(&r, "TimerBoucle")->isActive());
        EXPECT_EQ(child<QLabel>(&r, "lblCligno")->text(), QStringLiteral("Erreur détectée..."));
    });
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(printedFiles().size(), 3);
    const QList<QStringList> entries = journal();
    ASSERT_EQ(entries.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(field(entries[i], QStringLiteral("Chèque n° ")), QString::number(100 + i));
    EXPECT_EQ(w()->ctl<QLabel>(QStringLiteral("RbPanelNumeroChq"))->text(), QStringLiteral("103"));
}
