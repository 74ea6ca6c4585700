#pragma once

#include <array>
#include <functional>

#include <QHash>
#include <QObject>

#include "frame/MainShell.h"

class QToolButton;
class QWidget;
class WindowFrame;

// The settings panel under the cheque: open when the window is 592 pixels high, closed at 420.
// The state is the window's height; the four arrow buttons show it on both sides of the cheque.
class SettingsPanel : public QObject
{
    Q_OBJECT
public:
    // What the panel takes from the areas made before it: the panels it puts its arrows on, the
    // controls whose double-click opens it, the ones that take the focus when it closes, and the
    // two commands of other areas it runs.
    struct AreaParts {
        QWidget *facePanel = nullptr;
        QWidget *backPanel = nullptr;
        std::array<QObject *, 3> wordsLabels{};
        QObject *placeEdit = nullptr;
        QObject *payeeEdit = nullptr;
        QObject *slantedLabel = nullptr;
        // May be missing.
        QObject *signatureImage = nullptr;
        QWidget *amountEdit = nullptr;
        // The back's first line; may be missing.
        QWidget *backFirstLine = nullptr;
        // The formats' opener of the panel on the current format's layout tab.
        std::function<void()> openOnFormat;
        // Disables the upper stub's reset buttons whose settings hold their defaults.
        std::function<void()> checkUpperStubDefaults;
    };

    SettingsPanel(QObject &owner, WindowFrame &w, MainShell &shell, AreaParts parts);

    bool isOpen() const;
    // Whether the control lies on the panel while it is closed, out of the user's sight.
    bool hides(const QWidget *control) const;

    // The arrow buttons that open and close the panel, under the face and on the back.
    QToolButton *showButton() const { return m_showButton; }             // BtnMontrerVolet
    QToolButton *hideButton() const { return m_hideButton; }             // BtnCacherVolet
    QToolButton *showOnBackButton() const { return m_showOnBackButton; } // btnMontrerVoletDos
    QToolButton *hideOnBackButton() const { return m_hideOnBackButton; } // BtnCacherVoletDos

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
    QWidget *tab(MainShell::Tab t) const;

    WindowFrame &m_w;
    MainShell &m_shell;
    const AreaParts m_parts;
    QHash<QObject *, void (SettingsPanel::*)()> m_openers;
    QToolButton *m_showButton = nullptr;
    QToolButton *m_hideButton = nullptr;
    QToolButton *m_showOnBackButton = nullptr;
    QToolButton *m_hideOnBackButton = nullptr;
};
