#pragma once

#include <QFont>
#include <QObject>
#include <QString>

class TMainFormQL;

// The giant display's settings in the main window (tab "Affichage géant"): on and off, the
// font of the digits, the transparency; and GetAffichage, which the amount's changes call.
class GiantDisplay : public QObject
{
    Q_OBJECT
public:
    explicit GiantDisplay(TMainFormQL &w);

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
    TMainFormQL &m_w;
};
