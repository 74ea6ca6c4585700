/*
 * Lets the user pick a date and gives it back as text in one of four styles. A click on a day, an
 * arrow key, a right click and the today button all end in CalendrierClick, which stores the text
 * in m_picked, rewrites the place and date line and plays a sound. btnValiderClick only accepts
 * the dialog; the result is read through pickedText.
 */
#include "areas/face/TMiniCalendrier.h"

#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/Prompter.h"
#include "platform/SoundCues.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

using Controls::make;

TMiniCalendrier::TMiniCalendrier(QWidget *owner, const QString &place, int style)
    : QDialog(owner), m_place(place), m_style(style)
{
    setObjectName(QStringLiteral("MiniCalendrier"));
    setWindowTitle(QStringLiteral("Mini-calendrier"));
    setFixedSize(300, 300);
    m_calendar = make<QCalendarWidget>(this, QStringLiteral("Calendrier"), 8, 8, 284, 190);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
    m_calendar->setLocale(QLocale(QLocale::French, QLocale::France));
    // Read once, so the selection and the labels agree even if midnight passes during
    // construction.
    const QDate today = Clock::now().date();
    m_calendar->setSelectedDate(today);
    // weekNumber() follows ISO 8601, like the calendar's week column: the first days of January
    // may belong to week 52 or 53.
    make<QLabel>(this, QStringLiteral("lblSemaine"), 8, 204, 284, 16)
        ->setText(QStringLiteral("Nous sommes en semaine %1").arg(today.weekNumber()));
    make<QLabel>(this, QStringLiteral("lblJourAnnee"), 8, 222, 284, 16)
        ->setText(QStringLiteral("Jour %1 de cette année %2").arg(today.dayOfYear()).arg(today.year()));
    m_lieuDate = make<QLabel>(this, QStringLiteral("lblLieuDate"), 8, 240, 284, 16);
    m_lieuDate->setText(QStringLiteral("A ") + m_place + QStringLiteral(", le ") + dateText(today, 1));
    auto *ok = make<QPushButton>(this, QStringLiteral("btnValider"), 8, 264, 120, 26);
    ok->setText(QStringLiteral("Valider date"));
    auto *today_ = make<QPushButton>(this, QStringLiteral("btnAujourdhui"), 134, 264, 110, 26);
    today_->setText(QStringLiteral("Aujourd'hui"));
    connect(today_, &QPushButton::clicked, this, guarded([this] { backToToday(); }));
    auto *help = make<QPushButton>(this, QStringLiteral("BtnAideCalendrier"), 262, 264, 30, 26);
    help->setText(QStringLiteral("?"));
    connect(m_calendar, &QCalendarWidget::clicked, this, guarded([this] { CalendrierClick(); }));
    connect(ok, &QPushButton::clicked, this, guarded([this] { btnValiderClick(); }));
    connect(help, &QPushButton::clicked, this, guarded([this] { BtnAideCalendrierClick(); }));
    // The calendar itself is needed for the arrow keys, its inner widgets for the right click;
    // eventFilter serves both.
    m_calendar->installEventFilter(this);
    // A right click lands on the calendar's inner views.
    for (QWidget *inner : m_calendar->findChildren<QWidget *>())
        inner->installEventFilter(this);
}

// A selection made by code does not emit clicked, so CalendrierClick is called directly; without
// it the stored text would stay on the earlier day.
void TMiniCalendrier::backToToday()
{
    m_calendar->setSelectedDate(Clock::now().date());
    m_calendar->showSelectedDate();
    CalendrierClick();
}

// For 5 March 2024, style 2 gives "5 03 2024", 3 gives "5-03-2024" and 4 gives "5/03/2024". Any
// other value falls to the long French form, "5 mars 2024", whatever the system language.
QString TMiniCalendrier::dateText(const QDate &date, int style)
{
    switch (style) {
    case 2:
        return date.toString(QStringLiteral("d MM yyyy"));
    case 3:
        return date.toString(QStringLiteral("d-MM-yyyy"));
    case 4:
        return date.toString(QStringLiteral("d/MM/yyyy"));
    default:
        return QLocale(QLocale::French, QLocale::France).toString(date, QStringLiteral("d MMMM yyyy"));
    }
}

// Until a day has been picked m_picked is empty, and the calendar's selection, today at first, is
// formatted on the spot.
QString TMiniCalendrier::pickedText() const
{
    return m_picked.isEmpty() ? dateText(m_calendar->selectedDate(), m_style) : m_picked;
}

void TMiniCalendrier::CalendrierClick()
{
    m_picked = dateText(m_calendar->selectedDate(), m_style);
    m_lieuDate->setText(QStringLiteral("A ") + m_place + QStringLiteral(", le ") + m_picked);
    SoundCues::JoueSon000();
}

void TMiniCalendrier::btnValiderClick()
{
    SoundCues::JoueSon000();
    accept();
}

void TMiniCalendrier::BtnAideCalendrierClick()
{
    Prompter::instance()->information(
        QStringLiteral("Quillane"),
        QStringLiteral("   PRINCIPE DE FONCTIONNEMENT\r\n\r\n-  Le bouton de droite avance d'une semaine.\r\n-  Le "
                       "bouton de gauche recule d'une semaine.\r\n-  Un clic sur le nom du mois présente la liste des "
                       "mois de l'année.\r\n-  Un clic sur le numéro de l'année permet de choisir une autre "
                       "année.\r\n-  Un clic droite dans le mini-calendrier permet de revenir au jour\r\n    "
                       "courant.\r\n\r\n-  Un clic sur \"Aujourd'hui\" (ré)inscrit le jour courant."));
}

bool TMiniCalendrier::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        HandlerGuard::run([this] { backToToday(); });
        // The press is swallowed so that the view does not also select the day under the pointer.
        return true;
    }
    // The selection moves on the key press, so at the release selectedDate() is already the new
    // day. The test on watched matters because the filter also sits on the inner widgets, where
    // the same release could be handled a second time.
    if (event->type() == QEvent::KeyRelease && watched == m_calendar) {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Up || k == Qt::Key_Down)
            HandlerGuard::run([this] { CalendrierClick(); });
    }
    return QDialog::eventFilter(watched, event);
}
