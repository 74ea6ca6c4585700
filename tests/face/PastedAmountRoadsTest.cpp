// One table of amount texts, read on every road an amount takes into the cheque (the paste by
// Ctrl+V, Shift+Insert, the field's "Coller" and the middle click, a drop, the amount list
// editor's "Ajouter", the stored priority amount, a series line) in each decimal mode: each text
// means one amount or is refused by name, the same on every road, and a text with two readings
// ("1.000": a thousand, or one) is refused everywhere.
#include "app/TMainFormQL.h"
#include "areas/series/TSerieAutomatique.h"
#include "platform/Cp1252.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/PasteRoads.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

using B = Prompter::Button;

namespace {

// AXA, printed on the virtual printer without the confirmation panel.
const QByteArray kAxa = "[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n[PRINT]\r\nMigr4To5=1\r\nPanelShow=1\r\n"
                        "DirectAccept=1\r\n";

struct Mode {
    const char *name;
    QByteArray print, show; // keys of [PRINT] and [SHOW]
};
const Mode kTwo{"two decimals", "", ""};
const Mode kThree{"three decimals", "", "ThreeDecimal=1\r\n"};
const Mode kNone{"decimals refused", "YesDecimal=1\r\n", ""};

QByteArray settings(const Mode &mode, const QByteArray &show = {}, const QByteArray &more = {})
{
    return kAxa + mode.print + "[SHOW]\r\n" + mode.show + show + more;
}

enum class Refusal { None, Ambiguous, Minus, NotAnAmount, Decimals };

// What a text means in one mode: the field's text and the words once converted, or a refusal.
struct Meaning {
    Refusal refusal = Refusal::None;
    const char *field = nullptr;
    const char *words = nullptr;
};
Meaning taken(const char *field, const char *words)
{
    return {Refusal::None, field, words};
}

struct Row {
    QString text;
    QString quoted; // the text as a refusal quotes it
    Meaning two, three, none;
    bool fileRefuses = false; // the series file's own syntax (figures and a comma) refuses it
    const Meaning &in(const Mode &m) const { return &m == &kThree ? three : &m == &kNone ? none : two; }
};

const char *kMille = "MILLE DEUX CENT TRENTE-QUATRE EUROS ET CINQUANTE CENTIMES";
const char *kMilleCinqCents = "MILLE DEUX CENT TRENTE-QUATRE EUROS ET CINQ CENTS CENTIMES";
const char *kMilleSeul = "MILLE DEUX CENT TRENTE-QUATRE EUROS";

const QList<Row> &rows()
{
    const Meaning amb{Refusal::Ambiguous}, minus{Refusal::Minus}, no{Refusal::NotAnAmount}, dec{Refusal::Decimals};
    static const QList<Row> all = {
        {QStringLiteral("2.500"), QStringLiteral("2.500"), amb, amb, amb},
        {QStringLiteral("1.000"), QStringLiteral("1.000"), amb, amb, amb},
        {QStringLiteral("1,000"), QStringLiteral("1,000"), amb, taken("1,000", "UN EURO"), amb},
        {QStringLiteral("1.234"), QStringLiteral("1.234"), amb, amb, amb},
        {QStringLiteral("1,234"), QStringLiteral("1,234"), amb,
         taken("1,234", "UN EURO ET DEUX CENT TRENTE-QUATRE CENTIMES"), amb},
        {QStringLiteral("1 234,50"), QStringLiteral("1 234,50"), taken("1234,50", kMille),
         taken("1234,50", kMilleCinqCents), dec, true},
        {QStringLiteral("-50"), QStringLiteral("-50"), minus, minus, minus, true},
        {QStringLiteral("12;50"), QStringLiteral("12;50"), no, no, no, true},
        {QStringLiteral("12,50\t"), QStringLiteral("12,50\u21E5"), no, no, no, true},
        // The figure the program prints, copied from its page.
        {QStringLiteral("***1.234,50***"), QStringLiteral("***1.234,50***"), taken("1234,50", kMille),
         taken("1234,50", kMilleCinqCents), dec, true},
        {QStringLiteral("1 234"), QStringLiteral("1 234"), taken("1234", kMilleSeul), taken("1234", kMilleSeul),
         taken("1234", kMilleSeul), true},
    };
    return all;
}

// What the refusal of the row says, whatever its road adds around it.
QString refusalText(const Row &row, const Mode &mode)
{
    switch (row.in(mode).refusal) {
    case Refusal::Ambiguous:
        return QStringLiteral("\"%1\" se lit de deux façons").arg(row.quoted);
    case Refusal::Minus:
        return QStringLiteral("\"%1\" porte un signe moins").arg(row.quoted);
    case Refusal::NotAnAmount:
        return QStringLiteral("\"%1\" n'est pas un montant").arg(row.quoted);
    case Refusal::Decimals:
        return QStringLiteral("\"%1\" comporte trop de chiffres après la virgule").arg(row.quoted);
    case Refusal::None:
        break;
    }
    return QString();
}

QString wordsLine(const char *words)
{
    return QStringLiteral("*** ") + QString::fromUtf8(words) + QStringLiteral("\u00A0***");
}

// Letters, figures and separators of a page in lower case: words split over two lines compare as one.
QString squeezed(const QString &text)
{
    return text.toLower().remove(QRegularExpression(QStringLiteral("[^\\p{L}\\p{N},.*]")));
}

class PastedAmountRoadsTest : public MainWindowFixture
{
protected:
    void start(const QByteArray &s)
    {
        if (w())
            close();
        startOnVirtualPrinter(s);
    }
    QLineEdit *amount() const { return edit("EditSaisieSomme"); }
    QString words() const { return edit("EditPioche")->text().toUpper(); }
    void enter()
    {
        QApplication::setActiveWindow(w());
        amount()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // The amount list editor opened from the face's menu: the text pasted into its entry with
    // Ctrl+V, then "Ajouter".
    void addInEditor(const QString &text, const std::function<void(QDialog *)> &after = {})
    {
        ModalDriver driver;
        driver.then(QStringLiteral("GestiSommes"), [&](QDialog *d) {
            auto *entry = d->findChild<QLineEdit *>(QStringLiteral("EditNXSommes"));
            QTest::mouseClick(entry, Qt::LeftButton);
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnAjouter")), Qt::LeftButton);
            if (after)
                after(d);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        trigger("GererListeSommes");
        EXPECT_EQ(driver.ran(), 1);
    }

    // The amount of the pick list picked with the keyboard, as the user does.
    void pick(const QString &item)
    {
        auto *list = w()->ctl<QComboBox>(QStringLiteral("cbbListSom"));
        const int row = list->findText(item);
        ASSERT_GE(row, 0) << item.toStdString();
        trigger("VoirListeSommes");
        ASSERT_TRUE(list->view()->isVisible());
        QTest::keyClick(list->view(), Qt::Key_Home);
        for (int i = 0; i < row; ++i)
            QTest::keyClick(list->view(), Qt::Key_Down);
        QTest::keyClick(list->view(), Qt::Key_Return);
    }

    // A series of one line with that amount: the runner opened from the menu, its pass started
    // (debug, or direct with "Oui" in the launch prompt), the step run inside it, then closed.
    void series(const QString &amountText, bool direct, const std::function<void(TSerieAutomatique &)> &step)
    {
        writeFile(
            QStringLiteral("Doc/serie.txt"),
            Cp1252::encode(
                QStringLiteral("<START>\r\n<BEN>Dupont</BEN><SOM>%1</SOM><PRINT>\r\n</END>\r\n").arg(amountText)));
        edit("edtPathSA")->setText(path(QStringLiteral("Doc/serie.txt")));
        ModalDriver driver;
        driver.then(QStringLiteral("SerieAutomatique"), [&](QDialog *d) {
            auto &r = *static_cast<TSerieAutomatique *>(d);
            if (direct) {
                ModalDriver launch;
                launch.then(QStringLiteral("LancerSerieAuto"), [](QDialog *p) {
                    QTest::mouseClick(p->findChild<QPushButton *>(QStringLiteral("BtnOUI")), Qt::LeftButton);
                });
                QTest::mouseClick(r.findChild<QPushButton *>(QStringLiteral("BtnPrintChq_DIRECT")), Qt::LeftButton);
            } else {
                QTest::mouseClick(r.findChild<QPushButton *>(QStringLiteral("BtnPrintChq_DEBUG")), Qt::LeftButton);
            }
            step(r);
            QWidget *focus = QApplication::focusWidget();
            QTest::keyClick(focus && d->isAncestorOf(focus) ? focus : d, Qt::Key_Escape);
        });
        trigger("SerieAuto");
        EXPECT_EQ(driver.ran(), 1);
    }

    void print()
    {
        auto *button = w()->ctl<QPushButton>(QStringLiteral("BtnPrintCheque"));
        ASSERT_FALSE(button->isHidden());
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QString page()
    {
        const PdfText pdf(chequePdf());
        EXPECT_TRUE(pdf.ok()) << pdf.error().toStdString();
        const QString text = pdf.allText();
        QFile::remove(chequePdf());
        return text;
    }
};

} // namespace

TEST_F(PastedAmountRoadsTest, EveryPasteRoadReadsTheTextTheSameWay)
{
    for (const Mode *mode : {&kTwo, &kThree, &kNone}) {
        start(settings(*mode));
        type("EditBeneficiaire", QStringLiteral("Dupont"));
        for (const PasteRoad &road : pasteRoads(amount())) {
            const bool runs = road.reaches();
            for (const Row &row : rows()) {
                SCOPED_TRACE(std::string(mode->name) + ", " + road.name + " <" + row.text.toStdString() + ">");
                const Meaning &m = row.in(*mode);
                type("EditSaisieSomme", QStringLiteral("7"));
                const bool refused = m.refusal != Refusal::None;
                if (refused && runs)
                    prompter().expectMessage(refusalText(row, *mode), B::Ok);
                road.paste(row.text);
                EXPECT_EQ(prompter().pending(), 0);
                EXPECT_EQ(amount()->text(), QString::fromUtf8(!refused && runs ? m.field : "7"));
                enter();
                EXPECT_EQ(prompter().pending(), 0);
                EXPECT_EQ(words(), wordsLine(!refused && runs ? m.words : "SEPT EUROS"));
            }
        }
    }
}

// A file dropped on the amount is no amount, whatever its name holds.
TEST_F(PastedAmountRoadsTest, ADroppedFileIsNoAmount)
{
    start(settings(kTwo));
    type("EditSaisieSomme", QStringLiteral("7"));
    for (const bool asText : {true, false}) {
        SCOPED_TRACE(asText ? "path as text" : "address only");
        QMimeData data;
        const QString file = path(QStringLiteral("mes-comptes/loyer-2024.txt"));
        if (asText)
            data.setText(file);
        else
            data.setUrls({QUrl::fromLocalFile(file)});
        prompter().expectMessage(QStringLiteral("n'est pas un montant"), B::Ok);
        dropOn(amount(), data);
        EXPECT_EQ(prompter().pending(), 0);
        EXPECT_FALSE(prompter().prompts().last().text.contains(QStringLiteral("signe moins")));
        EXPECT_EQ(amount()->text(), QStringLiteral("7"));
    }
}

// "Ajouter" lists what the reader takes, in the program's form, and refuses the rest by name,
// the entry keeping its text; what it listed is picked, converted and kept in the file.
TEST_F(PastedAmountRoadsTest, TheListEditorAddsWhatTheReaderTakes)
{
    const struct {
        const Mode *mode;
        QByteArray kept; // the list as the file keeps it
    } modes[] = {
        {&kTwo, "LS0=10\r\nLS1=1234\r\nLS2=1234,50\r\nLS3=1234,50\r\n"},
        {&kThree, "LS0=1,000\r\nLS1=1,234\r\nLS2=10\r\nLS3=1234\r\nLS4=1234,50\r\nLS5=1234,50\r\n"},
        {&kNone, "LS0=10\r\nLS1=1234\r\n"},
    };
    for (const auto &[mode, kept] : modes) {
        start(settings(*mode, {}, "[LISTSOMMES]\r\nLS0=10\r\n"));
        type("EditBeneficiaire", QStringLiteral("Dupont"));
        for (const Row &row : rows()) {
            SCOPED_TRACE(std::string(mode->name) + " <" + row.text.toStdString() + ">");
            const Meaning &m = row.in(*mode);
            const bool refused = m.refusal != Refusal::None;
            // The entry, as every text field, takes no control character: the tab never reaches "Ajouter".
            const bool entryRefuses = row.text.contains(u'\t');
            if (refused && !entryRefuses)
                prompter().expectMessage(refusalText(row, *mode), B::Ok);
            addInEditor(row.text, [&](QDialog *d) {
                const QString entry = d->findChild<QLineEdit *>(QStringLiteral("EditNXSommes"))->text();
                EXPECT_EQ(entry, refused && !entryRefuses ? row.text : QString());
            });
            EXPECT_EQ(prompter().pending(), 0);
            if (refused)
                continue;
            pick(QString::fromUtf8(m.field));
            enter();
            EXPECT_EQ(words(), wordsLine(m.words));
        }
        close();
        EXPECT_TRUE(settingsBytes().contains("[LISTSOMMES]\r\n" + kept)) << settingsBytes().toStdString();
        EXPECT_FALSE(settingsBytes().contains("LS" + QByteArray::number(kept.count('\n')) + "="));
    }
}

// A priority amount stored in the settings goes on the cheque at the start as the reader reads it,
// or is refused by name with its switch off, its text kept.
TEST_F(PastedAmountRoadsTest, TheStoredPriorityAmountIsReadTheSameWay)
{
    for (const Mode *mode : {&kTwo, &kThree, &kNone}) {
        for (const Row &row : rows()) {
            SCOPED_TRACE(std::string(mode->name) + " <" + row.text.toStdString() + ">");
            const Meaning &m = row.in(*mode);
            const bool refused = m.refusal != Refusal::None;
            if (w())
                close();
            if (refused)
                prompter().expectMessage(refusalText(row, *mode), B::Ok);
            startOnVirtualPrinter(
                settings(*mode, "SomPrior=1\r\nSomPriorText=\"" + Cp1252::encode(row.text) + "\"\r\n"));
            EXPECT_EQ(prompter().pending(), 0);
            EXPECT_EQ(edit("EditSomPrioritaire")->text(), row.text);
            EXPECT_EQ(w()->ctl<QCheckBox>(QStringLiteral("CheckBoxActiveSom"))->isChecked(), !refused);
            if (refused) {
                EXPECT_EQ(amount()->text(), &*mode == &kThree  ? QStringLiteral("0,000")
                                            : &*mode == &kNone ? QStringLiteral("0")
                                                               : QStringLiteral("0,00"));
                continue;
            }
            type("EditBeneficiaire", QStringLiteral("Dupont"));
            enter();
            EXPECT_EQ(words(), wordsLine(m.words));
        }
    }
}

// A series line's amount is read by the same reader: what it takes converts as on the other
// roads; a text with two readings stops the run with both; the file's own syntax (figures and a
// comma) refuses the rest with its reasons.
TEST_F(PastedAmountRoadsTest, ASeriesLineIsReadTheSameWay)
{
    for (const Mode *mode : {&kTwo, &kThree, &kNone}) {
        start(settings(*mode));
        for (const Row &row : rows()) {
            SCOPED_TRACE(std::string(mode->name) + " <" + row.text.toStdString() + ">");
            const Meaning &m = row.in(*mode);
            const bool refused = m.refusal != Refusal::None || row.fileRefuses;
            prompter().expectMessage(QStringLiteral("Lancer le mode de débuggage rapide ?"), B::Yes);
            if (refused)
                prompter().expectMessage(
                    row.fileRefuses ? QStringLiteral("<SOM>%1</SOM>").arg(row.text) : refusalText(row, *mode), B::Ok);
            else
                prompter().expectMessage(QStringLiteral("simulant l'impression de 1 chèques."), B::Ok);
            series(row.text, false, [&](TSerieAutomatique &r) {
                if (!refused) {
                    r.TimerBoucleTimer();
                    EXPECT_EQ(words(), wordsLine(m.words));
                }
                EXPECT_TRUE(r.stopped());
            });
            EXPECT_EQ(prompter().pending(), 0);
        }
    }
}

// One printed page per road kind: the figure and the words the page carries are the amount as
// read, or the one kept when the text was refused.
TEST_F(PastedAmountRoadsTest, ThePageCarriesTheAmountAsRead)
{
    struct Case {
        const char *road;
        const Mode *mode;
        QString text;
        const char *figure;
        const char *words;
    };
    const Case cases[] = {
        {"Ctrl+V", &kTwo, QStringLiteral("2.500"), "***7,00", "sept euros"},
        {"drop", &kTwo, QStringLiteral("***1.234,50***"), "***1.234,50", "mille deux cent trente-quatre euros et"},
        {"Shift+Insert", &kThree, QStringLiteral("1,234"), "***1,234", "un euro et deux cent trente-quatre centimes"},
        {"list", &kTwo, QStringLiteral("1 234,50"), "***1.234,50", "mille deux cent trente-quatre euros et"},
        {"priority", &kTwo, QStringLiteral("1 234,50"), "***1.234,50", "mille deux cent trente-quatre euros et"},
        {"series", &kThree, QStringLiteral("1,234"), "***1,234", "un euro et deux cent trente-quatre centimes"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.road) + " <" + c.text.toStdString() + ">");
        const QLatin1String road(c.road);
        start(settings(*c.mode,
                       road == QLatin1String("priority")
                           ? "SomPrior=1\r\nSomPriorText=" + Cp1252::encode(c.text) + "\r\n"
                           : QByteArray(),
                       "[LISTSOMMES]\r\nLS0=10\r\n"));
        type("EditBeneficiaire", QStringLiteral("Dupont"));
        // The journal is made by the first print.
        auto journalMade = [first = &c == &cases[0], this] {
            if (first)
                prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
        };
        if (road == QLatin1String("series")) {
            journalMade();
            prompter().expectMessage(QStringLiteral("Gestion terminée de l'impression de 1 chèques."), B::Ok);
            series(c.text, true, [&](TSerieAutomatique &r) {
                r.TimerBoucleTimer();
                EXPECT_EQ(prompter().pending(), 0);
            });
        } else {
            if (road == QLatin1String("list")) {
                addInEditor(c.text);
                pick(QStringLiteral("1234,50"));
            } else if (road != QLatin1String("priority")) {
                type("EditSaisieSomme", QStringLiteral("7"));
                int pasted = 0;
                for (const PasteRoad &r : pasteRoads(amount()))
                    if (road == QLatin1String(r.name)) {
                        if (c.text == QLatin1String("2.500"))
                            prompter().expectMessage(QStringLiteral("\"2.500\" se lit de deux façons"), B::Ok);
                        r.paste(c.text);
                        ++pasted;
                    }
                // A refused paste keeps 7,00 on the page: the road must have been taken.
                ASSERT_EQ(pasted, 1);
            }
            enter();
            journalMade();
            print();
        }
        EXPECT_EQ(prompter().pending(), 0);
        const QString text = squeezed(page());
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.figure))) << text.toStdString();
        EXPECT_TRUE(text.contains(squeezed(QString::fromUtf8(c.words)))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("deuxeuros"))) << text.toStdString();
    }
}
