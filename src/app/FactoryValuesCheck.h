#pragma once

class FaceArea;
class FormatLayoutTabs;
class WindowFrame;

// Disables the reset buttons whose settings hold their default values: once at start-up for the
// format layouts, the print offsets and the currency settings; at each showing of the upper-stub
// tab for the stub's two buttons. Only ever disables.
// The window's controls are found by name.
void FactoryValuesCheck(const WindowFrame &w, FormatLayoutTabs &layoutTabs, FaceArea &face);
void FactoryValuesCheckSoucheSup(const WindowFrame &w);
