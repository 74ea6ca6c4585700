#pragma once

#include <QByteArray>
#include <QByteArrayView>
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

    // A line of a file whose lines may differ in encoding, as the journal does: the program
    // appends in Windows-1252, the user may add a line in a UTF-8 editor. Utf8 when the line
    // holds non-ASCII bytes that are valid UTF-8, Windows1252 otherwise.
    static Kind ofLine(QByteArrayView line);
    // The text of such a line; a byte-order mark at its start is no text.
    static QString decodeLine(QByteArrayView line);
};
