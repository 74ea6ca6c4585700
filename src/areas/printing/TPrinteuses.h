#pragma once

#include <QDialog>

#include <functional>

class ColorPanel;
class QLabel;
class QListWidget;

// The printer chooser: the ticked printer becomes current and is remembered for the cheques;
// the system's default printer is never changed.
class TPrinteuses : public QDialog
{
    Q_OBJECT
public:
    // What the chooser reaches of the main window.
    struct Door {
        QWidget &owner;
        std::function<void(ColorPanel *)> paintInFaceColour;
        // The remembered printer in the list, -1 when none; the ticked one, remembered.
        std::function<int()> rememberedIndex;
        std::function<void(int, const QString &)> rememberPrinter;
        // The giant display's printer line, for the position checked now.
        std::function<void()> showPrinterOnBigDigits;
        QLabel *printerIndexLabel; // lblPrinteusePapier
    };
    explicit TPrinteuses(const Door &door);

    void FormShow();
    // A line was clicked: its printer becomes current and remembered.
    void ImprimantesClick(int row);
    void CheckedRAZ();
    void lblInfoPrintSelectClick();
    void lblInfoPrintAProposClick();
    void BtnAideInterfaceChoixPrinteuseClick();
    void FormClose();

    QListWidget *list() const { return m_list; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void tick(int row);

    Door m_door;
    QListWidget *m_list = nullptr;
};
