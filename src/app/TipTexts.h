#pragma once

#include <QStringList>

// The tips of the day, one paragraph each, in the order of their numbers.
class TipTexts
{
public:
    static const QStringList &all();
};
