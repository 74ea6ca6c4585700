#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

// Writes a QTextDocument as the rich-text subset the rich edit control reads: fonts, sizes, bold,
// italic, underline, text and highlight colours, alignment and indents, paragraphs, tabs, line
// breaks, Windows-1252 characters as \'hh and the others as \uN. Lines end with CR LF.
class RtfWriter
{
public:
    static QByteArray write(const QTextDocument &document);

    // Text as it stands in a group: \ { } escaped, a tab as \tab, characters beyond ASCII as \'hh
    // when Windows-1252 has them, else \uN with "?" for readers that do not know it.
    static QByteArray escape(const QString &text);
    // A name in the font table, where ";" ends the name and so is written \'3b as well.
    static QByteArray escapeFontName(const QString &name);
};
