#pragma once

#include <QString>

// A child killed, as at a power cut, while it holds a temporary file named from the template
// (six X's): what a write killed at its last step leaves behind. Six letters of one case only,
// which the start-up leaves alone as they may be the user's, are drawn again.
void killedWithTemporaryFile(const QString &fileTemplate);
