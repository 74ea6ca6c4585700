/*
 * Turns RTF bytes into the blocks and character formats of a QTextDocument in two passes. The
 * parser first walks the data once, keeping a stack of group states, and sends each character to
 * the text, the font table, the colour table or nowhere, according to the current group's
 * destination. Finished paragraphs gather as runs that hold font and colour numbers, not names.
 * When the data is read, they are built into the document and the numbers looked up, so run() must
 * come before build().
 */
#include "platform/RtfReader.h"

#include "platform/Cp1252.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cctype>
#include <set>
#include <tuple>
#include <vector>

namespace {

// RTF measures in twips, 1440 to the inch; at 96 pixels to the inch that is 15 per pixel, so 720
// twips become 48.
constexpr int kTwipsPerPixel = 15;
// Keeps a parsed number within int, with its sign turned as well, and far below what qint64 holds
// while a digit is added.
constexpr qint64 kNumberLimit = 1000000000;

enum class Dest { Text, Skip, FontTable, ColourTable };

// Font and colour numbers stay unresolved here because the tables and \deff may still change;
// charFormat() looks them up at the end. Size 24 is 12 points.
struct CharState {
    int font = -1; // -1: the default font (\deff)
    int halfPoints = 24;
    bool bold = false, italic = false, underline = false;
    int fg = 0, bg = 0; // colour table indexes; 0 is automatic
};

struct ParaState {
    Qt::Alignment align = Qt::AlignLeft;
    int firstIndent = 0, leftIndent = 0, rightIndent = 0; // twips
};

// Each distinct font of the text is looked up when the document is laid out, and past a few
// thousand Qt's font cache makes each lookup cost as much as all before it: a header uses a
// handful, so text in fonts beyond the first thousand keeps the font of the text before it.
class FontCap
{
public:
    // Returns c unchanged while its font, size, weight and slant are among the first thousand
    // combinations; a later new one takes those four from the last accepted state and keeps its
    // own underline and colours.
    CharState fit(CharState c, int defaultFont)
    {
        const Key key{c.font < 0 ? defaultFont : c.font, c.halfPoints, c.bold, c.italic};
        if (m_seen.size() < kMaxFonts)
            m_seen.insert(key);
        if (m_seen.count(key)) {
            m_last = c;
            return c;
        }
        c.font = m_last.font;
        c.halfPoints = m_last.halfPoints;
        c.bold = m_last.bold;
        c.italic = m_last.italic;
        return c;
    }

private:
    static constexpr std::size_t kMaxFonts = 1000;
    using Key = std::tuple<int, int, bool, bool>;
    std::set<Key> m_seen;
    CharState m_last;
};

// The formatting in force in one open group. An opening brace copies it and a closing brace drops
// the copy, so bold set inside braces ends with them.
struct GroupState {
    CharState c;
    ParaState p;
    Dest dest = Dest::Text;
    int uc = 1;
};

struct Run {
    CharState c;
    QString text;
};

struct Paragraph {
    ParaState p;
    // Format at the paragraph's end, which gives a paragraph without text its font and height.
    CharState mark;
    QList<Run> runs;
};

// Destinations whose text is not part of the document.
bool skippedDestination(const QByteArray &word)
{
    // Only whole words match. The field instruction (fldinst) is listed but fldrslt is not, so a
    // field reads as its last result.
    static const QByteArray words[] = {
        "info",
        "stylesheet",
        "pict",
        "object",
        "header",
        "headerl",
        "headerr",
        "headerf",
        "footer",
        "footerl",
        "footerr",
        "footerf",
        "footnote",
        "fldinst",
        "listtable",
        "listoverridetable",
        "revtbl",
        "rsidtbl",
        "xmlnstbl",
        "themedata",
        "colorschememapping",
        "latentstyles",
        "datastore",
        "generator",
        "filetbl",
        "annotation",
        "atnid",
        "atnauthor",
        "pntext",
        "pntxta",
        "pntxtb",
        "nonshppict",
        "shp",
        "userprops",
        "docvar",
        "template",
        "ftnsep",
        "ftnsepc",
        "ftncn",
        "aftnsep",
        "aftnsepc",
        "aftncn",
        "upr",
        "falt",
        "panose",
        "fname",
        "bkmkstart",
        "bkmkend",
        "pn",
        "mmathPr",
        "operator",
        "author",
        "title",
        "subject",
        "nonesttables", // the text of nested tables for readers that do not know them
    };
    return std::find(std::begin(words), std::end(words), word) != std::end(words);
}

class Parser
{
public:
    explicit Parser(const QByteArray &data) : m_data(data) {}

    void run()
    {
        // This state stands for the document's own group, whose opening brace read() has already
        // passed.
        m_groups.push_back(GroupState{});
        while (m_pos < m_data.size()) {
            const char ch = m_data[m_pos++];
            if (ch == '{') {
                m_fallback = 0;
                openGroup();
            } else if (ch == '}') {
                m_fallback = 0;
                if (!closeGroup())
                    break; // the document's own group has ended
            } else if (ch == '\\') {
                controlSequence();
            } else if (ch == '\r' || ch == '\n') {
                continue;
            } else if (ch == '\t') {
                text(QStringLiteral("\t"));
            } else if (static_cast<unsigned char>(ch) < 0x20) {
                continue;
            } else {
                byte(static_cast<unsigned char>(ch));
            }
        }
        flushFontName();
    }

    void build(QTextDocument *doc) const
    {
        QList<Paragraph> paragraphs = m_paragraphs;
        // Text after the last \par makes a paragraph of its own, but nothing is added when the
        // data ends in \par: "a\par" gives one block, not two. Data without text still gives one.
        if (!m_current.runs.isEmpty() || paragraphs.isEmpty())
            paragraphs.append(m_current);
        FontCap fonts;
        QTextCursor cursor(doc);
        cursor.beginEditBlock();
        for (qsizetype i = 0; i < paragraphs.size(); ++i) {
            const Paragraph &para = paragraphs[i];
            if (i == 0) {
                // A cleared document already holds one block; the first paragraph fills it, since
                // inserting another would leave an empty line on top.
                cursor.setBlockFormat(blockFormat(para.p));
                cursor.setBlockCharFormat(charFormat(fonts.fit(para.mark, m_defaultFont)));
            } else {
                cursor.insertBlock(blockFormat(para.p), charFormat(fonts.fit(para.mark, m_defaultFont)));
            }
            for (const Run &r : para.runs)
                cursor.insertText(r.text, charFormat(fonts.fit(r.c, m_defaultFont)));
        }
        cursor.endEditBlock();
    }

private:
    GroupState &top() { return m_groups.back(); }

    void openGroup()
    {
        // The states kept, the document's own included, stop at kMaxDepth. Deeper braces are only
        // counted, so that their closing ones are paired off and do not end an outer group.
        if (int(m_groups.size()) >= RtfReader::kMaxDepth) {
            ++m_excessDepth;
            return;
        }
        GroupState g = top();
        m_groups.push_back(g);
    }

    // False when the outermost group closes.
    bool closeGroup()
    {
        if (m_excessDepth > 0) {
            --m_excessDepth;
            return true;
        }
        // A last name without its semicolon is taken here, before the pop, while the font table is
        // still the destination.
        if (top().dest == Dest::FontTable)
            flushFontName();
        // The last state stays on the stack, so top() remains valid after the document's end.
        if (m_groups.size() <= 1)
            return false;
        const Dest leaving = top().dest;
        m_groups.pop_back();
        if (leaving == Dest::FontTable && top().dest != Dest::FontTable)
            m_fontNumber = -1;
        return true;
    }

    // Reads the optional number after a control word and leaves m_pos behind it; without digits it
    // returns 0 and sets *has to false, which is how \b differs from \b0.
    int number(bool *has)
    {
        bool negative = false;
        // A hyphen counts as a sign only before a digit, else it stays in the data as text:
        // \li-720 gives -720, while \b-x is bold followed by "-x".
        if (m_pos < m_data.size() && m_data[m_pos] == '-' && m_pos + 1 < m_data.size() &&
            std::isdigit(static_cast<unsigned char>(m_data[m_pos + 1]))) {
            negative = true;
            ++m_pos;
        }
        qint64 value = 0;
        *has = false;
        while (m_pos < m_data.size() && std::isdigit(static_cast<unsigned char>(m_data[m_pos]))) {
            *has = true;
            value = std::min(kNumberLimit, value * 10 + (m_data[m_pos] - '0'));
            ++m_pos;
        }
        return int(negative ? -value : value);
    }

    void controlSequence()
    {
        if (m_pos >= m_data.size())
            return;
        const char ch = m_data[m_pos];
        if (!std::isalpha(static_cast<unsigned char>(ch))) {
            ++m_pos;
            controlSymbol(ch);
            return;
        }
        QByteArray word;
        while (m_pos < m_data.size() && std::isalpha(static_cast<unsigned char>(m_data[m_pos]))) {
            // Letters past 32 are read but not kept; no word known here is that long, so a cut
            // word matches none.
            if (word.size() < 32)
                word += m_data[m_pos];
            ++m_pos;
        }
        bool has = false;
        const int param = number(&has);
        if (m_pos < m_data.size() && m_data[m_pos] == ' ')
            ++m_pos;
        controlWord(word, has, param);
    }

    void controlSymbol(char ch)
    {
        // A symbol counts as one character of the fallback. An escaped byte is left to byte(),
        // which counts it itself, and \* must still mark its group as skipped.
        if (m_fallback > 0 && ch != '\'' && ch != '*') {
            --m_fallback;
            return;
        }
        switch (ch) {
        case '\\':
        case '{':
        case '}':
            byte(static_cast<unsigned char>(ch));
            break;
        case '\'': {
            const QByteArray hex = m_data.mid(m_pos, 2);
            bool ok = false;
            const int value = hex.size() == 2 ? hex.toInt(&ok, 16) : 0;
            // toInt() also accepts a sign or a blank, as in "+5", so both characters are checked.
            // When a check fails, m_pos stays and they are read as ordinary data.
            if (ok && std::isxdigit(static_cast<unsigned char>(hex[0])) &&
                std::isxdigit(static_cast<unsigned char>(hex[1]))) {
                m_pos += 2;
                byte(static_cast<unsigned char>(value), true);
            }
            break;
        }
        case '~':
            text(QString(QChar(0xA0)));
            break;
        case '_':
            text(QString(QChar(0x2011)));
            break;
        case '*':
            // An optional destination we do not know, also inside the font or colour table.
            top().dest = Dest::Skip;
            break;
        case '\r':
        case '\n':
            paragraph();
            break;
        default:
            break;
        }
    }

    void controlWord(const QByteArray &w, bool has, int param)
    {
        GroupState &g = top();
        // Comes before the fallback and skip tests: the raw bytes may hold braces and backslashes,
        // which would upset the group nesting if parsed. The length is cut to what is left.
        if (w == "bin") {
            m_pos = std::min<qsizetype>(m_data.size(), m_pos + std::max(0, param));
            return;
        }
        if (m_fallback > 0) {
            --m_fallback;
            return;
        }
        if (skippedDestination(w)) {
            g.dest = Dest::Skip;
            return;
        }
        // From here on a skipped group changes nothing, so tables and formatting inside one are
        // not taken.
        if (g.dest == Dest::Skip)
            return;
        if (w == "fonttbl") {
            g.dest = Dest::FontTable;
            return;
        }
        if (w == "colortbl") {
            g.dest = Dest::ColourTable;
            m_colourSet = false;
            return;
        }
        if (g.dest == Dest::FontTable) {
            // A new \f ends the name before it, so entries need neither their own braces nor a
            // semicolon.
            if (w == "f") {
                flushFontName();
                m_fontNumber = param;
            }
            return;
        }
        if (g.dest == Dest::ColourTable) {
            const int v = std::clamp(param, 0, 255);
            if (w == "red")
                m_colour.setRed(v);
            else if (w == "green")
                m_colour.setGreen(v);
            else if (w == "blue")
                m_colour.setBlue(v);
            else
                return;
            m_colourSet = true;
            return;
        }
        const bool on = !has || param != 0;
        if (w == "par" || w == "sect" || w == "page") {
            paragraph();
        } else if (w == "cell" || w == "nestcell") {
            // A table reads as text: its cells apart by a tab, each row a paragraph.
            ++m_cellsEnded;
        } else if (w == "row") {
            paragraph();
        } else if (w == "line") {
            text(QString(QChar::LineSeparator));
        } else if (w == "tab") {
            text(QStringLiteral("\t"));
        } else if (w == "u") {
            int code = std::clamp(param, -32768, 65535);
            if (code < 0)
                code += 65536;
            text(QString(QChar(char16_t(code))));
            m_fallback = g.uc;
            return;
        } else if (w == "uc") {
            g.uc = std::clamp(param, 0, 10);
        } else if (w == "emdash") {
            text(QString(QChar(0x2014)));
        } else if (w == "endash") {
            text(QString(QChar(0x2013)));
        } else if (w == "bullet") {
            text(QString(QChar(0x2022)));
        } else if (w == "lquote") {
            text(QString(QChar(0x2018)));
        } else if (w == "rquote") {
            text(QString(QChar(0x2019)));
        } else if (w == "ldblquote") {
            text(QString(QChar(0x201C)));
        } else if (w == "rdblquote") {
            text(QString(QChar(0x201D)));
        } else if (w == "emspace" || w == "enspace" || w == "qmspace") {
            text(QStringLiteral(" "));
        } else if (w == "deff") {
            m_defaultFont = param;
        } else if (w == "plain") {
            g.c = CharState{};
        } else if (w == "b") {
            g.c.bold = on;
        } else if (w == "i") {
            g.c.italic = on;
        } else if (w == "ul" || w == "uld" || w == "uldb" || w == "uldash" || w == "ulw" || w == "ulth") {
            g.c.underline = on;
        } else if (w == "ulnone") {
            g.c.underline = false;
        } else if (w == "f") {
            // Negative numbers become 0, since -1 means the default font.
            g.c.font = std::max(0, param);
        } else if (w == "fs") {
            g.c.halfPoints = has && param > 0 ? std::min(param, 3276) : 24;
        } else if (w == "cf") {
            g.c.fg = std::max(0, param);
        } else if (w == "highlight" || w == "cb" || w == "chcbpat") {
            g.c.bg = std::max(0, param);
        } else if (w == "pard") {
            g.p = ParaState{};
        } else if (w == "ql") {
            g.p.align = Qt::AlignLeft;
        } else if (w == "qc") {
            g.p.align = Qt::AlignHCenter;
        } else if (w == "qr") {
            g.p.align = Qt::AlignRight;
        } else if (w == "qj") {
            g.p.align = Qt::AlignJustify;
        } else if (w == "fi") {
            g.p.firstIndent = std::clamp(param, -31680, 31680);
        } else if (w == "li") {
            g.p.leftIndent = std::clamp(param, -31680, 31680);
        } else if (w == "ri") {
            g.p.rightIndent = std::clamp(param, -31680, 31680);
        }
    }

    // An escaped byte (\'hh) is always text: it never ends a font name or a colour.
    void byte(unsigned char b, bool escaped = false)
    {
        if (m_fallback > 0) {
            --m_fallback;
            return;
        }
        const Dest d = top().dest;
        if (d == Dest::Skip)
            return;
        if (d == Dest::ColourTable) {
            if (b == ';' && !escaped) {
                // An entry closed without any component is automatic and stored as an invalid
                // colour, which keeps the numbering: in ";\red255;" entry 0 is automatic and entry
                // 1 is red, its green and blue left at 0.
                m_colours.append(m_colourSet ? m_colour : QColor());
                m_colour = QColor(0, 0, 0);
                m_colourSet = false;
            }
            return;
        }
        const QString s = b < 0x80 ? QString(QChar(b)) : Cp1252::decode(QByteArray(1, char(b)));
        if (d == Dest::FontTable) {
            if (b == ';' && !escaped)
                flushFontName();
            else if (b >= 0x20) // a font's name holds no control character
                m_fontName += s;
            return;
        }
        text(s);
    }

    void text(QString s)
    {
        const GroupState &g = top();
        if (g.dest != Dest::Text)
            return;
        // Control characters (from \u or \'hh) are no text, and the document's own break and
        // frame marks would change its structure.
        s.removeIf([](QChar c) {
            const char16_t u = c.unicode();
            return (u < 0x20 && u != '\t') || u == QChar::ParagraphSeparator || u == 0xFDD0 || u == 0xFDD1;
        });
        if (s.isEmpty())
            return;
        // Tabs for ended cells wait for the next text, so trailing empty cells add none: "a\cell
        // b\cell\row" reads as a, tab, b.
        if (m_cellsEnded > 0) {
            s.prepend(QString(m_cellsEnded, QLatin1Char('\t')));
            m_cellsEnded = 0;
        }
        // The paragraph takes its format from the group state at its first text; the state at its
        // end counts only when it has none.
        if (m_current.runs.isEmpty())
            m_current.p = g.p;
        if (m_current.runs.isEmpty() || !sameChar(m_current.runs.back().c, g.c))
            m_current.runs.append(Run{g.c, QString()});
        m_current.runs.back().text += s;
    }

    void paragraph()
    {
        if (top().dest != Dest::Text)
            return;
        if (m_current.runs.isEmpty())
            m_current.p = top().p;
        m_current.mark = top().c;
        m_paragraphs.append(m_current);
        m_current = Paragraph{};
        m_cellsEnded = 0; // the row's last cell is followed by nothing
    }

    void flushFontName()
    {
        const QString name = m_fontName.trimmed();
        // The first name given to a number wins; a blank one, or one without a number, is dropped.
        // The buffer is cleared in each case, so no part of it runs into the next name.
        if (m_fontNumber >= 0 && !name.isEmpty() && !m_fonts.contains(m_fontNumber))
            m_fonts.insert(m_fontNumber, name);
        m_fontName.clear();
    }

    static bool sameChar(const CharState &a, const CharState &b)
    {
        return a.font == b.font && a.halfPoints == b.halfPoints && a.bold == b.bold && a.italic == b.italic &&
               a.underline == b.underline && a.fg == b.fg && a.bg == b.bg;
    }

    QTextBlockFormat blockFormat(const ParaState &p) const
    {
        QTextBlockFormat f;
        f.setAlignment(p.align);
        if (p.firstIndent)
            f.setTextIndent(double(p.firstIndent) / kTwipsPerPixel);
        if (p.leftIndent)
            f.setLeftMargin(double(p.leftIndent) / kTwipsPerPixel);
        if (p.rightIndent)
            f.setRightMargin(double(p.rightIndent) / kTwipsPerPixel);
        return f;
    }

    QTextCharFormat charFormat(const CharState &c) const
    {
        QTextCharFormat f;
        // An unknown number takes the name of the default font; if that is missing too, no family
        // is set and the document's own font applies.
        const QString family = m_fonts.value(c.font < 0 ? m_defaultFont : c.font, m_fonts.value(m_defaultFont));
        if (!family.isEmpty()) {
            f.setFontFamilies({family});
            // Qt hashes a list of families by its type alone, so formats that differ only in their
            // font all collide in the document's format table and each insertion compares against
            // every one of them; the name as a string gives each font its own hash.
            f.setProperty(RtfReader::kFamilyHashProperty, family);
        }
        f.setFontPointSize(c.halfPoints / 2.0);
        f.setFontWeight(c.bold ? QFont::Bold : QFont::Normal);
        f.setFontItalic(c.italic);
        f.setFontUnderline(c.underline);
        // Index 0 and indexes past the table give an invalid colour, so no brush is set and the
        // text keeps the automatic colour.
        const QColor fg = c.fg > 0 ? m_colours.value(c.fg) : QColor();
        if (fg.isValid())
            f.setForeground(fg);
        const QColor bg = c.bg > 0 ? m_colours.value(c.bg) : QColor();
        if (bg.isValid())
            f.setBackground(bg);
        return f;
    }

    const QByteArray m_data;
    qsizetype m_pos = 0;
    std::vector<GroupState> m_groups;
    int m_excessDepth = 0;
    int m_fallback = 0;
    int m_cellsEnded = 0; // cells of the row ended since its last text
    int m_defaultFont = 0;
    QHash<int, QString> m_fonts;
    int m_fontNumber = -1;
    QString m_fontName;
    QList<QColor> m_colours;
    QColor m_colour{0, 0, 0};
    bool m_colourSet = false;
    QList<Paragraph> m_paragraphs;
    Paragraph m_current;
};

} // namespace

bool RtfReader::read(const QByteArray &data, QTextDocument *document, QString *error)
{
    document->clear();
    const QByteArray start = data.trimmed();
    if (start.isEmpty())
        return true;
    if (!start.startsWith("{\\rtf")) {
        if (error)
            *error = QStringLiteral("Ce fichier n'est pas un document RTF.");
        return false;
    }
    // Only blanks stand before the first brace here, so the parser starts right behind it; the
    // \rtf word then falls through controlWord() without effect.
    Parser parser(data.mid(data.indexOf('{') + 1));
    parser.run();
    parser.build(document);
    return true;
}
