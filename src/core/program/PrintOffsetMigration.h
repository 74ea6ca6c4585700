#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// The step from print offsets in printer pixels (settings of version 4) to whole millimetres:
// the seven steps, the conversion and the lines of the guide.
class PrintOffsetMigration
{
public:
    struct Step {
        const char *title;   // title line of the guide
        const char *tab;     // where the field lies
        const char *v4Key;   // pixel key of [PRINT], never written
        const char *v4Default;
        const char *field;   // millimetre edit of the print settings
        int fieldDefault;
        const char *place;   // where the validation error points
        const char *ending;
    };
    static const std::array<Step, 7> &steps();

    // The nearest whole number of millimetres to pixels at dpi dots per inch, halves to the even
    // neighbour; pixels and result are 16-bit, as stored. Raises an error for a dpi of 0 or less.
    static std::uint16_t PixelsToMillimetres(std::uint16_t pixels, int dpi);
    // A whole number as the settings and the fields hold it; raises the standard error otherwise.
    static int wholeNumber(const QString &text);

    // The guide's lines, without their leading no-break spaces.
    static QStringList startErrorLines();
    static QStringList autoValidatedLines(const QString &version);
    static QStringList stepLines(int k, const QString &v4Text, const QString &fieldText, int millimetres);
    static QStringList closingLines(const QString &publisherLine);
    // Each non-empty line with its two leading no-break spaces.
    static QStringList indented(const QStringList &lines);

    static QString stepErrorText(int k);
    static QString startErrorText();
};
