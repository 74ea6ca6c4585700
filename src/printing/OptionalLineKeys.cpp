#include "printing/OptionalLineKeys.h"

#include "platform/SoundCues.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

void OptionalLineKeys::react(QObject *watched, QEvent *event, QLineEdit *optional, QWidget *marquee)
{
    if (watched == optional && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (!ke->text().isEmpty() && ke->text().at(0).isPrint())
            SoundCues::JoueSon007();
    } else if (watched == marquee && event->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, optional, [optional] { optional->setFocus(); });
    }
}
