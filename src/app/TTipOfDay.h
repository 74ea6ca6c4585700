#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTextEdit;

// One tip about the program, picked at random, with another on demand and the choice of seeing
// the window at the next start. Closing it only hides it.
class TTipOfDay : public QDialog
{
    Q_OBJECT
public:
    explicit TTipOfDay(QWidget *parent = nullptr);

    void FormCreate();
    void bntNextClick();
    void btnCloseClick();
    // Writes [SHOW] TipOfDay_Show from the check box; run once, when the program ends.
    void FormDestroy();
    static void Justifier(QTextEdit *edit);

    int count() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void pick();

    QLabel *m_number = nullptr;
    QTextEdit *m_tip = nullptr;
    QCheckBox *m_again = nullptr;
    QPlainTextEdit *m_strings = nullptr;
    int m_index = 0;
};
