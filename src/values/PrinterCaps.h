#pragma once

// What the geometry reads of the current printer, in device pixels: GetDeviceCaps LOGPIXELSX/Y,
// PHYSICALOFFSETX/Y and the page size. The printing code fills it at each call from the printer.
struct PrinterCaps {
    int dpiX = 0;
    int dpiY = 0;
    int physicalOffsetX = 0;
    int physicalOffsetY = 0;
    int pageWidth = 0;
    int pageHeight = 0;
};
