#pragma once

#include "areas/stub_back/BackPrinter.h"
#include "core/stub_back/AccountSlot.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class FaceArea;
class FormatsArea;
class MainShell;
class PrintingArea;
class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class SettingsPanel;
class SpinEdit;
class StubBackArea;
class WindowFrame;

// The back of the cheque: its panel (four lines, two logos, print and copies controls, popup),
// its settings tab, its store per account slot in [DOS CHEQUE] and the turn-over commands.
class BackArea : public QObject
{
    Q_OBJECT
public:
    enum Logo { Top, Bottom };
    enum Axis { X, Y };

    // The areas the back's handlers act on; the stub and back area that makes the back is one.
    struct Areas {
        MainShell &shell;
        FaceArea &face;
        FormatsArea &formats;
        PrintingArea &printing;
        StubBackArea &stubBack;
    };
    // The window's field the back reads, and the lists of other areas its menus open.
    struct WindowState {
        const QString &chosenFontName;
        std::function<void()> listProfiles;  // ppmListProfEncais
        std::function<void()> listRecurring; // ListPaieRecur
    };
    // The panel and the font switch are made by the stub and back area before the back.
    BackArea(WindowFrame &w, const Areas &areas, const WindowState &state, QWidget *panel, QCheckBox *fontBox);
    // The settings panel, made after the back, that its handlers open.
    void wire(SettingsPanel &panel) { m_settings = &panel; }

    // Loads the current slot into the page; the page then belongs to that slot.
    void AfficheDosCheque();
    // Saves the page under the slot it was loaded for, then clears it.
    void SauveDosCheque();
    void ChargeLogoDosH() { chargeLogo(Top); }
    void ChargeLogoDosB() { chargeLogo(Bottom); }
    // Redraws the stored logo of the current slot on one axis with its scale step.
    void redrawStored(Logo logo, Axis axis);
    void RecalculeLogosDos();

    void MontrerDosChequeClick();
    void DosChequeClick();
    void RetournerChequeClick();
    void OngletDosChequeShow();
    void LinesDosChange();
    void PPMDosChequePopup();
    void RetirerLogoClick(Logo logo);
    void ChoixFontDosCustom();
    void BtnAideGererDosChqClick();

    // The slot the page holds; none while it holds nothing loaded.
    const std::optional<AccountSlot> &loadedSlot() const { return m_loadedSlot; }

    // EditDosLigne1 to EditDosLigne4, n from 1.
    QLineEdit *line(int n) const;
    // cbDosFontCustom
    QCheckBox *fontBox() const { return m_fontBox; }
    // BtnPrintDosChq
    QPushButton *printButton() const { return m_printButton; }
    QLabel *image(Logo logo) const;
    QLabel *memory(Logo logo) const;
    SpinEdit *position(Logo logo, Axis axis) const;
    SpinEdit *step(Logo logo, Axis axis) const;

    // "Param/" + the file-name part of a stored logo value, below the program folder.
    static QString logoFile(const QString &stored);
    // What printing the back reads: its controls, the chosen font and the print area's job.
    BackPrinter::Job printJob() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The logos' name suffixes and their factory places in millimetres.
    static constexpr const char *kLogoSuffix[2] = {"H", "B"};
    static constexpr int kDefaultPos[2][2] = {{10, 10}, {100, 55}};

    // The panel, with the print area's back pictograms and the face's button to see it, and the
    // tab (BackAreaLayout.cpp).
    void buildPanel(const PrintingArea &printing, QWidget *facePanel);
    void buildTab(QWidget *tab);
    void buildMenus();
    void connectHandlers();

    std::optional<AccountSlot> currentSlot() const;
    QString logoKey(Logo logo) const;
    bool allLinesEmpty() const;
    void setPrintControlsShown(bool shown, bool withFont);
    void setToolButtonsEnabled(bool on);
    void blankLogos();
    // No picture at all, nothing shown.
    void clearImage(Logo logo);
    void repaintLines();
    void chargeLogo(Logo logo);
    // Draws the picture at the path on one axis; false when it cannot be read.
    bool drawFrom(Logo logo, Axis axis, const QString &path);
    void moveLogo(Logo logo);
    void positionChange(Logo logo, Axis axis);
    void stepChange(Logo logo, Axis axis);
    void resetClick(bool positions);
    void eraserClick(int n);
    void GestionGommeDosBtnVisible();
    bool lineKey(int n, QKeyEvent *event);
    // Hides the face and shows the back of the current slot with its logos redrawn.
    void turnToBack();
    // A turn-over or a load: a logo that cannot be read is told once at the end.
    void beginLoad();
    void endLoad();
    void logoUnreadable(Logo logo, const QString &path);

    WindowFrame &m_w;
    const Areas m_areas;
    const WindowState m_state;
    SettingsPanel *m_settings = nullptr;
    QWidget *m_panel = nullptr;
    QCheckBox *m_fontBox = nullptr;
    std::array<QLineEdit *, 4> m_lines{};
    QPushButton *m_printButton = nullptr;
    SpinEdit *m_copiesEdit = nullptr;
    bool m_modified = false;
    std::optional<AccountSlot> m_loadedSlot;
    int m_loadDepth = 0;
    std::array<QString, 2> m_unreadable;
    std::array<bool, 2> m_emptyTold{};
};
