/*
 * Runs pdftotext once in the constructor and turns its XML into a flat list of words, each stamped
 * with its page, beside a list of page sizes. The lookups afterwards only read those lists, and a
 * failure is kept as an error text that makes ok() false.
 */
#include "support/PdfText.h"

#include <algorithm>
#include <map>

#include <QProcess>
#include <QXmlStreamReader>

PdfText::PdfText(const QString &pdfPath)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdfPath, QStringLiteral("-")});
    // waitForFinished() is also false when the program could not start, so a missing pdftotext
    // ends here too, with no words.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_error = QStringLiteral("pdftotext failed on %1: %2")
                      .arg(pdfPath, QString::fromLocal8Bit(process.readAllStandardError()));
        return;
    }
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            // Counted as the page opens, so the words that follow get its number and its size sits
            // at index page - 1.
            ++m_pageCount;
            m_pages.append({a.value("width").toDouble(), a.value("height").toDouble()});
        } else if (xml.name() == QLatin1String("word")) {
            PdfWord w;
            w.xMin = a.value("xMin").toDouble();
            w.yMin = a.value("yMin").toDouble();
            w.xMax = a.value("xMax").toDouble();
            w.yMax = a.value("yMax").toDouble();
            w.page = m_pageCount;
            w.text = xml.readElementText();
            m_words.append(w);
        }
    }
    // Malformed XML also ends the loop; the words read before it are kept although ok() is false.
    if (xml.hasError())
        m_error = QStringLiteral("unreadable pdftotext output for %1: %2").arg(pdfPath, xml.errorString());
}

double PdfText::pageWidth(int page) const
{
    return page >= 1 && page <= m_pages.size() ? m_pages[page - 1].first : 0;
}

double PdfText::pageHeight(int page) const
{
    return page >= 1 && page <= m_pages.size() ? m_pages[page - 1].second : 0;
}

std::optional<PdfWord> PdfText::find(const QString &text) const
{
    for (const PdfWord &w : m_words)
        if (w.text == text)
            return w;
    return std::nullopt;
}

QString PdfText::allText() const
{
    QStringList texts;
    for (const PdfWord &w : m_words)
        texts.append(w.text);
    return texts.join(QLatin1Char(' '));
}

std::vector<PdfLine> PdfText::lines(double splitMm) const
{
    std::map<int, std::vector<PdfWord>> byTop;
    // Tops are rounded to whole points: 99.6 and 100.4 share key 100, while 100.6 goes to 101.
    for (const PdfWord &w : m_words)
        byTop[qRound(w.yMin)].push_back(w);
    std::vector<PdfLine> lines;
    for (auto &[top, words] : byTop) {
        std::sort(words.begin(), words.end(), [](const PdfWord &a, const PdfWord &b) { return a.xMin < b.xMin; });
        PdfLine l;
        for (const PdfWord &w : words) {
            const double left = w.xMin * 25.4 / 72;
            // With splitMm 5, a word starting at 60 mm after one ending at 50 mm opens a new line;
            // the infinite default never splits.
            if (!l.text.isEmpty() && left - l.right > splitMm) {
                lines.push_back(l);
                l = PdfLine();
            }
            if (l.text.isEmpty())
                l.left = left;
            l.text += (l.text.isEmpty() ? QString() : QStringLiteral(" ")) + w.text;
            l.right = w.xMax * 25.4 / 72;
        }
        lines.push_back(l);
    }
    return lines;
}
