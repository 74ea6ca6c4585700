#pragma once

#include "areas/printing/DocumentEditor.h"
#include "areas/printing/HeaderTextEdit.h"
#include "core/printing/HeaderTemplate.h"
#include "values/PrintPlacement.h"
#include "values/PrinterCaps.h"

#include <functional>

class HeaderFields;
struct ChequeDraft;
class PrinterDevice;
class QCheckBox;
class QFontComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class MainShell;
class QToolButton;

// The header template editor (RTF_Editor): writes, opens and saves the template named by the
// main window's edtPathRTF, with formatting tools, a ruler, the variables to insert, the
// snapshot undo ring and a test print.
class TRTF_Editor : public DocumentEditor
{
    Q_OBJECT
public:
    // What the editor reaches of the print area: the header settings, the test printer, the
    // signature switch, and the cheque in hand with its placement for the test print.
    struct Door {
        const HeaderFields &header;
        QLabel *testPrinterIndexLabel; // lblPrinteuseVirtuelle
        QCheckBox *printSignatureBox;  // CheckBoxSign
        std::function<ChequeDraft()> currentDraft;
        std::function<PrintPlacement()> placement;
        std::function<PrinterCaps(const PrinterDevice &)> capsOf;
    };
    // Over the owner window, on the shell's series path and the print area's header settings.
    TRTF_Editor(QWidget &owner, MainShell &shell, const Door &door);
    ~TRTF_Editor() override;

    // Connects the shell's menu item Editeur_sa to Editeur_enteteClick.
    static void wire(QWidget &owner, MainShell &shell, const Door &door);
    // Creates the editor, shows it modally and releases it.
    static void Editeur_enteteClick(QWidget &owner, MainShell &shell, const Door &door);

    bool modified() const { return m_modified; }
    QString statusText(int panel) const;
    HeaderTextEdit *editor() const { return m_editor; }

    // Handlers, under their given names.
    void FormShow();
    void GetPathParam();
    void NewBtnClick();
    void OpenRTFClick();
    void SaveFile();
    // False when the user cancelled the save dialog or refused to replace a file.
    bool SaveRTF();
    void PrintTestBtnClick();
    void RAZ_Undo_Redo() override;
    void lblClick();
    void InfoBtnClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Ruler geometry: where the ruler's ticks start, in pixels.
    static constexpr int kGutter = 8;
    struct ToolButtons {
        QToolButton *newBtn = nullptr, *openBtn = nullptr, *saveBtn = nullptr, *printBtn = nullptr;
        QToolButton *cutBtn = nullptr, *copyBtn = nullptr, *pasteBtn = nullptr, *undoBtn = nullptr, *redoBtn = nullptr;
        QToolButton *colorBtn = nullptr, *boldBtn = nullptr, *italicBtn = nullptr, *underlineBtn = nullptr,
                    *surlignBtn = nullptr;
        QToolButton *infoBtn = nullptr, *tutoBtn = nullptr;
    };
    // Makes the window's controls (TRTF_EditorLayout.cpp).
    ToolButtons buildLayout();
    void connectHandlers(const ToolButtons &t);
    static void setLinkLook(QLabel *label, bool over);

    // The editor states.
    void EnabledNoModified();
    void EnabledNoModified_EnCours();
    void EnabledModified();
    void EnabledLoad();
    void setFormatting(bool on);

    void EditorChange();
    void EditorSelectionChange();
    void SelectionChange();
    void showCaretPosition();
    SnapshotUndoRing::Snapshot currentState() const override;
    void restore(const SnapshotUndoRing::Snapshot &state) override;
    bool documentEmpty() const override;
    void undoFromEmpty(bool on) override;
    void insertVariable(const QString &text, bool viaLabel);
    // From the size or font box, the focus stays in the box.
    void applyCharFormat(const QTextCharFormat &format, bool fromBox = false);
    void focusEditor();
    void styleClick(QToolButton *button, int bit);

    // Takes document D: the title, edtPathRTF, and loading or saving the text.
    bool takeByLoading(const QString &path);
    bool takeBySaving(const QString &path);
    bool writeTo(const QString &path);
    std::optional<QString> saveDialog(const QString &caption);
    std::optional<QString> openDialogPath();
    void OpenDialog();
    void plainOpen();
    void newDocumentStep();
    bool FormCloseQuery() override;
    void FormClose() override;
    QString paramFolder() const;
    void setTitle(const QString &path);
    QString title() const { return windowTitle(); }
    void setPathRTF(const QString &path);
    QString pathRTF() const;

    // The test print's values: the first programmed cheque of the series file.
    std::optional<std::array<QString, 11>> seriesValues();

    QWidget &m_owner;
    MainShell &m_shell;
    Door m_door;
    HeaderTextEdit *m_editor = nullptr;
    QFrame *m_strip = nullptr;
    QWidget *m_ruler = nullptr;
    QFrame *m_rulerLine = nullptr;
    QLabel *m_handles[3] = {};
    QLabel *m_status[2] = {};
    QFontComboBox *m_fontName = nullptr;
    QSpinBox *m_fontSize = nullptr;
    QListWidget *m_list = nullptr;
    QWidget *m_panel = nullptr;
    int m_testPrinter = 0;
    bool m_modified = false;
    bool m_updating = false;
    bool m_formattingFromBox = false;
    bool m_loading = false;
    bool m_restoring = false;
    bool m_changedSinceOpen = false;
    bool m_undoFromEmpty = false;
    bool m_shownOnce = false;
    QWidget *m_dragged = nullptr;
    int m_dragOffset = 0;
    QPoint m_panelGrab;
};
