/*
 * Renders one page with pdftoppm, grows a box around its strongly red pixels and scales that box
 * to millimetres.
 */
#include "support/PdfRedArea.h"

#include <QColor>
#include <QImage>
#include <QProcess>

#include <algorithm>

QRectF pdfRedAreaMm(const QString &pdf, const QString &folder, int dpi)
{
    const QString prefix = folder + QStringLiteral("/redpage");
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                                   QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                   QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
    const QImage page(prefix + QStringLiteral(".png"));
    // The box starts inside out, so the first red pixel sets all four sides. A page that could not
    // be loaded has no pixels, and right stays -1 as for a page without red.
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    if (right < 0)
        return {};
    // At 254 dpi a pixel is 0.1 mm: red columns 10 to 19 give left 1 mm and width (19 - 10 + 1) *
    // 0.1 = 1 mm.
    const double mm = 25.4 / dpi;
    return QRectF(left * mm, top * mm, (right - left + 1) * mm, (bottom - top + 1) * mm);
}
