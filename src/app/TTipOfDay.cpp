/*
 * Shows a tip drawn at random, with its number, and remembers whether the user wants the dialog at
 * the next start. The tips sit in a hidden text box, one per text block, so counting blocks counts
 * tips and a block number finds one. pick() replaces the shown text, and Justifier() has to follow
 * it because new text loses the alignment. The check box is written to the settings file by
 * FormDestroy(), not when the user closes the dialog.
 */
#include "app/TTipOfDay.h"

#include "app/TipTexts.h"
#include "core/program/SettingsFile.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/WindowsFonts.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStyle>
#include <QTextBlock>
#include <QTextEdit>

using Controls::make;

TTipOfDay::TTipOfDay(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TipOfDay"));
    setWindowTitle(QStringLiteral("Astuce du jour"));
    // A hidden widget gets its resize event only when it is shown, so resizeEvent() finds m_tip
    // already made.
    resize(422, 270);

    auto *frame = make<QFrame>(this, QStringLiteral("Shape1"), 16, 12, 390, 208);
    frame->setFrameShape(QFrame::Box);
    QPalette grey = frame->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    frame->setPalette(grey);
    auto *picture = make<QLabel>(this, QStringLiteral("imgTip"), 20, 16, 60, 200);
    picture->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    picture->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // A label paints no background of its own otherwise, and the strip's colour would not show.
    picture->setAutoFillBackground(true);
    QPalette strip = picture->palette();
    strip.setColor(QPalette::Window, QColor(0xFF, 0xF4, 0xC8));
    picture->setPalette(strip);

    auto *know = make<QLabel>(this, QStringLiteral("lblSavezVous"), 86, 20, 300, 20);
    know->setText(QStringLiteral("Savez-vous que..."));
    QFont bold = know->font();
    bold.setBold(true);
    bold.setPixelSize(14);
    know->setFont(bold);
    m_number = make<QLabel>(this, QStringLiteral("lblNumberAstuce"), 86, 46, 310, 16);

    m_tip = make<QTextEdit>(this, QStringLiteral("reTips"), 86, 72, 315, 133);
    m_tip->setReadOnly(true);
    m_tip->setFrameShape(QFrame::NoFrame);
    QFont tipFont = WindowsFonts::font(QStringLiteral("MS Sans Serif"), 10, false);
    // Replaces the size given above: the text is 15 pixels high.
    tipFont.setPixelSize(15);
    m_tip->setFont(tipFont);
    m_tip->setTextColor(Qt::black);

    auto *next = make<QPushButton>(this, QStringLiteral("bntNext"), 246, 234, 75, 25);
    next->setText(QStringLiteral("Suivant"));
    auto *close = make<QPushButton>(this, QStringLiteral("btnClose"), 331, 234, 75, 25);
    close->setText(QStringLiteral("Fermer"));
    m_again = make<QCheckBox>(this, QStringLiteral("cbRevoirLancement"), 16, 238, 220, 17);
    m_again->setText(QStringLiteral("Revoir au prochain lancement"));
    connect(next, &QPushButton::clicked, this, guarded([this] { bntNextClick(); }));
    connect(close, &QPushButton::clicked, this, guarded([this] { btnCloseClick(); }));

    // The list of tips, outside the visible area.
    m_strings = make<QPlainTextEdit>(this, QStringLiteral("mmTipStrings"), 440, 10, 100, 100);
    // The line feed separates the blocks, so a tip must not contain one or it would count as two.
    m_strings->setPlainText(TipTexts::all().join(QLatin1Char('\n')));
    m_strings->hide();

    HandlerGuard::run([this] { FormCreate(); });
}

int TTipOfDay::count() const
{
    // At least 1, as even an empty document has one block; the random draw in pick() therefore
    // never gets an empty range.
    return m_strings->document()->blockCount();
}

void TTipOfDay::pick()
{
    // From 0 to count() - 1. With 40 tips the last index is 39, shown as "40 sur 40". The same tip
    // may come up twice running.
    m_index = static_cast<int>(QRandomGenerator::global()->bounded(count()));
    m_tip->setPlainText(m_strings->document()->findBlockByNumber(m_index).text());
    m_number->setText(QStringLiteral("Astuce numéro %1 sur %2 :").arg(m_index + 1).arg(count()));
}

void TTipOfDay::FormCreate()
{
    setFixedWidth(422);
    setFixedHeight(270);
    pick();
    Justifier(m_tip);
    // The box starts ticked; the stored setting is not read here.
    m_again->setChecked(true);
}

void TTipOfDay::bntNextClick()
{
    pick();
    Justifier(m_tip);
}

void TTipOfDay::btnCloseClick()
{
    // Hidden only, so the check box can still be read by FormDestroy().
    hide();
}

// Justifies the whole text; merging changes the alignment and keeps the other block properties.
void TTipOfDay::Justifier(QTextEdit *edit)
{
    QTextCursor c(edit->document());
    c.select(QTextCursor::Document);
    QTextBlockFormat f;
    f.setAlignment(Qt::AlignJustify);
    c.mergeBlockFormat(f);
    // Drops the selection before the cursor is handed to the widget, which would otherwise show
    // the whole tip as selected.
    c.movePosition(QTextCursor::Start);
    edit->setTextCursor(c);
    edit->setLineWrapMode(QTextEdit::WidgetWidth);
}

void TTipOfDay::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    Justifier(m_tip);
}

void TTipOfDay::FormDestroy()
{
    IniFile(SettingsFile::path())
        .WriteString(QStringLiteral("SHOW"), QStringLiteral("TipOfDay_Show"),
                     m_again->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}
