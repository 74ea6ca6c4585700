#pragma once

#include <QByteArray>
#include <QString>

// The encoding of a text file the user may edit (series, header, lists). The program writes
// Windows-1252, but a file written on Linux is UTF-8, with or without its byte-order mark: it is
// read as such, and saved back the same way.
class TextFileEncoding
{
public:
    enum class Kind { Windows1252, Utf8, Utf8WithMark };

    // UTF-8 when the bytes begin with its mark, or are valid UTF-8 holding non-ASCII characters;
    // Windows-1252 otherwise.
    static Kind of(const QByteArray &bytes);
    // The text of the file, without its mark.
    static QString decode(const QByteArray &bytes);
    static QByteArray encode(const QString &text, Kind kind);
};
