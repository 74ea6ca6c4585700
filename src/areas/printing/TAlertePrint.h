#pragma once

#include <QDialog>

#include "areas/printing/PrintPromptParts.h"

#include <functional>
#include <optional>

class ColorPanel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

// "Lancer l'impression d'un chèque": asks before a cheque is printed, shows the format, the
// printer and whether the stub prints, and takes the optional line of the cheque's journal
// entry. Yes runs the print given; No prints nothing. Lives from its first use to the end of the
// run, so its optional line stays from one showing to the next.
class TAlertePrint : public QDialog
{
    Q_OBJECT
public:
    // What the panel reaches of the main window.
    struct Door {
        QObject &window; // the panel goes with it
        // Shows the chosen format's line on that label over that background.
        std::function<void(QLabel *, ColorPanel *)> showChosenFormat;
        PrintPromptParts::Stub stub;
        QLineEdit *optionalLine; // the window's EditLigneOptionnelle, which the journal entry reads
        QLineEdit *amount;       // EditSaisieSomme, which takes the focus back
    };
    explicit TAlertePrint(const Door &door, QWidget *parent = nullptr);

    // The one panel of the main window, made at its first use, with the door given now.
    static TAlertePrint &instance(const Door &door);
    // What Yes runs once the optional line is on the main window (PrintCheque).
    void setPrintCheque(std::function<void()> print) { m_print = std::move(print); }

    void FormShow();
    void BtnOUIClick();
    void BtnNONClick();
    void cbAlertePrintClick();
    void TmrTextAnimTimer();

    // OnClick of the options item ReplaceAlertPrint: the panel comes back at the next print.
    static void ReplaceAlertPrintClick();
    static void MsgReplaceAlertPrint();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void backToAmount();

    // Set anew at each use; a door holds references, so it is replaced whole.
    std::optional<Door> m_door;
    std::function<void()> m_print;
    PrintPromptParts::Frame m_frame{};
    QPlainTextEdit *m_memo = nullptr;
    QLineEdit *m_optional = nullptr;
    QCheckBox *m_cbAlertePrint = nullptr;
    QTimer *m_timer = nullptr;
};
