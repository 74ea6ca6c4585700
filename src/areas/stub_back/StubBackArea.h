#pragma once

#include "core/stub_back/AccountSlot.h"
#include "core/stub_back/StubPrinting.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class BackArea;
class FaceArea;
class FormatsArea;
class MainShell;
class ChequeSession;
class PrintingArea;
class QCheckBox;
class QLineEdit;
class QToolButton;
class QPainter;
class PrinterDevice;
struct ChequeDraft;
class SettingsPanel;
class SpinEdit;
class WindowFrame;

// The upper stub above the cheque (its strip, its settings tab, its store per account slot and
// its printing) and the back of the cheque.
class StubBackArea : public QObject
{
    Q_OBJECT
public:
    // The window's field the stub and the back read, and the commands of other areas their menus run.
    struct WindowState {
        const QString &chosenFontName;
        // ReplaceAlertPrint: the pre-print panel shows again at the next print.
        std::function<void()> replacePrePrintPanel;
        // ppmListProfEncais and ListPaieRecur: the profiles and the recurring payments lists.
        std::function<void()> listProfiles;
        std::function<void()> listRecurring;
    };
    StubBackArea(WindowFrame &w, MainShell &shell, FaceArea &face, FormatsArea &formats, PrintingArea &printing,
                 const WindowState &state);
    // The settings panel, made after the area, that the stub's and the back's handlers open.
    void wire(SettingsPanel &panel);

    // The back of the cheque.
    BackArea &back() const { return *m_back; }
    // RbPanelSoucheHaute: the stub's strip, hidden while the stub is off.
    QWidget *stubPanel() const { return m_stubPanel; }
    // EditLigne1SoucheHaute to EditLigne3SoucheHaute, n from 1.
    QLineEdit *line(int n) const;
    // spedHauteurSouche: the stub's height.
    SpinEdit *stubHeightEdit() const { return m_stubHeightEdit; }
    // cbDateSouche, cbBenSouche and cbSomSouche: the stub prints the date, the payee, the amount.
    QCheckBox *dateBox() const { return m_fieldBoxes[0]; }
    QCheckBox *payeeBox() const { return m_fieldBoxes[1]; }
    QCheckBox *amountBox() const { return m_fieldBoxes[2]; }
    // BtnSoucheUp and BtnSoucheDown: show and hide the stub.
    QToolButton *stubUpButton() const { return m_stubUpButton; }
    QToolButton *stubDownButton() const { return m_stubDownButton; }
    // RbPanelDosChq: the back of the cheque, under the face.
    QWidget *backPanel() const { return m_backPanel; }
    // cbDosFontCustom: the back prints in the chosen font.
    // Saves the back page; called at close while the back is shown.
    void SauveDosCheque();
    // The turn-over commands (F2, F3, the menu items and buttons) and the back's print command.
    void MontrerDosChequeClick();
    void RetournerChequeClick();
    void DosChequeClick();
    void BtnPrintDosChqClick();
    // Saves the stub of the slot its values were loaded for (the current slot when none was
    // loaded). Does nothing while no format is chosen or the stub is hidden.
    void WriteSoucheSup();
    // Loads the stub of the current slot; the stub of the slot left is saved first. Does nothing
    // while no format is chosen or the stub is hidden.
    void ReadSoucheSup();

    // Shows or hides the stub (OnClick of BtnSoucheUp, BtnSoucheDown and ItemSoucheHaute).
    void SoucheHauteClick();
    // The stub's lines, help button and height: hidden while the back of the cheque is shown.
    void setStubLinesShown(bool shown);
    // Shown, the stub takes a band of its own under the format name: what stands below it on the
    // frame (face, back, number row) moves down by the stub's height and the frame, the settings
    // flap and the window follow; hidden, all goes back where it was.
    void placeForStub(bool shown);
    // The stub's captions and lines at the places their spins give, in millimetres on the screen.
    void placeOnScreen() const;

    // The stub's part of the cheque: shown or not, its fields that print and its lines.
    void fillDraft(ChequeDraft &draft) const;
    // Lines the program puts on the stub (a series line, or the lines it had before), 1 to 3 in turn.
    void showLines(const std::array<QString, 3> &lines);
    // Whether the three lines are empty; the face's erasers empty them with the cheque.
    bool linesEmpty() const;
    void clearLines();
    // What the stub of that cheque prints: its lines and fields, at the places the stub's spins give.
    StubContent stubContent(const ChequeDraft &draft) const;
    // Draws the stub of the cheque on the canvas, with the font the caller set; nothing while the
    // cheque has no stub shown.
    void PrintSoucheHaute(QPainter &canvas, const PrinterCaps &caps, const ChequeDraft &draft);

    // The slot whose stub the controls hold; none before the first load or while hidden.
    const std::optional<AccountSlot> &loadedSlot() const { return m_loadedSlot; }

private:
    std::optional<AccountSlot> currentSlot() const;
    bool stubActive() const;
    // A change of account or the face shown again: the stub follows the selection.
    void followSelection();
    void writeSlot(const AccountSlot &slot);

    SpinEdit *spin(const char *name) const;

    // The stub's sentences: the hidden edits edtLibelle1Souche.. and their buttons on the tab.
    static constexpr int kLibelCount = 5;
    // Where the area's controls go: on the face's panel and menu, the back's and the stub's tabs,
    // the window's client; the print area's optional line is made there when it has none.
    struct Places {
        const FaceArea &face;
        QWidget *backTab;
        QWidget *stubTab;
        QWidget *client;
        const PrintingArea &printing;
    };
    // Makes the area's controls (StubBackAreaLayout.cpp).
    void buildLayout(const Places &at);
    void buildStrip(const Places &at);
    void buildTab(QWidget *tab);
    void connectHandlers();
    void spinChange(const char *spinName, const char *button, int line);
    void switchClick(const char *box, const char *caption, const char *h, const char *v, const char *lblH,
                     const char *lblV);
    void resetClick(const char *button, const QString &text, const QStringList &spins, const QStringList &values);
    void BtnAideSoucheClick();
    void CaptionDateSoucheClick();
    void CaptionSomSoucheClick();
    void CaptionBenSoucheClick();
    bool lineKey(QObject *watched, int key);
    bool eventFilter(QObject *watched, QEvent *event) override;

    WindowFrame &m_w;
    MainShell &m_shell;
    FaceArea &m_face;
    const ChequeSession &m_session;
    FormatsArea &m_formats;
    SettingsPanel *m_panel = nullptr;
    BackArea *m_back = nullptr;
    QWidget *m_stubPanel = nullptr;
    std::array<QLineEdit *, 3> m_lines{};
    SpinEdit *m_stubHeightEdit = nullptr;
    std::array<QCheckBox *, 3> m_fieldBoxes{};
    QToolButton *m_stubUpButton = nullptr;
    QToolButton *m_stubDownButton = nullptr;
    QWidget *m_backPanel = nullptr;
    QCheckBox *m_backFontBox = nullptr;
    std::optional<AccountSlot> m_loadedSlot;
    // What placeForStub moved down, to move back up by the same amount.
    QList<QPointer<QWidget>> m_movedForStub;
    int m_stubHiddenTop = 0;
    bool m_roomForStub = false;
};
