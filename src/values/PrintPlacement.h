#pragma once

// The checked print position with the offsets of the main window's edits (whole millimetres) and
// the upper stub, as the geometry needs them. Defaults are the factory offsets.
struct PrintPlacement {
    // The seven items of ppmChoixOrientPrint; None when no item is checked.
    enum class Position { None, Horizontal, Vertical, Vertical2, Vertical3, CenterLaser, Central, A4Bas };

    Position position = Position::Horizontal;
    int EditStdX = 129;        // vertical standard, Y
    int EditVertical2 = 64;    // vertical 2, Y
    int EditVertical3 = 0;     // vertical 3, Y
    int EditLaserH = 121;      // central laser, X
    int EditLaserL = 64;       // central laser, Y
    int EditA4BasL = 35;       // low A4, X
    int EditA4BasH = 215;      // low A4, Y
    bool stubShown = false;    // RbPanelSoucheHaute visible
    int spedHauteurSouche = 0; // stub height in mm (spin edit)

    // The taped central position's fixed offsets.
    static constexpr int CentralX = 18;
    static constexpr int CentralY = 113;

    bool operator==(const PrintPlacement &) const = default;
};
