#pragma once

#include "areas/face/TBigDigits.h"

#include <QFont>
#include <QObject>
#include <QString>

class WindowFrame;

// The giant display's settings in the main window (tab "Affichage géant"): on and off, the
// font of the digits, the transparency; and GetAffichage, which the amount's changes call.
class GiantDisplay : public QObject
{
    Q_OBJECT
public:
    // digits: what the display window reaches of the main window.
    GiantDisplay(WindowFrame &w, const TBigDigits::Links &digits);

    // Creates the display's window anew, hidden (the start-up's instance).
    TBigDigits *createDigits();
    // Shows the display (created when missing) with the current amount.
    void GetAffichage();
    void Font_AffichageClick();
    void OptionsFontDefautClick();
    void No_Affichage_BigClick();

    // The display's font as the canvas takes it: codes 0 none, 1 bold, 2 italic, 3 both; others
    // leave no style.
    QFont font() const;
    // Reads the four font keys of [SHOW], with these defaults.
    void readFontKeys(const QString &name, int size, int colour, int style);
    void writeFontKeys(const QString &storedName) const;

    QString GiantFontName = QStringLiteral("Courier New");
    int GiantFontSize = 72;
    int GiantFontColor = 8388608;
    int GiantFontStyle = 1;

private:
    WindowFrame &m_w;
    // The main window, whose client area the frame gives.
    QWidget &m_window;
    const TBigDigits::Links m_digits;
};
