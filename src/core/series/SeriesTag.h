#pragma once

#include <QString>

// The tags of a series file. Every tag is found without regard to case, anywhere in a line; the
// first occurrence in a line counts.
namespace SeriesTag {

inline const QString Start = QStringLiteral("<START>");
inline const QString Ben = QStringLiteral("<BEN>");
inline const QString BenEnd = QStringLiteral("</BEN>");
inline const QString Som = QStringLiteral("<SOM>");
inline const QString SomEnd = QStringLiteral("</SOM>");
inline const QString Print = QStringLiteral("<PRINT>");
inline const QString End = QStringLiteral("</END>");
// The end tag without its slash: refused anywhere in the file.
inline const QString EndWithoutSlash = QStringLiteral("<END>");
inline const QString Comment = QStringLiteral("//");

// <SOUCH1> .. <SOUCH3>, the upper stub's lines.
inline QString stub(int k, bool closing)
{
    return (closing ? QStringLiteral("</SOUCH%1>") : QStringLiteral("<SOUCH%1>")).arg(k);
}
// <div_1> .. <div_9>, the header variables.
inline QString div(int k, bool closing)
{
    return (closing ? QStringLiteral("</div_%1>") : QStringLiteral("<div_%1>")).arg(k);
}

} // namespace SeriesTag
