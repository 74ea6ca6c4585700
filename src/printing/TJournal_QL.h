#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class ColorPanel;
class TMainFormQL;

// The journal window: the current journal read-only with its count of entries, the journal
// switch, the CSV variant and the export.
class TJournal_QL : public QDialog
{
    Q_OBJECT
public:
    explicit TJournal_QL(TMainFormQL &w, QWidget *parent = nullptr);

    void DirectPrevisu();
    void BtnPanelActiveJournalClick();
    void RbPanel2Click();

    static constexpr int kLime = 0x00FF00;
    static constexpr int kRed = 0x0000FF;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void FormShow();
    void storeCsv(int value);
    // The stored value for the ticked separator and the optional-line box.
    void storeFromControls();
    void setJournalState(bool on);

    TMainFormQL &m_w;
    ColorPanel *m_panel2 = nullptr;
    ColorPanel *m_panel1 = nullptr;
    QLabel *m_count = nullptr;
    QPlainTextEdit *m_editor = nullptr;
    ColorPanel *m_manage = nullptr;
    ColorPanel *m_switch = nullptr;
    QLabel *m_switchText = nullptr;
    QRadioButton *m_semicolon = nullptr;
    QRadioButton *m_comma = nullptr;
    QRadioButton *m_tab = nullptr;
    QCheckBox *m_optional = nullptr;
    QProgressBar *m_progress = nullptr;
    bool m_shown = false;
};
