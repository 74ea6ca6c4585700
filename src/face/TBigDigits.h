#pragma once

#include <QFont>
#include <QWidget>

class TMainFormQL;
class TBigDigits;

// The giant display of the amount; null until the program body creates it.
extern TBigDigits *BigDigits;

// A window showing the amount in figures in giant digits.
class TBigDigits : public QWidget
{
    Q_OBJECT
public:
    explicit TBigDigits(TMainFormQL &w);
    ~TBigDigits() override;

    // Creates the start-up instance (its creation handler runs, it is not shown).
    static TBigDigits *create(TMainFormQL &w);

    void drawAmount(const QString &amount);
    QString amount() const { return m_amount; }
    const QFont &digitsFont() const { return m_font; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void FormCreate();

    QString m_amount;
    QFont m_font;
    int m_colour = 8388608;
};
