#pragma once

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;

// The prompt shown while no bank format is chosen: it explains the choice, opens the format menu,
// confirms once a format is chosen and then closes itself. While it exists the formats area holds
// the main window's BankPromptOpen set, so no second one opens.
class TBanqueParDefaut : public QDialog
{
    Q_OBJECT
public:
    // What the prompt asks of the formats area that opens it.
    struct Formats {
        // The area itself, gone before the prompt when the main window goes.
        QObject &area;
        std::function<bool()> noFormat;
        // The toolbar's format button, under which the format menu opens.
        QToolButton &formatButton;
        std::function<void(const QPoint &global)> popupFormatMenu;
        std::function<void(bool open)> setPromptOpen;
        std::function<void()> promptClosed;
    };
    TBanqueParDefaut(QWidget &owner, const Formats &formats);
    ~TBanqueParDefaut() override;

    void ChoisirBtnClick();
    void Timer1Timer();
    void Timer2Timer();

    QPushButton *ChoisirBtn() const { return m_choisir; }
    QTimer *Timer1() const { return m_timer1; }
    QTimer *Timer2() const { return m_timer2; }

    // Every way the prompt ends (Esc, the close button, Timer2) comes here.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void FormClose();

    const Formats m_formats;
    // Gone before the prompt when the main window goes: a prompt released then tells nobody.
    QPointer<QObject> m_area;
    QPushButton *m_choisir = nullptr;
    QLabel *m_info = nullptr;
    QTimer *m_timer1 = nullptr;
    QTimer *m_timer2 = nullptr;
    bool m_closed = false;
};
