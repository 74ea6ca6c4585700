#pragma once

#include <QObject>

class QMenu;
class TMainFormQL;

// Printing in the main window: the print button, the print-position menu, the chosen printer.
class PrintingArea : public QObject
{
    Q_OBJECT
public:
    explicit PrintingArea(TMainFormQL &w);

    QMenu *ppmChoixOrientPrint() const { return m_positions; }

    // Makes the remembered printer current: by its name first, then by its index text. A
    // printer that is gone gives way to the default printer, with one notice.
    void selectRememberedPrinter();
    // Shows the current printer's index text in lblPrinteusePapier, selecting it when it changed.
    void showCurrentPrinter();

private:
    TMainFormQL &m_w;
    QMenu *m_positions = nullptr;
    bool m_fallbackTold = false;
};
