#pragma once

#include <QRectF>
#include <QString>

// The box, in millimetres from the page's corner, of the pure red pixels of the first page of a
// PDF rendered at that resolution (pdftoppm) into the folder; empty when there is none.
QRectF pdfRedAreaMm(const QString &pdf, const QString &folder, int dpi);
