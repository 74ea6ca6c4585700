#pragma once

#include <QByteArray>
#include <QString>

// Every file the program reads or writes is Windows-1252. Characters that the code page cannot
// hold become "?", as Windows does.
class Cp1252
{
public:
    static QString decode(const QByteArray &bytes);
    static QByteArray encode(const QString &text);
    // True when every character of the text has a Windows-1252 byte.
    static bool canEncode(const QString &text);
    // The first character (a surrogate pair whole) that has no Windows-1252 byte; empty when none.
    static QString firstUnencodable(const QString &text);
};
