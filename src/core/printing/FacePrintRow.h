#pragma once

#include "core/formats/LayoutField.h"
#include "values/PrintPlacement.h"
#include "values/PrinterCaps.h"

#include <QPoint>
#include <QString>

#include <vector>

// What one format's print routine adds, in millimetres, to the layout values of each printed
// element before the geometry converts them: vertical corrections are zero or negative, the
// horizontal ones zero or one. The three words lines share one vertical correction.
struct FacePrintRow {
    // The printed elements in print order; Words3 only for the three-words-line format.
    enum class Element { Words1, Words2, Words3, Payee, Figures, Place, Date };

    QString SpinSuffix; // of the format's layout edits
    int wordsY, payeeY, figuresY, placeY, dateY;
    int payeeX, figuresX, placeX, dateX;

    // nullptr when no format has that suffix.
    static const FacePrintRow *bySuffix(const QString &spinSuffix);
    static const std::vector<FacePrintRow> &all();

    // The layout numbers of the element's horizontal and vertical edits.
    static LayoutFieldNumber horizontalField(Element e);
    static LayoutFieldNumber verticalField(Element e);

    int correctionX(Element e) const;
    int correctionY(Element e) const;

    // The canvas point of the element's top-left corner for layout values (h, v): the vertical
    // value is converted before the horizontal one, each corrected, then the physical offsets
    // taken off.
    QPoint canvasPoint(const PrinterCaps &caps, const PrintPlacement &placement, Element e, int h, int v) const;
};
