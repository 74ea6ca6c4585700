#pragma once

#include <QDialog>

#include <array>
#include <functional>

class QAction;
class QLabel;
class QPlainTextEdit;
class QRadioButton;
struct PrintPosition;

// The print position dialog: the seven positions with a picture and a help text each, a notice
// at each change naming the new and the former choice; the choice goes to the main window when
// the dialog closes, however it closes.
class TChoixOrientPrint : public QDialog
{
    Q_OBJECT
public:
    // What the dialog reaches of the main window.
    struct Door {
        QWidget &owner;
        const PrintPosition *checked; // the position checked in the main window, none when none is
        // The main window's controls of the positions, in menu order: the items of
        // ppmChoixOrientPrint and the pictograms on the face and on the back.
        std::array<QAction *, 7> positionItems;
        std::array<QWidget *, 7> frontPictograms;
        std::array<QWidget *, 7> backPictograms;
        const QWidget *printButton; // BtnPrintCheque
        const QWidget *backPanel;   // the back of the cheque
        QWidget *amount;            // EditSaisieSomme
        // The giant display's printer line, with that position text.
        std::function<void(const QString &)> showPositionOnBigDigits;
        QAction *headerEditor; // the header template editor's command
        bool startupDone;
    };
    explicit TChoixOrientPrint(const Door &door);

    QString IndicOrientPrintOP() const;
    void AssignLabelPrintBigDigitsOP();

    // The position help texts, lines joined by CR LF, in menu order.
    static const std::array<QString, 7> HelpTexts;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void radioClick(int index);
    void btnEditRTFClick();
    int checkedIndex() const;

    Door m_door;
    std::array<QRadioButton *, 7> m_radios{};
    std::array<QWidget *, 7> m_shapes{};
    std::array<QLabel *, 7> m_logos{};
    QLabel *m_picture = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QLabel *m_editRtf = nullptr;
    QLabel *m_faq = nullptr;
    QString PreviousPositionText;
    bool NotifyChanges = false;
    bool m_applied = false;
    bool m_openEditor = false;
};
