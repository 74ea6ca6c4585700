#pragma once

#include "values/PrintPlacement.h"
#include "values/PrinterCaps.h"

#include <QDate>
#include <QString>

#include <array>
#include <vector>

class QPainter;

// What the upper stub prints, read from the stub controls; distances in whole millimetres from
// the stub's top-left corner.
struct StubContent {
    std::array<QString, 3> lines;
    std::array<int, 3> lineH{3, 3, 3};
    std::array<int, 3> lineV{3, 8, 13};
    bool date = false, ben = false, som = false;
    int dateH = 140, dateV = 3, benH = 70, benV = 8, somH = 70, somV = 3;
    int height = 17; // spedHauteurSouche

    QString today;  // the date in the short date format
    QString payee;  // PayeeCopy
    QString amount; // StubAmountText
};

// One text of the stub at its place on the canvas, in device pixels (top-left corner).
struct StubElement {
    QString text;
    int x = 0;
    int y = 0;
};

namespace StubPrinting {

// The date in the system's short date format; dd/MM/yyyy (the French one) when the system has no
// regional setting (C locale).
QString ShortDate(const QDate &date);
// True when the currency word must be plural: false only for a text that begins with "0" or
// "1" followed by the decimal comma, or that is exactly "1" (an amount without decimals).
bool DetectPluriel(const QString &currency);
// The amount in figures, a space, the currency word in the number DetectPluriel gives.
QString StubAmountText(const QString &currency, const QString &singular, const QString &plural);
// The first $DATE$, $BEN$ and $SOM$ of the line (any letter case) replaced, in that order.
QString ReplaceTags(QString line, const QString &date, const QString &payee, const QString &amount);
// The optional fields that are on (date, payee, amount), then the non-empty lines, at their
// printer places: x = MillimetresToPixelsX(H) - offset, y = MillimetresToPixelsY(V - height - 3)
// - offset.
std::vector<StubElement> Elements(const StubContent &stub, const PrinterCaps &caps, const PrintPlacement &placement);
// Draws the elements with the painter's current font.
void Draw(QPainter &canvas, const std::vector<StubElement> &elements);

} // namespace StubPrinting
