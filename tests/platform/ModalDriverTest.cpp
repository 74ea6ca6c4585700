#include "support/ModalDriver.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

QDialog *dialogNamed(QWidget &owner, const char *name, const char *title, const char *text)
{
    auto *d = new QDialog(&owner);
    d->setObjectName(QString::fromLatin1(name));
    d->setWindowTitle(QString::fromLatin1(title));
    (new QLabel(QString::fromLatin1(text), d))->show();
    return d;
}

// Starts its work as it shows, a slice at each round of the event loop, as a window that loads
// a large file does.
class LoadingDialog : public QDialog
{
public:
    explicit LoadingDialog(QWidget *owner) : QDialog(owner)
    {
        setObjectName(QStringLiteral("Chargement"));
        m_work.setInterval(0);
        QObject::connect(&m_work, &QTimer::timeout, [this] { ++slices; });
    }
    int slices = 0;

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        m_work.start();
    }

private:
    QTimer m_work;
};

} // namespace

// A step at once finds the dialog up and modal with its work not begun, whether the dialog is
// active yet or not; the next step waits for its own dialog as usual.
TEST(ModalDriver, AStepAtOnceActsBeforeTheWorkTheDialogStartsAsItShows)
{
    QWidget owner;
    ModalDriver driver;
    int seen = -1;
    bool modal = false;
    driver.thenAtOnce(QStringLiteral("Chargement"), [&](QDialog *d) {
        seen = static_cast<LoadingDialog *>(d)->slices;
        modal = QApplication::activeModalWidget() == d;
        QTest::qWait(20);
        EXPECT_GT(static_cast<LoadingDialog *>(d)->slices, 0) << "the work goes on while the step waits";
        d->reject();
    });
    driver.then(QStringLiteral("Suivante"), [](QDialog *d) { d->reject(); });
    LoadingDialog(&owner).exec();
    EXPECT_EQ(seen, 0);
    EXPECT_TRUE(modal);
    EXPECT_EQ(driver.ran(), 1);
    dialogNamed(owner, "Suivante", "Suivante", "")->exec();
    EXPECT_EQ(driver.ran(), 2);
    EXPECT_EQ(driver.pending(), 0);
}

// A window nobody waits for fails the test at once with what the user would read, and is closed:
// the test goes on instead of hanging in its modal run.
TEST(ModalDriver, ADialogNobodyExpectedFailsAtOnceWithItsTitleAndText)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Titre inattendu"), QStringLiteral("Un texte inattendu"));
    EXPECT_NONFATAL_FAILURE(
        {
            ModalDriver driver;
            box.exec();
        },
        "\"Titre inattendu\" (QMessageBox ): Un texte inattendu");
    EXPECT_FALSE(box.isVisible());
}

TEST(ModalDriver, OnceItsStepsAreSpentTheNextDialogFails)
{
    QWidget owner;
    ModalDriver driver;
    int ran = 0;
    driver.then([&](QDialog *d) {
        ++ran;
        d->reject();
    });
    dialogNamed(owner, "Premiere", "Premier", "attendu")->exec();
    EXPECT_EQ(ran, 1);
    EXPECT_NONFATAL_FAILURE(dialogNamed(owner, "Seconde", "Second", "de trop")->exec(),
                            "\"Second\" (QDialog Seconde): de trop");
    EXPECT_EQ(driver.ran(), 1);
}

// A step waits for its own dialog: another one fails and is closed, and the step still takes
// its dialog when it comes.
TEST(ModalDriver, ADialogOfAnotherNameOrTypeFailsAndTheStepWaits)
{
    QWidget owner;
    ModalDriver driver;
    QStringList seen;
    driver.then(QStringLiteral("Attendue"), [&](QDialog *d) {
        seen << d->objectName();
        d->reject();
    });
    driver.thenOn<QMessageBox>([&](QMessageBox *b) {
        seen << b->text();
        b->reject();
    });
    EXPECT_NONFATAL_FAILURE(dialogNamed(owner, "Autre", "Autre", "pas celle-ci")->exec(), "expected: Attendue");
    dialogNamed(owner, "Attendue", "Attendue", "")->exec();
    EXPECT_NONFATAL_FAILURE(dialogNamed(owner, "Encore", "Encore", "")->exec(), "expected: QMessageBox");
    QMessageBox(QMessageBox::Information, QStringLiteral("Boite"), QStringLiteral("la boite")).exec();
    EXPECT_EQ(seen, (QStringList{"Attendue", "la boite"}));
}

// A step's own nested dialog is unexpected unless a driver made for it waits; the dialog a step
// acts on, left open, is never taken as a new one.
TEST(ModalDriver, ANestedDialogGoesToTheInnerDriverAndAnUnexpectedOneFails)
{
    QWidget owner;
    ModalDriver outer;
    bool inner = false;
    outer.then([&](QDialog *d) {
        {
            ModalDriver nested;
            nested.then([&](QDialog *n) {
                inner = true;
                n->reject();
            });
            dialogNamed(owner, "Interieure", "Interieure", "")->exec();
        }
        EXPECT_NONFATAL_FAILURE(dialogNamed(owner, "Imprevue", "Imprevue", "")->exec(), "Imprevue");
        d->reject();
    });
    dialogNamed(owner, "Exterieure", "Exterieure", "")->exec();
    EXPECT_TRUE(inner);
    EXPECT_EQ(outer.ran(), 1);
}

// One driver answers, in the order of its steps, a dialog that opens while its step acts on
// another; an idle driver made for that dialog still comes first.
TEST(ModalDriver, TheNextStepOfTheActingDriverTakesANestedDialog)
{
    QWidget owner;
    QStringList seen;
    {
        ModalDriver driver;
        driver.then(QStringLiteral("Exterieure"), [&](QDialog *d) {
            seen << d->objectName();
            dialogNamed(owner, "Interieure", "Interieure", "")->exec();
            seen << QStringLiteral("retour");
            d->reject();
        });
        driver.then(QStringLiteral("Interieure"), [&](QDialog *n) {
            seen << n->objectName();
            n->reject();
        });
        dialogNamed(owner, "Exterieure", "Exterieure", "")->exec();
        EXPECT_EQ(driver.ran(), 2);
        EXPECT_EQ(driver.pending(), 0);
    }
    EXPECT_EQ(seen, (QStringList{"Exterieure", "Interieure", "retour"}));

    seen.clear();
    ModalDriver outer;
    outer.then(QStringLiteral("Exterieure"), [&](QDialog *d) {
        ModalDriver nested;
        nested.then([&](QDialog *n) {
            seen << QStringLiteral("nested");
            n->reject();
        });
        dialogNamed(owner, "Interieure", "Interieure", "")->exec();
        d->reject();
    });
    outer.then([&](QDialog *n) {
        seen << QStringLiteral("outer");
        n->reject();
    });
    dialogNamed(owner, "Exterieure", "Exterieure", "")->exec();
    EXPECT_EQ(seen, QStringList{"nested"});
    EXPECT_EQ(outer.pending(), 1);
    dialogNamed(owner, "Apres", "Apres", "")->exec();
    EXPECT_EQ(seen, (QStringList{"nested", "outer"}));
}
