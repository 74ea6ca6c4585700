/*
 * Fills the letter header's variables with cheque values, draws the result on a printer canvas,
 * and reads such values out of the tagged lines of a series file. Filling edits the caller's
 * document in place, while drawing works on a clone, so replaceVariables has to run before render
 * for the values to appear on paper. The two series readers differ only in their tag tables and in
 * where they stop; both go through lastValues, which asks Value_Between_Tags about each line.
 */
#include "core/printing/HeaderTemplate.h"

#include "platform/WindowsFonts.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPalette>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <memory>
#include <optional>

namespace {

// The closing flag only adds the slash: k = 3 gives "<div_3>" when false and "</div_3>" when true.
QString freeTag(int k, bool closing)
{
    return QStringLiteral("<%1div_%2>").arg(closing ? QStringLiteral("/") : QString()).arg(k);
}

// Walks the lines as the tags' reader does: a line holding the opening tag gives its value, the
// others keep the value of an earlier line. Stops after the first line holding the stop text.
template <std::size_t N>
std::array<QString, N> lastValues(const QStringList &lines, const std::array<std::pair<QString, QString>, N> &tags,
                                  const QString &stopAfter = QString())
{
    std::array<QString, N> values;
    for (const QString &line : lines) {
        for (std::size_t k = 0; k < N; ++k)
            if (auto v = HeaderTemplate::Value_Between_Tags(line, tags[k].first, tags[k].second))
                values[k] = *v;
        // The stop text is tested after the tags are read, so a value on the stop line itself
        // still counts. An empty stop text means reading to the last line.
        if (!stopAfter.isEmpty() && line.contains(stopAfter))
            break;
    }
    return values;
}

} // namespace

const std::array<HeaderVariable, 22> &HeaderVariable::all()
{
    // The closing dollar sign keeps one name from being the start of another: "$lieu$" is not
    // found inside "$lieu_date$". The order of the table therefore does not affect the result.
    static const std::array<HeaderVariable, 22> table{{
        {"$ben$"},
        {"$som$"},
        {"$nom_bqu$"},
        {"$num_chq$"},
        {"$num_cpt$"},
        {"$date$"},
        {"$lieu$"},
        {"$lieu_date$"},
        {"$div_1$"},
        {"$div_2$"},
        {"$div_3$"},
        {"$div_4$"},
        {"$div_5$"},
        {"$div_6$"},
        {"$div_7$"},
        {"$div_8$"},
        {"$div_9$"},
        {"$formul_polit_1$"},
        {"$formul_polit_2$"},
        {"$formul_polit_3$"},
        {"$formul_polit_4$"},
        {"$formul_polit_5$"},
    }};
    return table;
}

void HeaderTemplate::replaceVariables(QTextDocument &document, const HeaderValues &values)
{
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        int from = 0;
        for (;;) {
            // The text is read again after each replacement, since the insertion has changed the
            // block and moved what follows.
            const QString text = block.text();
            int best = -1;
            QString found;
            for (const HeaderVariable &v : HeaderVariable::all()) {
                const QString name = QString::fromLatin1(v.name);
                const int at = int(text.indexOf(name, from, Qt::CaseSensitive));
                // The leftmost variable wins, whatever its place in the table, so the search moves
                // through the block in one direction. In "$ben$som$" the name "$ben$" is taken and
                // "som$" stays as plain text.
                if (at >= 0 && (best < 0 || at < best)) {
                    best = at;
                    found = name;
                }
            }
            if (best < 0)
                break;
            // A cursor reports the format of the character before it, so it has to stand one past
            // the variable's first character to read that character's format.
            cursor.setPosition(block.position() + best + 1);
            const QTextCharFormat format = cursor.charFormat();
            cursor.setPosition(block.position() + best);
            cursor.setPosition(block.position() + best + int(found.size()), QTextCursor::KeepAnchor);
            QString value = values.value(found);
            // A line feed would make insertText open a new block; a line separator keeps the value
            // inside the current one, so the block walk and the offsets stay right. CR LF becomes
            // a single separator.
            value.replace(QLatin1Char('\n'), QChar::LineSeparator).remove(QLatin1Char('\r'));
            cursor.insertText(value, format);
            // Searching resumes after the inserted value. With "Pour $ben$." and the value "Ana",
            // the variable is found at 5 and the next search starts at 8.
            from = best + int(value.size());
        }
    }
    cursor.endEditBlock();
}

void HeaderTemplate::render(const QTextDocument &document, QPainter &canvas, const QRect &printable)
{
    QPaintDevice *device = canvas.device();
    if (!device || printable.width() <= 0 || printable.height() <= 0)
        return;
    const std::unique_ptr<QTextDocument> copy(document.clone());
    QFont byDefault = copy->defaultFont();
    byDefault.setFamilies({WindowsFonts::family(byDefault.family())});
    copy->setDefaultFont(byDefault);
    // Indents and margins are taken as pixels at 96 dpi. At 600 dpi the scale is 6.25, so an
    // indent of 40 becomes 250.
    const double scale = device->logicalDpiX() / 96.0;
    for (QTextBlock block = copy->begin(); block.isValid(); block = block.next()) {
        QTextCursor c(block);
        QTextBlockFormat bf = block.blockFormat();
        bf.setTextIndent(bf.textIndent() * scale);
        bf.setLeftMargin(bf.leftMargin() * scale);
        bf.setRightMargin(bf.rightMargin() * scale);
        c.setBlockFormat(bf);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat cf = fragment.charFormat();
            const QStringList families = cf.fontFamilies().toStringList();
            // A fragment that names no family keeps the default font, which was already mapped to
            // an installed face above.
            if (families.isEmpty())
                continue;
            cf.setFontFamilies({WindowsFonts::family(families.first())});
            c.setPosition(fragment.position());
            c.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            c.setCharFormat(cf);
        }
    }
    copy->setDocumentMargin(0);
    // The layout must know the device before anything is measured, so that point sizes and line
    // breaks follow the printer's resolution.
    copy->documentLayout()->setPaintDevice(device);
    copy->setPageSize(QSizeF(printable.width(), printable.height()));
    // Setting the text width makes the document one continuous page of unbounded height. Lines
    // past the foot therefore keep their true positions, and the loop below can find the first
    // that overflows.
    copy->setTextWidth(printable.width());

    canvas.save();
    canvas.setBackgroundMode(Qt::TransparentMode);
    const QRectF page(0, 0, printable.width(), printable.height());
    canvas.setClipRect(page, Qt::IntersectClip);
    // Only the lines that fit whole on the page: the text from the first line that does not is
    // dropped, so that no line is cut in half at its foot nor sent hidden to the printer.
    std::optional<int> cut;
    for (QTextBlock block = copy->begin(); block.isValid() && !cut; block = block.next()) {
        const QRectF box = copy->documentLayout()->blockBoundingRect(block);
        QTextLayout *layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i)
            if (box.top() + layout->lineAt(i).rect().bottom() > page.height()) {
                // A line's rectangle and text start are relative to its block, hence the added
                // block top and position. For a block at position 120 whose overflowing line
                // starts at 45, the cut falls at 165.
                cut = block.position() + layout->lineAt(i).textStart();
                // A paragraph dropped whole goes with the break that opens it.
                if (i == 0 && *cut > 0)
                    --*cut;
                break;
            }
    }
    if (cut) {
        // The removal waits until the block walk is over, so the walk never runs over blocks that
        // are being deleted.
        QTextCursor c(copy.get());
        c.setPosition(*cut);
        c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        c.removeSelectedText();
    }
    QAbstractTextDocumentLayout::PaintContext context;
    // Text without a colour of its own is black on paper, whatever the desktop's theme.
    context.palette.setColor(QPalette::Text, Qt::black);
    context.clip = page;
    copy->documentLayout()->draw(&canvas, context);
    canvas.restore();
}

std::optional<QString> HeaderTemplate::Value_Between_Tags(const QString &line, const QString &open,
                                                          const QString &close)
{
    const qsizetype start = line.indexOf(open, 0, Qt::CaseInsensitive);
    if (start < 0)
        return std::nullopt;
    const qsizetype from = start + open.size();
    const qsizetype end = line.indexOf(close, 0, Qt::CaseInsensitive);
    // Covers both a missing closing tag (-1) and one standing before the value. The result is
    // empty text, not nothing, so in lastValues such a line clears an earlier value. For
    // "<div_1>Paris</div_1>", from is 7 and end is 12.
    if (end < from)
        return QString();
    return line.mid(from, end - from);
}

std::array<QString, 9> HeaderTemplate::freeValues(const QStringList &lines)
{
    std::array<std::pair<QString, QString>, 9> tags;
    for (int k = 0; k < 9; ++k)
        tags[k] = {freeTag(k + 1, false), freeTag(k + 1, true)};
    return lastValues(lines, tags);
}

std::array<QString, 11> HeaderTemplate::firstChequeValues(const QStringList &lines)
{
    std::array<std::pair<QString, QString>, 11> tags;
    for (int k = 0; k < 9; ++k)
        tags[k] = {freeTag(k + 1, false), freeTag(k + 1, true)};
    // The payee and the amount take the last two places, so indexes 0 to 8 mean the same here as
    // in freeValues.
    tags[9] = {QStringLiteral("<BEN>"), QStringLiteral("</BEN>")};
    tags[10] = {QStringLiteral("<SOM>"), QStringLiteral("</SOM>")};
    return lastValues(lines, tags, QStringLiteral("<PRINT>"));
}
