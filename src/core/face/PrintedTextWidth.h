#pragma once

#include <QFont>
#include <QString>

// Width in millimetres of a text as a printer of that resolution draws it: the font laid out at
// the printer's dots per inch, as its canvas lays it out, so that a width told or held against a
// line is the width the page shows.
class PrintedTextWidth
{
public:
    PrintedTextWidth(const QFont &font, int dpiX, int dpiY);

    double millimetres(const QString &text) const;

private:
    QFont m_font;
    int m_dpiX;
    int m_dpiY;
};
