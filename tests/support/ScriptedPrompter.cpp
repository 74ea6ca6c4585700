/*
 * Replaces the program's prompter with a queue of scripted answers. The expect functions append
 * entries and return the prompter, so calls can be chained; each override then describes its
 * prompt as a Record and passes it to take(), which removes the front entry or reports a failure.
 * Choosers turn a missing entry into a cancel, while message() may use up several entries on one
 * box. Expectations must therefore be queued in the order the prompts will come, before they come.
 */
#include "support/ScriptedPrompter.h"

#include <gtest/gtest.h>

namespace {
std::string describe(const ScriptedPrompter::Record &r)
{
    return std::string(ScriptedPrompter::kindName(r.kind)) + " \"" + r.caption.toStdString() + "\": \"" +
           r.text.toStdString() + '"';
}
} // namespace

// The previous prompter and error sink are read in the initializer list, before the body replaces
// them. Nested prompters must end innermost first for the right ones to come back.
ScriptedPrompter::ScriptedPrompter() : m_previous(Prompter::instance()), m_previousSink(DefaultErrorBox::currentSink())
{
    Prompter::setInstance(this);
    // Error boxes take the real road, through the prompter, to this one.
    DefaultErrorBox::setSink({});
}

ScriptedPrompter::~ScriptedPrompter()
{
    DefaultErrorBox::setSink(m_previousSink);
    Prompter::setInstance(m_previous);
    // Whatever is still queued here was never asked for, and each entry is reported separately.
    for (const Expected &e : m_expected)
        ADD_FAILURE() << "expected prompt never came: " << kindName(e.kind) << " matching \"" << e.match.toStdString()
                      << '"';
}

const char *ScriptedPrompter::kindName(Kind kind)
{
    switch (kind) {
    case Kind::Message:
        return "message";
    case Kind::OpenFile:
        return "open-file chooser";
    case Kind::SaveFile:
        return "save-file chooser";
    case Kind::Folder:
        return "folder chooser";
    case Kind::Colour:
        return "colour dialog";
    case Kind::Font:
        return "font dialog";
    case Kind::Input:
        return "input box";
    case Kind::Print:
        return "print dialog";
    }
    // Reached only by a value outside the enumeration; the switch has no default, so compilers can
    // warn about an unhandled kind.
    return "prompt";
}

ScriptedPrompter &ScriptedPrompter::expect(Expected e)
{
    m_expected.append(std::move(e));
    return *this;
}

ScriptedPrompter &ScriptedPrompter::expectMessage(const QString &match, Button answer)
{
    return expect({Kind::Message, match, Gesture::Button, answer, {}, {}, {}, false});
}

// The Ok passed here is a filler: message() does not read the button for this gesture, and takes
// the box's own escape button instead.
ScriptedPrompter &ScriptedPrompter::expectEscape(const QString &match)
{
    return expect({Kind::Message, match, Gesture::Escape, Button::Ok, {}, {}, {}, false});
}

ScriptedPrompter &ScriptedPrompter::expectCloseBox(const QString &match)
{
    return expect({Kind::Message, match, Gesture::CloseBox, Button::Ok, {}, {}, {}, false});
}

// The button is unused for choosers. An empty path still counts as an expected prompt: it is taken
// off the queue and cancels without a failure.
ScriptedPrompter &ScriptedPrompter::expectOpenFile(const QString &match, std::optional<QString> path)
{
    return expect({Kind::OpenFile, match, Gesture::Button, Button::Ok, std::move(path), {}, {}, false});
}

ScriptedPrompter &ScriptedPrompter::expectSaveFile(const QString &match, std::optional<QString> path)
{
    return expect({Kind::SaveFile, match, Gesture::Button, Button::Ok, std::move(path), {}, {}, false});
}

ScriptedPrompter &ScriptedPrompter::expectFolder(const QString &match, std::optional<QString> path)
{
    return expect({Kind::Folder, match, Gesture::Button, Button::Ok, std::move(path), {}, {}, false});
}

ScriptedPrompter &ScriptedPrompter::expectColour(const QString &match, std::optional<QColor> colour)
{
    return expect({Kind::Colour, match, Gesture::Button, Button::Ok, {}, colour, {}, false});
}

ScriptedPrompter &ScriptedPrompter::expectFont(const QString &match, std::optional<QFont> font)
{
    return expect({Kind::Font, match, Gesture::Button, Button::Ok, {}, {}, std::move(font), false});
}

ScriptedPrompter &ScriptedPrompter::expectPrint(const QString &match, bool accept)
{
    return expect({Kind::Print, match, Gesture::Button, Button::Ok, {}, {}, {}, accept});
}

// Looks only at the front of the queue, never further, so order matters as much as content. The
// record is stored before the check, so unexpected prompts also appear in prompts(); record is
// false when the same box asks again.
std::optional<ScriptedPrompter::Expected> ScriptedPrompter::take(const Record &r, bool record)
{
    if (record)
        m_prompts.append(r);
    if (m_expected.isEmpty()) {
        ADD_FAILURE() << "unexpected " << describe(r);
        return std::nullopt;
    }
    const Expected &next = m_expected.constFirst();
    const bool matches = next.match.isEmpty() || r.text.contains(next.match) || r.caption.contains(next.match);
    if (next.kind != r.kind || !matches) {
        ADD_FAILURE() << "unexpected " << describe(r) << "; expected a " << kindName(next.kind) << " matching \""
                      << next.match.toStdString() << '"';
        // The unmatched entry stays queued. With A expected, a stray B followed by A gives one
        // failure for B, and A is still answered.
        return std::nullopt;
    }
    // The reference to the front entry is dangling after this, so it must not be used later.
    return m_expected.takeFirst();
}

Prompter::Button ScriptedPrompter::message(const Message &given)
{
    const Message m = normalized(given);
    const Record r{Kind::Message, m.caption, m.text, m.icon, m.buttons, m.defaultButton, m.escapable};
    // A gesture that leaves the box open lets the next expected answer act on the same box.
    for (bool first = true;; first = false) {
        // Suppose Escape then Yes are queued for a box that cannot be escaped: the first round
        // takes Escape and loops, the second takes Yes and returns. Both entries are used up, but
        // the box is recorded once.
        const auto e = take(r, first);
        if (!e)
            return escapeButton(m);
        if (e->gesture != Gesture::Button) {
            if (m.escapable)
                return escapeButton(m);
            continue;
        }
        if (!m.buttons.contains(e->button)) {
            ADD_FAILURE() << "the scripted answer is not a button of " << describe(m_prompts.constLast());
            return escapeButton(m);
        }
        // Runs only when a valid button answers; a box ended by Escape, the close box or a failure
        // has already returned. The entry is off the queue by now, so a prompt raised inside the
        // callback is matched against the next one.
        if (whileOpen)
            whileOpen(m_prompts.constLast());
        return e->button;
    }
}

std::optional<QString> ScriptedPrompter::openFile(const FileChoice &choice)
{
    // The start folder serves as the text, so a match can name either the caption or the folder.
    const auto e = take({Kind::OpenFile, choice.caption, choice.folder, Icon::None, {}, Button::Ok});
    return e ? e->path : std::nullopt;
}

std::optional<QString> ScriptedPrompter::saveFile(const FileChoice &choice)
{
    const auto e = take({Kind::SaveFile, choice.caption, choice.folder, Icon::None, {}, Button::Ok});
    return e ? e->path : std::nullopt;
}

std::optional<QString> ScriptedPrompter::chooseFolder(const FileChoice &choice)
{
    const auto e = take({Kind::Folder, choice.caption, choice.folder, Icon::None, {}, Button::Ok});
    return e ? e->path : std::nullopt;
}

std::optional<QColor> ScriptedPrompter::chooseColor(const QColor &initial, const QString &caption)
{
    const auto e = take({Kind::Colour, caption, initial.name(), Icon::None, {}, Button::Ok});
    return e ? e->colour : std::nullopt;
}

std::optional<QFont> ScriptedPrompter::chooseFont(const QFont &initial, const QString &caption)
{
    const auto e = take({Kind::Font, caption, initial.family(), Icon::None, {}, Button::Ok});
    return e ? e->font : std::nullopt;
}

bool ScriptedPrompter::print(QPrinter *, const QString &caption)
{
    const auto e = take({Kind::Print, caption, QString(), Icon::None, {}, Button::Ok});
    // An unexpected print dialog counts as refused.
    return e && e->accept;
}

// The typed text travels in the path field, which inputText() reads back.
ScriptedPrompter &ScriptedPrompter::expectInput(const QString &match, std::optional<QString> text)
{
    return expect({Kind::Input, match, Gesture::Button, Button::Ok, std::move(text), {}, {}, false});
}

std::optional<QString> ScriptedPrompter::inputText(const QString &caption, const QString &prompt,
                                                   const QString &initial)
{
    // Prompt and initial value are joined by a line break, so a match can find either of them.
    const auto e = take({Kind::Input, caption, prompt + QStringLiteral("\n") + initial, Icon::None, {}, Button::Ok});
    return e ? e->path : std::nullopt;
}
