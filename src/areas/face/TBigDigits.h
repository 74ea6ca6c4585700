#pragma once

#include <QFont>
#include <QWidget>

#include <functional>

class GiantDisplay;
class MainShell;
class QLabel;
class SettingsPanel;
class WindowFrame;

// A borderless window with rounded corners, partly transparent, that shows the amount in
// figures in giant digits with the assigned printer and the count of printed cheques; it is
// dragged from any point and remembers its place.
class TBigDigits : public QWidget
{
    Q_OBJECT
public:
    // What the display reaches of the main window: its frame, shell and settings panel, the count
    // of printed cheques, and the printing area's call that tells the current printer followed by
    // the printer line shown here.
    struct Links {
        WindowFrame &frame;
        MainShell &shell;
        SettingsPanel &panel;
        std::function<int()> printedCount;
        std::function<void()> showCurrentPrinter;
        std::function<QString()> printerLine;
    };

    // A window of the main window; settings: the giant display's font settings.
    TBigDigits(const Links &links, GiantDisplay &settings);

    // Creates the start-up instance (its creation handler runs, it is not shown).
    static TBigDigits *create(const Links &links, GiantDisplay &settings);

    // The text drawn at (10, 10).
    void drawAmount(const QString &amount);
    QString amount() const { return m_amount; }
    void setDigitsFont(const QFont &font, int colour);
    const QFont &digitsFont() const { return m_font; }
    int digitsColour() const { return m_colour; }

    // lblIndicImprimante: the assigned printer line; an empty line leaves it as it is.
    void showPrinter(const QString &line);
    // lblNbrChqPrintBD: the count of printed cheques.
    void showPrintedCount(int count);

    // Shows the window at its saved place (394, 17 when none), wholly on a screen.
    void FormShow();

    static constexpr int kClientWidth = 796;
    static constexpr int kClientHeight = 137;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void FormCreate();
    void FormClick();

    const Links m_links;
    WindowFrame &m_w;
    GiantDisplay &m_settings;
    // Held here, since the window may lose the activation while the main window is destroyed.
    QWidget *m_face = nullptr;
    QWidget *m_amountField = nullptr;
    QLabel *m_printerLabel = nullptr;
    QLabel *m_countLabel = nullptr;
    QString m_amount;
    QFont m_font;
    int m_colour = 8388608;
    int FirstPaintDone = 0;
    QPoint m_pressAt;
    bool m_pressed = false;
    bool m_dragged = false;
};
