#pragma once

#include <QString>

#include <functional>

// The pause between two rounds of a window's notices with an OK button: 20 ms while the notice
// waits, 0 once OK was pressed. Each window that shows such notices owns one; its notices share
// it, one at a time.
struct NoticePace {
    int TimerCMDialog = 0;
    // OnClick of the OK button of the window's notices.
    void RAZ_TimerCMDialog() { TimerCMDialog = 0; }
};

// A notice that closes by itself: a message dialog shown topmost and without modality while the
// caller waits in rounds of a short sleep that keep processing messages (so other handlers run
// inside the wait, and a second notice runs its own loop inside the first). The caller resumes
// once the dialog is gone; the dialog is released also when a round fails.
class TransientNotice
{
public:
    // The dialog types of the message dialogs; Custom has no icon.
    enum class Type { Warning, Error, Information, Confirmation, Custom };

    // Fixed pace, no button: 201 rounds of 10 ms, height 110, no icon.
    static void showFixedPace(const QString &text, const QString &caption);

    struct Timed {
        QString text;
        QString caption;
        Type type = Type::Custom;
        int width = 0; // 0: as the text needs
        int height = kFixedHeight;
        int rounds = kFixedRounds;
        int pauseMs = kFixedPauseMs;
        std::function<void()> cue; // the caller's sound cue, when it has one
    };
    // No button: the given number of rounds of the given pause.
    static void showTimed(const Timed &notice);

    struct WithOk {
        QString text;
        QString caption;
        Type type = Type::Information;
        int width = 0;
        int height = 0;
        std::function<void()> cue; // the caller's sound cue, when it has one
    };
    // With an OK button: 101 rounds of pace.TimerCMDialog ms (20 until OK, then 0, so the notice
    // goes at once after OK).
    static void showWithOk(NoticePace &pace, const WithOk &notice);

    // The objectName of the dialogs, for tests that look for them.
    static const char *const kObjectName;
    static constexpr int kFixedRounds = 201;
    static constexpr int kFixedPauseMs = 10;
    static constexpr int kFixedHeight = 110;
    static constexpr int kOkRounds = 101;
    static constexpr int kOkPauseMs = 20;
    static constexpr int kOkButtonTop = 60;
};
