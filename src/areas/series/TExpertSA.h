#pragma once

#include "areas/printing/DocumentEditor.h"
#include "platform/TextFileEncoding.h"

#include <QColor>

#include <functional>

class FaceArea;
class MainShell;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextCharFormat;
class QTextEdit;
class QToolButton;

// The series file editor: a wizard ("NEW") or a text editor ("EDIT") on the file of edtPathSA,
// the mode being read from the main window's edtMemorySA. Created for each use, shown modally.
class TExpertSA : public DocumentEditor
{
    Q_OBJECT
public:
    // On the shell's series path and the face's decimals; made at once when the main window has
    // started by the end of the construction (building the editor can let it finish).
    TExpertSA(MainShell &shell, const FaceArea &face, const std::function<bool()> &startupDone,
              QWidget *parent = nullptr);
    ~TExpertSA() override;

    bool modified() const { return m_modified; }

    // The file's text as it is saved: every line ended by CR LF.
    static QString fileText(const QString &editorText);

Q_SIGNALS:
    // After a save under a new name: the runner takes the path as its current file.
    void savedAs(const QString &path);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The text area's colours and the entry's width, as the window opens.
    static inline const QColor kNavy{0, 0, 128};
    static inline const QColor kYellow{Qt::yellow};
    static constexpr int kEntryWidth = 114;
    // Bold in the colour: every text the editor writes.
    static QTextCharFormat textFormat(const QColor &colour);

    // Makes the window's controls (TExpertSALayout.cpp).
    void buildLayout();
    void FormCreate();
    void FormShow();
    bool FormCloseQuery() override;
    // The keys every control sees first; true when the key was used.
    bool FormKeyDown(QKeyEvent *key);

    // The wizard.
    void btnStartClick();
    void btnBenClick();
    void btnSomClick(bool byEnter);
    void btnDivClick(int k);
    void btnPrintClick();
    void btnSpecialFocusClick();
    void edtSaisieChange();
    // True when the key was handled or dropped.
    bool edtSaisieKeyPress(QKeyEvent *key);
    void NoBaliseSTART();
    void BoxDivChoix();
    void BoxTempoFelicit();
    void AddEnd();
    void SiResteAucuneDiv();
    void ColorBalises();
    void OutCursor();
    void validateStep();

    // The text area.
    bool RichEditSAKeyPress(QKeyEvent *key);

    // Saving, printing, showing.
    // True when the text is on disk; false when the user cancelled or refused, or the write failed.
    bool SaveBtnClick();
    bool writeTo(const QString &path);
    void PrintBtnClick();
    void CodeBtnClick();
    void InfoBtnClick();

    void write(const QString &text, const QColor &colour);
    void lineBreak();
    void info(const QString &text, const QColor &colour = QColor(0, 0, 128));
    void setModified(bool modified);
    void resetEntryWidth();
    bool load(const QString &path);
    bool visible(QWidget *w) const { return !w->isHidden(); }
    bool editMode() const { return m_edit; }
    SnapshotUndoRing::Snapshot currentState() const override;
    void restore(const SnapshotUndoRing::Snapshot &state) override;
    bool documentEmpty() const override;
    void afterUndoRedoStep() override;

    MainShell &m_shell;
    const FaceArea &m_face;
    bool m_edit = false;
    QString m_path; // the file the window names in its caption; empty until there is one
    // Kept from the file loaded, so that a file written on Linux stays UTF-8.
    TextFileEncoding::Kind m_encoding = TextFileEncoding::Kind::Windows1252;

    QLabel *m_title = nullptr;
    QLabel *m_mode = nullptr;
    QFrame *m_strip = nullptr;
    QToolButton *m_saveBtn = nullptr;
    QToolButton *m_printBtn = nullptr;
    QToolButton *m_codeBtn = nullptr;
    QToolButton *m_undoBtn = nullptr;
    QToolButton *m_redoBtn = nullptr;
    QToolButton *m_infoBtn = nullptr;
    QTextEdit *m_text = nullptr;
    QLabel *m_info = nullptr;
    QLineEdit *m_entry = nullptr;
    QPushButton *m_btnStart = nullptr;
    QPushButton *m_btnBen = nullptr;
    QPushButton *m_btnSom = nullptr;
    QPushButton *m_btnDiv[9] = {};
    QPushButton *m_btnPrint = nullptr;
    QPushButton *m_btnSpecialFocus = nullptr;

    bool AmountStep = false;
    bool WizardStarted = false;
    bool UseVariables = false;
    bool SkipVariables = false;
    bool RememberChoice = false;
    bool KeepExisting = false;
    int LinesWritten = 0;
    QString ProgressPhrase;

    bool m_modified = false;
    bool m_quiet = false; // the program itself changes the text: loading, colouring, restoring, the wizard
    bool m_shownOnce = false;
};
