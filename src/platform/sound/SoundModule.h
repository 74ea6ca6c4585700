#pragma once

// The entry points of the sound module (libquillane_sound.so, beside the executable). The module
// alone links Qt Multimedia, so the audio libraries are loaded at the first sound that really
// plays rather than at start. Both sides are built together: the signatures are checked by the
// compiler through this header.

class QString;

extern "C" {
// Plays a wave file in the background; a sound still playing is stopped first, or, when
// stopCurrent is false, left to play and the new one dropped.
void quillaneSoundPlay(const QString &path, bool stopCurrent);
// Stops the sound still playing, if any.
void quillaneSoundStop();
// A generated sine tone, played to its end before returning.
void quillaneSoundTone(int hertz, int milliseconds);
}

using QuillaneSoundPlay = void (*)(const QString &, bool);
using QuillaneSoundStop = void (*)();
using QuillaneSoundTone = void (*)(int, int);
