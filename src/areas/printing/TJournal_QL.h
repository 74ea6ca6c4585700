#pragma once

#include <memory>

#include <QDialog>
#include <QFile>

#include "core/printing/JournalCsvExport.h"

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;
class ColorPanel;
class JournalCommands;

// The journal window: the current journal read-only with its count of entries, the journal
// switch, the CSV variant and the export.
class TJournal_QL : public QDialog
{
    Q_OBJECT
public:
    // Over the commands' window unless given another parent.
    explicit TJournal_QL(JournalCommands &commands, QWidget *parent = nullptr);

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
    // The buttons whose only use is their handler.
    struct Buttons {
        QPushButton *warning = nullptr;
        QPushButton *helpManage = nullptr;
        QPushButton *helpSwitch = nullptr;
        QPushButton *exportCsv = nullptr;
    };
    // The caption until the format is named in it.
    static inline const QString kDesignCaption = QStringLiteral("Journal des écritures");

    // Makes the window's controls (TJournal_QLLayout.cpp).
    Buttons buildLayout();
    void FormCreate();
    // The right-hand column (management, switch, CSV) made as wide as its CSV caption needs,
    // the viewer taking the rest.
    void fitColumnToCaption();
    void FormShow();
    void storeCsv(int value);
    // The stored value for the ticked separator and the optional-line box.
    void storeFromControls();
    void setJournalState(bool on);
    // Puts the next slice of the journal into the viewer; false once it is all in.
    bool loadStep();
    void finishLoading();
    void stopLoading();

    JournalCommands &m_commands;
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
    QTimer *m_loader = nullptr;
    // While the journal is put into the viewer: the file, what was read of it, how much of that
    // is in the viewer, and its entries so far.
    std::unique_ptr<QFile> m_file;
    QByteArray m_bytes;
    qsizetype m_loaded = 0;
    bool m_pendingBreak = false;
    std::unique_ptr<JournalCsvExport::EntryCounter> m_counter;
    bool m_shown = false;
};
