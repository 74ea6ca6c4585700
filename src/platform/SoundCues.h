#pragma once

#include <QString>

#include <functional>

class QAction;

// The program's sound cues. Each returns at once, the sound playing in the background; a new cue
// stops the one still playing. All are silent while the main window's NoSound is checked; the
// switch is tested at each cue. Without an audio device everything stays silent and harmless.
//
// The ten program sounds are Wav/SonNNN.wav below the program folder; when one is missing or
// cannot be played, a short default beep sounds instead, so the user still hears the cue. The six
// Windows media sounds have no file here and stay silent, as a missing media sound does.
class SoundCues
{
public:
    static void JoueSon000(); // refusals, warnings, questions, every transient notice
    static void JoueSon001(); // confirmations
    static void JoueSon002(); // the amount converted into words
    static void JoueSon003(); // erasing a field
    static void JoueSon004(); // errors
    static void JoueSon005(); // a print through the confirmation panel
    static void JoueSon006(); // a direct print
    static void JoueSon007(); // each key typed in the cheque entry fields
    static void JoueSon010(); // closing the main window
    static void JoueSon011(); // successes
    static void JoueAlarm05();
    static void JoueAlarm08();
    static void JoueAlarm10();
    static void JoueRing06();
    static void JoueRing08();
    static void JoueRing10();

    // The main window's NoSound menu item (checkable; checked = muted). Not owned; forgotten when
    // it is destroyed.
    static void setSwitch(QAction *NoSound);
    static bool muted();

    // Stops a sound still playing (not a cue: the switch does not matter).
    static void silence();
    // A generated sine tone, played to its end before returning; not a cue either, so heard even
    // while the sounds are muted (the second start's beep).
    static void tone(int hertz, int milliseconds);

    // A program sound of the Wav folder ("Son008.wav"), under the same switch. With stopCurrent
    // false nothing is played while a sound still plays (the launcher buttons).
    static void playProgramSound(const QString &fileName, bool stopCurrent = true);

    // What a cue hands to the audio output.
    struct Played {
        enum class Kind { File, DefaultBeep, Silent, Stop, Tone };
        Kind kind;
        QString name; // "Son000.wav", "Alarm05.wav", "(silence)", "600 Hz 500 ms"
        QString path; // the file played (File only)
        bool stopCurrent = true;
    };
    using Output = std::function<void(const Played &)>;
    // Tests take the place of the audio output; an empty function restores it.
    static void setOutput(Output output);

private:
    static void playMedia(const QString &fileName);
};
