#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class QPainter;
class QRect;
class QTextDocument;

// A variable of the A4 letter header, written between dollar signs in the template.
struct HeaderVariable {
    const char *name; // "$ben$"
    static const std::array<HeaderVariable, 22> &all();
};

// Values of the header's variables, by variable name ("$ben$"); a variable without a value is
// replaced by empty text.
using HeaderValues = QHash<QString, QString>;

// The A4 letter header: a rich-text template whose variables take the cheque's values, laid out
// at the printer's resolution over the printable width, on one page.
class HeaderTemplate
{
public:
    // Replaces every variable of the table in one pass over the text: an inserted value is never
    // searched again, so a value holding a variable's name stays as it is. The replacement takes
    // the format of the variable's first character.
    static void replaceVariables(QTextDocument &document, const HeaderValues &values);

    // Draws the document from the canvas origin (the printable area's corner), wrapped to the
    // printable width and cut at the printable height. Windows font names take their installed
    // faces; sizes and indents scale to the device's resolution.
    static void render(const QTextDocument &document, QPainter &canvas, const QRect &printable);

    // The value between the two tags in the line, tags found without regard to case; nothing when
    // the line lacks the opening tag, empty text when the closing tag is missing or misplaced.
    static std::optional<QString> Value_Between_Tags(const QString &line, const QString &open, const QString &close);

    // The free values div_1 ... div_9 of a series file: each the value of the last line holding
    // its opening tag, or empty.
    static std::array<QString, 9> freeValues(const QStringList &lines);

    // The first programmed cheque of a series file: div_1 ... div_9, then the payee (<BEN>) and
    // the amount (<SOM>), each from the last line holding its tag up to the first line holding
    // "<PRINT>".
    static std::array<QString, 11> firstChequeValues(const QStringList &lines);
};
