/*
 * Holds the fixed table of print positions and finds a row by its stored code or by its enum
 * value. Both searches walk the one table that all() builds on its first call and return pointers
 * into it, so callers share the rows, must not delete them and may keep a pointer while the
 * program runs.
 */
#include "core/printing/PrintPosition.h"

const std::array<PrintPosition, 7> &PrintPosition::all()
{
    using P = PrintPlacement::Position;
    // The codes run 1, 2, 5, 7, 4, 3, 6 down the table, so a code is not an index: code 3 is the
    // sixth row. A row may move to change the menu, but its code must stay, since settings already
    // stored refer to it.
    static const std::array<PrintPosition, 7> table{{
        {P::Horizontal, QStringLiteral("PrintHorizontal"), 1, false, QStringLiteral("ImgHoriz"),
         QStringLiteral("ImgHoriz_"), QStringLiteral("PictoDefaut"),
         QStringLiteral("Impression horizontale (par défaut)")},
        {P::Vertical, QStringLiteral("PrintVertical"), 2, true, QStringLiteral("ImgVert"), QStringLiteral("ImgVert_"),
         QStringLiteral("PictoVertiStd"), QStringLiteral("Impression verticale standard")},
        {P::Vertical2, QStringLiteral("PrintVertical2"), 5, true, QStringLiteral("ImgVert2"),
         QStringLiteral("ImgVert2_"), QStringLiteral("PictoVerti2"), QStringLiteral("Impression verticale 2")},
        {P::Vertical3, QStringLiteral("PrintVertical3"), 7, true, QStringLiteral("imgVert3"),
         QStringLiteral("ImgVert3_"), QStringLiteral("PictoVerti3"), QStringLiteral("Impression verticale 3")},
        {P::CenterLaser, QStringLiteral("PrintCenterLaser"), 4, true, QStringLiteral("ImgVertLaser"),
         QStringLiteral("ImgVertLaser_"), QStringLiteral("PictoLaser"),
         QStringLiteral("Impression centrale verticale spéciale laser")},
        {P::Central, QStringLiteral("PrintCentral"), 3, false, QStringLiteral("ImgCentr"), QStringLiteral("ImgCentr_"),
         QStringLiteral("PictoA4Sco"), QStringLiteral("Impression centrale A4 via scotchage")},
        {P::A4Bas, QStringLiteral("PrintA4Bas"), 6, false, QStringLiteral("ImgA4Bas"), QStringLiteral("ImgA4Bas_"),
         QStringLiteral("PictoA4Pre"), QStringLiteral("Impression A4 sur préimprimé")},
    }};
    return table;
}

const PrintPosition *PrintPosition::byCode(int code)
{
    for (const PrintPosition &p : all())
        if (p.Code == code)
            return &p;
    return nullptr;
}

// Gives nullptr for a position without a row, such as None, so the result needs a check.
const PrintPosition *PrintPosition::byPosition(PrintPlacement::Position position)
{
    for (const PrintPosition &p : all())
        if (p.position == position)
            return &p;
    return nullptr;
}
