#pragma once

#include <QByteArray>

// A progressive JPEG of a few hundred bytes: an 8 x 8 grey picture whose frame header then
// declares width x height pixels. A decoder that believes the header takes memory for the whole
// declared picture before it has read the first scan.
QByteArray progressiveJpegDeclaring(int width, int height);
