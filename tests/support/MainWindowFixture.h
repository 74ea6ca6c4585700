#pragma once

#include "support/ProgramFolderFixture.h"
#include "support/ScriptedPrompter.h"
#include "support/TestClock.h"

#include <QStringList>

#include <memory>

class QLineEdit;
class ScriptedPrompter;
class TestClock;
class TMainFormQL;

// A fresh program folder and the main window started in it the way the program body does, with
// the test prompter answering every question, an instant clock, no system printer (only "PDF")
// and the sound cues recorded instead of played.
class MainWindowFixture : public ProgramFolderFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the main window, runs its creation and the start-up windows; the result of FormCreate.
    bool create();
    // Shows the window and lets its first paint steps run.
    void show();
    // Closes the window as the user does (the save included) and destroys it.
    void close();
    // Lets queued events (paint steps, timers) run.
    void settle();
    // Creates and shows the window on settings with a format chosen (formatChosen()), so that no
    // prompt covers it.
    void startWithFormatChosen();
    // Creates and shows the window on these settings, printing on a virtual printer alone
    // ("Virtuelle", 600 dpi, offsets 71 and 95) that writes chequePdf(), the window active.
    void startOnVirtualPrinter(const QByteArray &settings);
    QString chequePdf() const { return path(QStringLiteral("cheque.pdf")); }

    TMainFormQL *w() const { return m_window; }
    ScriptedPrompter &prompter() const { return *m_prompter; }
    TestClock &clock() const { return *m_clock; }
    const QStringList &cues() const { return m_cues; }

    // The main window's line edit of that name.
    QLineEdit *edit(const char *name) const;
    // The text of the main window's label of that name.
    QString label(const char *name) const;
    // The main window's menu item of that name chosen: its real QAction fires, as from its menu.
    void trigger(const char *item) const;
    // "Séries Automatiques" opened on the series file its path names: "Debug" clicked, the loop's
    // next step taken, then Escape.
    void runSeriesDebugPass() const;
    // The field's text replaced by what the user types (support/TypedText.h types).
    void type(const char *field, const QString &keys) const;

    // Settings with a format chosen (AXA, account 1). Without a format the first paint opens the
    // no-format prompt, modal as the user sees it, and only choosing a format ends it.
    static QByteArray formatChosen() { return QByteArrayLiteral("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n"); }

    QByteArray settingsBytes() const { return readFile(QStringLiteral("Param/Quilpar.ini")); }
    void giveSettings(const QByteArray &bytes) const { writeFile(QStringLiteral("Param/Quilpar.ini"), bytes); }

private:
    std::unique_ptr<ScriptedPrompter> m_prompter;
    std::unique_ptr<TestClock> m_clock;
    TMainFormQL *m_window = nullptr;
    QStringList m_cues;
};
