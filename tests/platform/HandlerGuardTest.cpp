/*
 * Checks what happens to an error that no handler catches: it ends that handler, shows one box and
 * lets the program go on. The text rule of the box is tested alone, then HandlerGuard::run with
 * direct calls, then an error thrown from a slot during event processing. ErrorBoxRecorder
 * collects the texts and captions, so the tests can read them.
 */
#include "platform/DefaultErrorBox.h"
#include "platform/HandlerGuard.h"
#include "platform/QuillaneError.h"
#include "support/ErrorBoxRecorder.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

// The last character decides, by its code compared with that of ".", 0x2E: "2" is 0x32 and gets a
// full stop, "!" is 0x21 and gets none. An empty text has no last character and stays empty.
TEST(DefaultErrorBox, AddsAFullStopAfterCharactersAboveIt)
{
    struct Case {
        const char *in, *out;
    };
    const Case cases[] = {
        {"Fichier introuvable", "Fichier introuvable."},
        {"Erreur !", "Erreur !"},
        {"Déjà fait.", "Déjà fait."},
        {"Valeur 12", "Valeur 12."},  // digits are above "."
        {"Pourquoi ?", "Pourquoi ?."}, // "?" is above "." too
        {"(note)", "(note)"},          // ")" is below
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DefaultErrorBox::boxText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(HandlerGuard, AnUncaughtErrorEndsTheHandlerAndShowsTheBox)
{
    ErrorBoxRecorder boxes;
    bool after = false;
    EXPECT_FALSE(HandlerGuard::run([&] {
        throw QuillaneError(QStringLiteral("'abc' n'est pas une valeur entière correcte"));
        after = true;
    }));
    EXPECT_FALSE(after);
    EXPECT_TRUE(HandlerGuard::run([] {}));
    EXPECT_TRUE(HandlerGuard::run([] {}));
    EXPECT_FALSE(HandlerGuard::run([] { throw std::runtime_error("boom"); }));
    // Two boxes for four runs: the two that end normally show none, and a standard exception is
    // reported like the program's own.
    ASSERT_EQ(boxes.texts().size(), 2);
    EXPECT_EQ(boxes.texts()[0], QStringLiteral("'abc' n'est pas une valeur entière correcte."));
    EXPECT_EQ(boxes.captions()[0], QStringLiteral("Quillane"));
    EXPECT_EQ(boxes.texts()[1], QStringLiteral("boom."));
}

TEST(HandlerGuard, ErrorsInEventHandlersNeverCrossQt)
{
    ErrorBoxRecorder boxes;
    QObject owner;
    QTimer timer;
    // A repeating timer of 0 ms could throw again in the second round of events and add another
    // box.
    timer.setSingleShot(true);
    bool later = false;
    // Raised inside a slot, the error reaches the application object, which shows the box and
    // goes on processing events.
    QObject::connect(&timer, &QTimer::timeout, &owner, [] { throw QuillaneError(QStringLiteral("Échec")); });
    QTimer::singleShot(0, &owner, [&] { later = true; });
    timer.start(0);
    QCoreApplication::processEvents();
    // The second round picks up what the first may have left pending once the error was thrown.
    QCoreApplication::processEvents();
    EXPECT_TRUE(later);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(boxes.texts()[0], QStringLiteral("Échec."));
}
