#pragma once

#include <QHash>
#include <QObject>

class QWidget;
class TMainFormQL;

// The settings panel under the cheque: open when the window is 592 pixels high, closed at 420.
// The state is the window's height; the four arrow buttons show it on both sides of the cheque.
class SettingsPanel : public QObject
{
    Q_OBJECT
public:
    explicit SettingsPanel(TMainFormQL &w);

    bool isOpen() const;

    // The toggles of the options menu and the double-clicks, one per target tab.
    void GetOngletParamCtrl();
    void GetOngletParamAvances();
    void GetOngletPreferences();
    void GetOngletSignature();
    void GetOngletParamLogos();
    void GetOngletAngleTextOut();
    void GetOngletParamFont();
    void GetOngletSoucheSup();
    void EditLigne3SoucheHauteDblClick();
    // The options item of the giant display: the panel open on its tab.
    void ppmBigAffichageClick();
    // Opens, closes or switches the panel on the tab.
    void toggle(QWidget *tab);

    void CacherVolet();
    // Open buttons; the height is the caller's.
    void GestionFlechesUpDown();
    void WarningParamSignature();
    void WarningParamLogosHB();

    // Both "show" buttons visible and both "hide" buttons hidden, or the reverse.
    void setClosedButtons();
    void setOpenButtons();

    // Closes the panel and shows the refused-tab notice: what a face command does while the back
    // of the cheque is shown.
    void refuseWhileBackShown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refuseOnBack();
    // The face tabs whose show handler refuses them while the back of the cheque is shown.
    bool refusesOnBack(QWidget *page) const;
    // While the back is shown, a face tab is refused and the panel stays closed; true when refused.
    bool refusedOnBack(QWidget *target);
    QWidget *tab(const char *name) const;

    TMainFormQL &m_w;
    QHash<QObject *, void (SettingsPanel::*)()> m_openers;
};
