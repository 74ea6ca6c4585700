#pragma once

#include <QDialog>

class FaceArea;
class PrintingArea;
class QListWidget;

// The printer chooser: the ticked printer becomes current and is remembered for the cheques;
// the system's default printer is never changed.
class TPrinteuses : public QDialog
{
    Q_OBJECT
public:
    TPrinteuses(QWidget &owner, const FaceArea &face, PrintingArea &printing);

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

    QWidget &m_owner;
    PrintingArea &m_printing;
    QListWidget *m_list = nullptr;
};
