#include "app/TMainFormQL.h"
#include "platform/Cp1252.h"
#include "platform/PdfPrinter.h"
#include "platform/Printers.h"
#include "series/TSerieAutomatique.h"
#include "support/FileSizeLimit.h"
#include "support/MainWindowFixture.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"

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
// leaves open is closed, so a failing step never blocks the test.
void whenModal(const QString &name, std::function<void(QDialog *)> step)
{
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, name, step] {
        auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!d || d->objectName() != name || !d->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        d->activateWindow();
        QApplication::processEvents();
        QPointer<QDialog> open(d);
        step(d);
        if (open && open->isVisible())
            open->reject();
    });
    poll->start();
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
    void start(const QByteArray &printKeys = {})
    {
        // Printing without the confirmation panel; the journal on, the stub shown.
        giveSettings("[PRINT]\r\nMigr4To5=1\r\nTags=1\r\n" + printKeys +
                     "[SHOW]\r\nJournal=1\r\n[SOUCHESUP]\r\nSoucheHaute=1\r\n");
        ASSERT_TRUE(create());
        show();
        w()->ctl<QAction>(QStringLiteral("AXA"))->trigger();
        settle();
        w()->ctl<QLabel>(QStringLiteral("RbPanelNumeroChq"))->setText(QStringLiteral("100"));
        PrintedChequeCount = 0;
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
        writeFile(QStringLiteral("Doc/serie.txt"), Cp1252::encode(lines.join(QStringLiteral("\r\n")) + "\r\n"));
        return path(QStringLiteral("Doc/serie.txt"));
    }

    // The series runner opened from the menu, the step acting in it, then closed with Esc.
    void withRunner(const std::function<void(TSerieAutomatique &)> &step)
    {
        bool ran = false;
        whenModal(QStringLiteral("SerieAutomatique"), [&](QDialog *d) {
            ran = true;
            EXPECT_EQ(SerieAutomatique, d);
            step(*static_cast<TSerieAutomatique *>(d));
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Escape);
            EXPECT_FALSE(d->isVisible());
        });
        w()->ctl<QAction>(QStringLiteral("SerieAuto"))->trigger();
        EXPECT_TRUE(ran);
        EXPECT_EQ(SerieAutomatique, nullptr);
    }

    // The direct button, then "Oui" in the launch prompt with that optional line typed.
    void startDirect(TSerieAutomatique &r, const QString &optional = {})
    {
        bool asked = false;
        whenModal(QStringLiteral("LancerSerieAuto"), [&](QDialog *p) {
            asked = true;
            EXPECT_EQ(QApplication::focusWidget(), child(p, "EditLigneOptionnelle"));
            if (!optional.isEmpty())
                QTest::keyClicks(QApplication::focusWidget(), optional);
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
    w()->ctl<QAction>(QStringLiteral("PrintA4Bas"))->trigger();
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
        const int printed = PrintedChequeCount;
        running->TimerBoucleTimer();
        EXPECT_EQ(PrintedChequeCount, printed);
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
            ASSERT_EQ(PrintedChequeCount, i + 1);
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
        EXPECT_EQ(PrintedChequeCount, 2);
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
    EXPECT_EQ(PrintedChequeCount, 0);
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
        EXPECT_EQ(PrintedChequeCount, 2);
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
        EXPECT_EQ(PrintedChequeCount, 2);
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
    EXPECT_EQ(PrintedChequeCount, 0);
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
            whenModal(QStringLiteral("ExpertSA"), [&, mode = mode](QDialog *) {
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
            whenModal(QStringLiteral("LancerSerieAuto"), [&](QDialog *p) {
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
        whenModal(QStringLiteral("LancerSerieAuto"), [&](QDialog *) {
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Note"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        click(&r, "BtnPrintChq_DIRECT");
        EXPECT_EQ(w()->ctl<QLineEdit>(QStringLiteral("EditLigneOptionnelle"))->text(), QStringLiteral("Note"));
        EXPECT_FALSE(child<QTimer>(&r, "TimerBoucle")->isActive());
        EXPECT_TRUE(child(&r, "pnlPrint")->isVisible());
    });
    EXPECT_EQ(PrintedChequeCount, 0);
    EXPECT_TRUE(cues().contains(QStringLiteral("Son007.wav")));
    // Closing the runner empties it again.
    EXPECT_TRUE(w()->ctl<QLineEdit>(QStringLiteral("EditLigneOptionnelle"))->text().isEmpty());
}

// While the runner is open the journal takes the whole payee of the series line; once it is
// closed, a cheque typed by hand takes the payee as typed: the field holds 117 characters, and
// the fill added after them is not part of it.
TEST_F(SeriesRunnerTest, TheJournalTakesThePayeeOfTheSeriesWhileTheRunnerIsOpen)
{
    start("PanelShow=1\r\nDirectAccept=1\r\n");
    const QString payee = QStringLiteral("Association ") + QString(160, QLatin1Char('x'));
    w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))
        ->setText(
            writeSeries({QStringLiteral("<START>"), QStringLiteral("<BEN>%1</BEN><SOM>12</SOM><PRINT>").arg(payee),
                         QStringLiteral("</END>")}));
    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    prompter().expectMessage(QStringLiteral("Gestion terminée de l'impression de 1 chèques."), B::Ok);
    withRunner([&](TSerieAutomatique &r) {
        startDirect(r);
        tick(r, 5000);
    });
    EXPECT_EQ(prompter().pending(), 0);

    QApplication::setActiveWindow(w());
    w()->ctl<QLineEdit>(QStringLiteral("EditBeneficiaire"))->setFocus();
    QTest::keyClicks(QApplication::focusWidget(), payee);
    QLineEdit *amount = w()->ctl<QLineEdit>(QStringLiteral("EditSaisieSomme"));
    amount->setFocus();
    amount->selectAll();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::mouseClick(w()->ctl<QPushButton>(QStringLiteral("BtnPrintCheque")), Qt::LeftButton);

    const QList<QStringList> entries = journal();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(field(entries[0], QStringLiteral("Bénéficiaire : ")), payee);
    EXPECT_EQ(field(entries[1], QStringLiteral("Bénéficiaire : ")), payee.left(117));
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
        ASSERT_EQ(PrintedChequeCount, 3);
        {
            // A cheque's PDF is several times this; the journal and the settings stay below it.
            ScopedFileSizeLimit fullDisk(4096);
            tick(r, 10000);
        }
        EXPECT_EQ(PrintedChequeCount, 3);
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
