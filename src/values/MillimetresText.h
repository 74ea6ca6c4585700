#pragma once

#include <QString>

#include <cmath>

// A width told to the user: whole millimetres when it is whole, else one decimal rounded up, so
// that a width refused for its room never reads as that room.
inline QString MillimetresText(double mm)
{
    const double tenths = std::ceil(mm * 10 - 1e-9);
    if (std::fmod(tenths, 10) == 0)
        return QString::number(qint64(tenths / 10));
    return QString::number(tenths / 10, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(','));
}
