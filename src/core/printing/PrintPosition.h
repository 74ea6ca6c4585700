#pragma once

#include "values/PrintPlacement.h"

#include <QString>

#include <array>

// One of the seven print positions: its menu item, the code stored in [PRINT] Orientation, the
// paper orientation, its pictograms and its [PICTOPOSPRINT] key.
struct PrintPosition {
    PrintPlacement::Position position;
    QString MenuItem;
    int Code;
    bool landscape;
    QString FrontPicto; // on the cheque face
    QString BackPicto;  // on the back of the cheque
    QString PictoKey;
    QString PositionText; // IndicOrientPrint

    // Menu order.
    static const std::array<PrintPosition, 7> &all();
    // nullptr for a code outside 1..7.
    static const PrintPosition *byCode(int code);
    static const PrintPosition *byPosition(PrintPlacement::Position position);
};
