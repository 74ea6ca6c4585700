#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QLabel;

// The mini calendar: picks a date and writes it in the calendar pattern of the date style.
class TMiniCalendrier : public QDialog
{
    Q_OBJECT
public:
    // place: the main window's place field; style: 1 to 4, the checked date style.
    TMiniCalendrier(QWidget *owner, const QString &place, int style);

    // The date text "Valider date" gives: the picked one, else the calendar's date.
    QString pickedText() const;
    // The calendar pattern of a style: the day without its leading zero.
    static QString dateText(const QDate &date, int style);

    void CalendrierClick();
    void btnValiderClick();
    void BtnAideCalendrierClick();
    // "Aujourd'hui" and the right click: today picked again.
    void backToToday();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QCalendarWidget *m_calendar;
    QLabel *m_lieuDate;
    QString m_place;
    QString m_picked;
    int m_style;
};
