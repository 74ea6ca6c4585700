#pragma once

#include <QString>

#include <vector>

// A layout value's number N: part of the edit, handler and settings key names; never changes.
using LayoutFieldNumber = int;

// What the layout tab shows of one field number: its spin edit's range, length and hint, and its
// place on the tab (group box, row 1..4, edit column from the left within the group).
struct LayoutField {
    enum class Group { Horizontal, Vertical };

    LayoutFieldNumber Number;
    int MinValue;
    int MaxValue;
    int MaxLength;
    bool IsLength; // total line length: a yellow edit, not read by the on-screen placement
    Group Box;
    int Row;          // row on the tabs of the two-words-line formats and CESU
    int ThreeLineRow; // row on the CreditAgricole3L tab
    int Column; // from 0, left to right
    QString Hint;

    // Every field number in ascending order (1..16, 30, 31); use FormatLayout for one format's.
    static const std::vector<LayoutField> &all();
    // nullptr for a number that no format has.
    static const LayoutField *find(LayoutFieldNumber number);
};
