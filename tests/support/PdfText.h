#pragma once

#include <QList>
#include <QString>

#include <limits>
#include <optional>
#include <vector>

// The words of a PDF with their boxes, as `pdftotext -bbox` reads them back: points from the
// top-left corner of the page, pages counted from 1.
struct PdfWord {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    int page = 0;
};

// One printed line: its words in reading order, and where it starts and ends, in millimetres.
struct PdfLine {
    QString text;
    double left = 0, right = 0;
};

class PdfText
{
public:
    // Reads the file; ok() is false (and error() says why) when pdftotext failed.
    explicit PdfText(const QString &pdfPath);

    bool ok() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }
    const QList<PdfWord> &words() const { return m_words; }
    int pageCount() const { return m_pageCount; }
    // Page size in points, pages counted from 1.
    double pageWidth(int page) const;
    double pageHeight(int page) const;

    // The first word with exactly that text.
    std::optional<PdfWord> find(const QString &text) const;
    // Every word's text, in reading order.
    QString allText() const;
    // The words of the same top as lines, top to bottom. Words further apart than `splitMm` on one
    // line are two lines, so that fields side by side are told apart.
    std::vector<PdfLine> lines(double splitMm = std::numeric_limits<double>::infinity()) const;

private:
    QList<PdfWord> m_words;
    QList<std::pair<double, double>> m_pages;
    int m_pageCount = 0;
    QString m_error;
};
