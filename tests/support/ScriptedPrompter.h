#pragma once

#include "platform/DefaultErrorBox.h"
#include "platform/Prompter.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

// Answers the program's prompts from a queue instead of a user, while it exists. Each prompt must
// be the next one expected (same kind, the match found in its text or caption; an empty match
// takes any); anything else fails the running test at once and is dismissed (Esc button,
// chooser cancelled), so a test never blocks. Every prompt is recorded. Error boxes come here
// too, unless an ErrorBoxRecorder made inside this one takes them. Expected prompts left over at
// destruction fail the test.
class ScriptedPrompter : public Prompter
{
public:
    enum class Kind { Message, OpenFile, SaveFile, Folder, Colour, Font, Print, Input };

    // For a chooser the text is its start folder; for a colour, the initial colour's #rrggbb; for a
    // font, the initial family.
    struct Record {
        Kind kind;
        QString caption;
        QString text;
        Icon icon = Icon::None;
        Buttons buttons;
        Button defaultButton = Button::Ok;
        bool escapable = true;
    };

    ScriptedPrompter();
    ~ScriptedPrompter() override;
    ScriptedPrompter(const ScriptedPrompter &) = delete;
    ScriptedPrompter &operator=(const ScriptedPrompter &) = delete;

    ScriptedPrompter &expectMessage(const QString &match, Button answer);
    // Esc pressed, or the close box clicked, on that message: it gives its escape answer, or, on
    // a message that only its buttons answer, leaves it open for the next expected answer.
    ScriptedPrompter &expectEscape(const QString &match);
    ScriptedPrompter &expectCloseBox(const QString &match);
    // No path: the chooser is cancelled.
    ScriptedPrompter &expectOpenFile(const QString &match, std::optional<QString> path);
    ScriptedPrompter &expectSaveFile(const QString &match, std::optional<QString> path);
    ScriptedPrompter &expectFolder(const QString &match, std::optional<QString> path);
    ScriptedPrompter &expectColour(const QString &match, std::optional<QColor> colour);
    ScriptedPrompter &expectFont(const QString &match, std::optional<QFont> font);
    ScriptedPrompter &expectPrint(const QString &match, bool accept);
    // An input box whose prompt or caption holds the match; nothing answers Cancel.
    ScriptedPrompter &expectInput(const QString &match, std::optional<QString> text);

    // Runs while each message box is open, before its answer is given: what the world does while
    // the user reads.
    std::function<void(const Record &)> whileOpen;

    const QList<Record> &prompts() const { return m_prompts; }
    qsizetype pending() const { return m_expected.size(); }

    Button message(const Message &m) override;
    std::optional<QString> openFile(const FileChoice &choice) override;
    std::optional<QString> saveFile(const FileChoice &choice) override;
    std::optional<QString> chooseFolder(const FileChoice &choice) override;
    std::optional<QColor> chooseColor(const QColor &initial, const QString &caption) override;
    std::optional<QFont> chooseFont(const QFont &initial, const QString &caption) override;
    bool print(QPrinter *printer, const QString &caption) override;
    std::optional<QString> inputText(const QString &caption, const QString &prompt, const QString &initial) override;

    static const char *kindName(Kind kind);

private:
    enum class Gesture { Button, Escape, CloseBox };
    struct Expected {
        Kind kind;
        QString match;
        Gesture gesture = Gesture::Button;
        Button button = Button::Ok;
        std::optional<QString> path;
        std::optional<QColor> colour;
        std::optional<QFont> font;
        bool accept = false;
    };

    // The expected prompt that answers this one, taken off the queue; nothing (and a failure)
    // when it was not expected.
    std::optional<Expected> take(const Record &r, bool record = true);
    ScriptedPrompter &expect(Expected e);

    QList<Expected> m_expected;
    QList<Record> m_prompts;
    Prompter *m_previous = nullptr;
    DefaultErrorBox::Sink m_previousSink;
};
