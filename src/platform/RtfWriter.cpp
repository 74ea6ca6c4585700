/*
 * Writes a QTextDocument as RTF that RtfReader reads back. The blocks are walked once: each gives
 * its paragraph properties, then its fragments as escaped text behind their character properties.
 * Fonts and colours are numbered in the shared tables as they are first met, so the header that
 * lists them can only be built after the whole body, although it stands in front of it.
 */
#include "platform/RtfWriter.h"

#include "platform/Cp1252.h"

#include <QColor>
#include <QList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

#include <cmath>
#include <unordered_map>

namespace {

// Indents are held in the document as screen pixels at 96 dpi: 15 twips each.
constexpr int kTwipsPerPixel = 15;

QString familyOf(const QTextCharFormat &f, const QTextDocument &doc)
{
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return doc.defaultFont().family();
}

double pointSizeOf(const QTextCharFormat &f, const QTextDocument &doc)
{
    if (f.fontPointSize() > 0)
        return f.fontPointSize();
    // A font sized in pixels reports a point size of -1; 12 points is also what the reader
    // assumes.
    const double def = doc.defaultFont().pointSizeF();
    return def > 0 ? def : 12;
}

class Tables
{
public:
    // Fonts are told apart by the name as written, the one the reader gets back; a name the reader
    // would drop is the document's own font, as the reader makes it.
    int font(const QString &family, const QTextDocument &doc)
    {
        QByteArray name = RtfWriter::escapeFontName(family);
        if (name.isEmpty())
            name = RtfWriter::escapeFontName(doc.defaultFont().family());
        // A new name takes the next index; a known one keeps the index it got first, since the
        // body already refers to it.
        const auto [it, added] = m_fontIndex.try_emplace(name, int(m_fonts.size()));
        if (added)
            m_fonts.append(name);
        return it->second;
    }
    // Index 0 of the colour table is the automatic colour.
    int colour(const QColor &c)
    {
        // The alpha is dropped, so colours that differ only in it share one entry.
        const QRgb rgb = c.rgb() & 0xFFFFFF;
        const auto [it, added] = m_colourIndex.try_emplace(rgb, int(m_colours.size()) + 1);
        if (added)
            m_colours.append(rgb);
        return it->second;
    }
    QByteArray header() const
    {
        // The document's group stays open here; write() adds its closing brace.
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036{\\fonttbl";
        for (int i = 0; i < m_fonts.size(); ++i)
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 " + m_fonts[i] + ";}";
        out += "}\r\n";
        if (!m_colours.isEmpty()) {
            // The lone semicolon is the empty entry 0.
            out += "{\\colortbl ;";
            for (QRgb c : m_colours)
                out += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue" +
                       QByteArray::number(qBlue(c)) + ";";
            out += "}\r\n";
        }
        return out;
    }

private:
    QList<QByteArray> m_fonts; // written names
    QList<QRgb> m_colours;
    std::unordered_map<QByteArray, int> m_fontIndex;
    std::unordered_map<QRgb, int> m_colourIndex;
};

QByteArray charProps(const QTextCharFormat &f, const QTextDocument &doc, Tables &tables)
{
    // \plain first clears what the run before it set, so attributes that are off need no word.
    // Sizes round to half points: 10.3 becomes \fs21, read back as 10.5.
    QByteArray out = "\\plain\\f" + QByteArray::number(tables.font(familyOf(f, doc), doc)) + "\\fs" +
                     QByteArray::number(qRound(pointSizeOf(f, doc) * 2));
    // The file knows only bold or not: every weight above normal reads back as bold.
    if (f.fontWeight() > QFont::Normal)
        out += "\\b";
    if (f.fontItalic())
        out += "\\i";
    if (f.fontUnderline())
        out += "\\ul";
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        out += "\\cf" + QByteArray::number(tables.colour(f.foreground().color()));
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        out += "\\highlight" + QByteArray::number(tables.colour(f.background().color()));
    // The blank ends the last number; without it a text starting with 5 would turn \fs24 into
    // \fs245.
    return out + ' ';
}

QByteArray paraProps(const QTextBlockFormat &f)
{
    QByteArray out = "\\pard";
    const Qt::Alignment h = f.alignment() & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignHCenter)
        out += "\\qc";
    else if (h & Qt::AlignRight)
        out += "\\qr";
    else if (h & Qt::AlignJustify)
        out += "\\qj";
    const std::pair<const char *, double> indents[] = {
        {"\\fi", f.textIndent()}, {"\\li", f.leftMargin()}, {"\\ri", f.rightMargin()}};
    // An indent of 48 pixels is written as 720; zero needs no word, as \pard has already reset it.
    for (const auto &[word, pixels] : indents)
        if (pixels != 0)
            out += word + QByteArray::number(qRound(pixels * kTwipsPerPixel));
    return out;
}

} // namespace

QByteArray RtfWriter::escape(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator || u == '\n') {
            out += "\\line ";
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += char(u);
        } else if (Cp1252::canEncode(QString(c))) {
            // For example é, byte 0xE9 in this code page, becomes \'e9.
            const auto byte = static_cast<unsigned char>(Cp1252::encode(QString(c)).at(0));
            static const char hex[] = "0123456789abcdef";
            out += "\\'";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
        }
    }
    return out;
}

QByteArray RtfWriter::escapeFontName(const QString &name)
{
    // The reader drops the blanks around a font's name and any control character in it: none is
    // written, so what is saved reads back the same.
    QString kept = name;
    kept.removeIf([](QChar c) { return c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator; });
    // A plain semicolon would end the name in the font table, while the reader takes an escaped
    // byte as part of it.
    return escape(kept).replace(';', "\\'3b").trimmed();
}

QByteArray RtfWriter::write(const QTextDocument &document)
{
    Tables tables;
    QByteArray body = "\\viewkind4\\uc1\r\n";
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        body += paraProps(block.blockFormat());
        bool any = false;
        // Fragments that write the same properties are one run, as the reader reads them.
        QByteArray last;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.text().isEmpty())
                continue;
            const QByteArray props = charProps(fragment.charFormat(), document, tables);
            if (props != last)
                body += props;
            last = props;
            body += escape(fragment.text());
            any = true;
        }
        // An empty block has no fragment to carry a format, so its own is written to keep the font
        // of the blank line.
        if (!any)
            body += charProps(block.charFormat(), document, tables);
        // Each block ends in \par, the last one too; the reader adds no empty paragraph after it.
        body += "\\par\r\n";
    }
    return tables.header() + body + "}\r\n";
}
