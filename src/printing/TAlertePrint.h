#pragma once

#include <QDialog>

#include "printing/PrintPromptParts.h"

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TMainFormQL;

// "Lancer l'impression d'un chèque": asks before a cheque is printed, shows the format, the
// printer and whether the stub prints, and takes the optional line of the cheque's journal
// entry. Yes runs the print given; No prints nothing. Lives from its first use to the end of the
// run, so its optional line stays from one showing to the next.
class TAlertePrint : public QDialog
{
    Q_OBJECT
public:
    TAlertePrint(TMainFormQL &w, QWidget *parent = nullptr);

    // The one panel of the main window, made at its first use.
    static TAlertePrint &instance(TMainFormQL &w);
    // What Yes runs once the optional line is on the main window (PrintCheque).
    void setPrintCheque(std::function<void()> print) { m_print = std::move(print); }

    void FormShow();
    void BtnOUIClick();
    void BtnNONClick();
    void cbAlertePrintClick();
    void TmrTextAnimTimer();

    // OnClick of the options item ReplaceAlertPrint: the panel comes back at the next print.
    static void ReplaceAlertPrintClick(TMainFormQL &w);
    static void MsgReplaceAlertPrint();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void backToAmount();

    TMainFormQL &m_w;
    std::function<void()> m_print;
    PrintPromptParts::Frame m_frame{};
    QPlainTextEdit *m_memo = nullptr;
    QLineEdit *m_optional = nullptr;
    QCheckBox *m_cbAlertePrint = nullptr;
    QTimer *m_timer = nullptr;
};
