#pragma once

#include "values/BankFormat.h"

#include <QObject>

#include <array>
#include <initializer_list>
#include <optional>

class ColorPanel;
class FaceArea;
class FormatLayoutTabs;
class MainShell;
class PrintingArea;
class QAction;
class QLabel;
class QMenu;
class QPoint;
class QRadioButton;
class QToolButton;
class QWidget;
class FormatMenuPopup;
class SettingsPanel;
class StubBackArea;
class WindowFrame;
struct ChequeDraft;

// The choice of the bank format and account: the format menu, the chosen format's name, the
// account radios and the account and cheque number panels, the no-format prompt.
class FormatsArea : public QObject
{
    Q_OBJECT
public:
    // The main window's state that the area writes: BankPromptOpen, held up while the no-format
    // prompt exists.
    struct WindowState {
        bool &bankPromptOpen;
    };
    // The window is the one the area's controls, menu and prompts belong to; the frame is the same
    // window as the areas see it.
    FormatsArea(QWidget &window, WindowFrame &frame, FaceArea &face, MainShell &shell, const WindowState &state);
    // The areas made after this one that its handlers act on; wired as soon as they exist.
    void wire(FormatLayoutTabs &layoutTabs, PrintingArea &printing, StubBackArea &stubBack, SettingsPanel &panel);

    // Where a selection comes from: only a selection from the format's own menu item brings the
    // format's tabs to the front.
    enum class Source { MenuItem, Tab, Shortcut, Window };

    QMenu *ppmChoixBanque() const { return m_menu; }
    // The format menu as shown, in its two columns.
    FormatMenuPopup *formatMenuPopup() const { return m_popup; }
    // Opens the format menu at the global position (its OnPopup runs first).
    void popupFormatMenu(const QPoint &global);
    // True while no format is chosen (the welcome item is checked).
    bool noFormat() const;
    // The checked format item's BankFormatIndex, none while no format is chosen.
    std::optional<int> checkedFormat() const;
    // The checked account radio, 1 to 9; 0 when none is checked.
    int checkedAccount() const;
    // The cheque's format and account as chosen now, with the account and cheque numbers and the
    // format's layout.
    void fillDraft(ChequeDraft &draft) const;
    // The layout tabs, once wired: the one reader of the formats' layout values.
    FormatLayoutTabs *layoutTabs() const { return m_layoutTabs; }
    QAction *formatItem(int index) const;
    // The welcome item of the format menu, checked while no format is chosen.
    QAction *noFormatItem() const { return m_noFormatItem; } // BqDefaut
    // The chosen format's display name, over the cheque.
    QLabel *chosenFormatLabel() const { return m_name; } // lblBqChoisie
    // The panel of the account radios, in the face's colour.
    ColorPanel *accountPanel() const { return m_accountPanel; } // PanelHintRB
    // The account radio of account n, 1 to 9.
    QRadioButton *accountRadio(int n) const { return m_accountRadios[std::size_t(n - 1)]; } // RbRBCpt<n>
    // The digit of the checked account beyond the third (Société Générale).
    QLabel *accountIndicator() const { return m_accountIndicator; } // LabelIndicCptSG
    // The current account number and the next cheque number, under the cheque.
    // The toolbar's bank shortcut n, 1 to 10.
    QToolButton *shortcutButton(int n) const { return m_shortcutButtons[std::size_t(n - 1)]; } // btnRacBq<n>
    const std::array<QToolButton *, 10> &shortcutButtons() const { return m_shortcutButtons; }

    // Interface<Bank>: makes the format current and brings the window into line with it. Refused
    // with a notice while the back of the cheque is shown.
    void selectFormat(int index, Source source);
    // Binds the show handlers of the letter tabs and of the format tabs that exist; run once all
    // areas have made their controls.
    void bindFormatTabs();

    // Shows the current format's name and its account and cheque numbers.
    void AffecteNumeroChqEtCpt();
    // The format command: the no-format prompt while no format is chosen, else the format menu.
    void btnChoixBanqueClick();
    // Opens the settings panel on the current format's layout tab (the face's arrow button and
    // the options item Reglage).
    void MontrerVolet();
    void BqDefautClick();
    void ppmChoixBanquePopup();
    void PanelFormatChq1Click();
    void PanelNumeroCpt1Click();

    void RAZ_NumeroChqAndCpt();
    void BlueSiRBChecked();
    // After a cheque printed on no account slot, whose numbers the print does not store: the
    // number that follows the printed cheque's, shown on the panel.
    void IncrementerChqMemory(const ChequeDraft &printed);

    // The format's name in lblBqChoisie, on its layout tab and, for CESU, in lblCESU.
    void showDisplayName(const BankFormat &f, const QString &name);
    // Makes the format's letter tab and its own tab the active pages (CESU: its tab in PageCtrlBase).
    void bringTabsToFront(const BankFormat &f);
    // How the print prompts recall the cheque being made: the label reads
    // "Format en cours : " and the chosen format's name; the background takes the cheque face's
    // colour and the framed panels take it as their frame's colour.
    void showChosenFormat(QLabel *label, ColorPanel *background, std::initializer_list<ColorPanel *> framed = {}) const;

    // The no-format prompt tells while it exists (the main window's BankPromptOpen).
    void setPromptOpen(bool open);
    // The prompt closed: its flag down, and the amount takes the focus while the face is shown.
    void promptClosed();
    // The toolbar's format button, under which the format menu opens.
    QToolButton *formatButton() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void RoutineSecurDiv_1();
    void RoutineSecurDiv_2();
    void HideBtnPrint();
    void BqDecheckedAll();
    void GestionCheckedSG();
    void Protect_Sign_Aleat_Chq();
    void Protect_Sign_Aleat_Cpt();
    void letterTabShown(const QString &pageControl);
    void openPrompt();
    void reopenPromptLater();
    void saveStubOfSlotLeft();
    bool backShown() const;
    void highlightPair(const char *title, const char *panel, bool on);

    QWidget &m_window;
    WindowFrame &m_frame;
    FaceArea &m_face;
    MainShell &m_shell;
    const WindowState m_state;
    FormatLayoutTabs *m_layoutTabs = nullptr;
    PrintingArea *m_printing = nullptr;
    StubBackArea *m_stubBack = nullptr;
    SettingsPanel *m_panel = nullptr;
    QMenu *m_menu = nullptr;
    FormatMenuPopup *m_popup = nullptr;
    QLabel *m_name = nullptr;
    QAction *m_noFormatItem = nullptr;
    ColorPanel *m_accountPanel = nullptr;
    std::array<QRadioButton *, 9> m_accountRadios{};
    QLabel *m_accountIndicator = nullptr;
    QLabel *m_accountNumber = nullptr;
    QLabel *m_chequeNumber = nullptr;
    std::array<QToolButton *, 10> m_shortcutButtons{};
    int m_selectionDepth = 0;
};
