#pragma once

#include <QDialog>

#include "areas/printing/PrintPromptParts.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class FormatsArea;
class PrintingArea;
class QTimer;
class StubBackArea;
class TSerieAutomatique;

// "Lancer l'impression automatique d'une série de chèques": asked before every direct pass of
// the series runner. Recalls the format, the printer and whether the stub prints, and takes the
// optional journal line of the whole series, handed to the main window when it closes.
class TLancerSerieAuto : public QDialog
{
    Q_OBJECT
public:
    // It shows the chosen format, the stub and the printer, and hands its line to the print area.
    TLancerSerieAuto(const FormatsArea &formats, const StubBackArea &stub, PrintingArea &printing,
                     TSerieAutomatique &runner, QWidget *parent = nullptr);

    void FormShow();
    void BtnOUIClick();
    void BtnNONClick();
    void TmrTextAnimTimer();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    const FormatsArea &m_formats;
    const StubBackArea &m_stub;
    PrintingArea &m_printing;
    TSerieAutomatique &m_runner;
    PrintPromptParts::Frame m_frame{};
    QPlainTextEdit *m_memo = nullptr;
    QLineEdit *m_optional = nullptr;
    QTimer *m_timer = nullptr;
    bool m_closed = false;
};
