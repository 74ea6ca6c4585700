/*
 * Shows a topmost message window for a number of rounds, with events processed along the way, and
 * removes it when the function returns. Both paths play the cue, build the window in createDialog,
 * fix its size, show it centred and then loop over the pauses. showWithOk adds a button that acts
 * on the caller's NoticePace, whose TimerCMDialog sets the length of each pause. The caller is
 * held up until the last round ends.
 */
#include "platform/TransientNotice.h"

#include <QDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <memory>

#include "platform/Clock.h"

const char *const TransientNotice::kObjectName = "TransientNotice";

namespace {
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

// Run by the unique_ptr on every way out of the show functions, exceptions included, so a notice
// cannot stay on the screen.
struct HideAndDelete {
    void operator()(QDialog *d) const
    {
        d->hide();
        delete d;
    }
};
using NoticeDialog = std::unique_ptr<QDialog, HideAndDelete>;

QStyle::StandardPixmap iconOf(TransientNotice::Type type)
{
    switch (type) {
    case TransientNotice::Type::Warning:
        return QStyle::SP_MessageBoxWarning;
    case TransientNotice::Type::Error:
        return QStyle::SP_MessageBoxCritical;
    case TransientNotice::Type::Information:
        return QStyle::SP_MessageBoxInformation;
    case TransientNotice::Type::Confirmation:
        return QStyle::SP_MessageBoxQuestion;
    // createDialog makes no icon for Custom, so the value returned below is not used there.
    case TransientNotice::Type::Custom:
        break;
    }
    return QStyle::SP_CustomBase;
}

// The message dialog: icon (none for Custom) and text, tool-window border, topmost, no border
// icons; its width follows the text unless given.
NoticeDialog createDialog(const QString &text, const QString &caption, TransientNotice::Type type)
{
    // Without a parent the unique_ptr is the sole owner; the layout and labels are children and go
    // with the dialog.
    NoticeDialog dialog(
        new QDialog(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint));
    dialog->setObjectName(QString::fromLatin1(TransientNotice::kObjectName));
    dialog->setWindowTitle(caption);
    auto *row = new QHBoxLayout(dialog.get());
    row->setAlignment(Qt::AlignTop);
    if (type != TransientNotice::Type::Custom) {
        auto *icon = new QLabel(dialog.get());
        icon->setObjectName(QStringLiteral("Image"));
        const int size = dialog->style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
        icon->setPixmap(dialog->style()->standardIcon(iconOf(type)).pixmap(size, size));
        row->addWidget(icon, 0, Qt::AlignTop);
    }
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    auto *message = new QLabel(shown, dialog.get());
    message->setObjectName(QStringLiteral("Message"));
    // Otherwise QLabel would guess the format and could read a text containing tags as rich text.
    message->setTextFormat(Qt::PlainText);
    row->addWidget(message, 1, Qt::AlignTop);
    return dialog;
}

void centreOnScreen(QDialog *dialog)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame includes the title bar, and move() places the frame too, so the whole window is
    // centred and not just its contents.
    QRect frame = dialog->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    dialog->move(frame.topLeft());
}

// Topmost through its window flags; centred once shown, when its frame is known.
void showOnTop(QDialog *dialog)
{
    dialog->show();
    centreOnScreen(dialog);
    Clock::processEvents();
}
} // namespace

void TransientNotice::showFixedPace(const QString &text, const QString &caption)
{
    Timed n;
    n.text = text;
    n.caption = caption;
    showTimed(n);
}

void TransientNotice::showTimed(const Timed &notice)
{
    if (notice.cue)
        notice.cue();
    NoticeDialog dialog = createDialog(notice.text, notice.caption, notice.type);
    // A width of 0 or less follows the text, whereas the height is used as given. The size is
    // fixed before the window is shown, since centring depends on it.
    dialog->setFixedSize(notice.width > 0 ? notice.width : dialog->sizeHint().width(), notice.height);
    showOnTop(dialog.get());
    // The notice stays for about rounds times pauseMs: 10 rounds of 200 ms make 2 seconds. With no
    // rounds it goes as soon as it has been shown.
    for (int round = 0; round < notice.rounds; ++round) {
        Clock::sleepProcessing(notice.pauseMs);
        Clock::processEvents();
    }
}

void TransientNotice::showWithOk(NoticePace &pace, const WithOk &notice)
{
    if (notice.cue)
        notice.cue();
    NoticeDialog dialog = createDialog(notice.text, notice.caption, notice.type);
    // The button is not part of the layout, so the size hint leaves it out and its height is added
    // here.
    dialog->setFixedSize(notice.width > 0 ? notice.width : dialog->sizeHint().width(),
                         notice.height > 0 ? notice.height : dialog->sizeHint().height() + kButtonHeight);
    auto *ok = new QPushButton(QStringLiteral("OK"), dialog.get());
    ok->setObjectName(QStringLiteral("OK"));
    // Centred by hand: a width of 275 puts the left edge at (275 - 75) / 2 = 100.
    ok->setGeometry((dialog->width() - kButtonWidth) / 2, kOkButtonTop, kButtonWidth, kButtonHeight);
    // Capturing pace by reference holds because the dialog, and the connection with it, is gone
    // before this function returns.
    QObject::connect(ok, &QPushButton::clicked, dialog.get(), [&pace] { pace.RAZ_TimerCMDialog(); });
    // Set again for each notice, so the value left by the previous one does not carry over.
    pace.TimerCMDialog = kOkPauseMs;
    showOnTop(dialog.get());
    for (int round = 0; round < kOkRounds; ++round) {
        // Read afresh in each round, so a value changed by a click applies from the next pause.
        // The click does not leave the loop itself.
        Clock::sleepProcessing(pace.TimerCMDialog);
        Clock::processEvents();
    }
}
