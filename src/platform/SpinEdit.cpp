/*
 * A line edit that paints two arrows in its right margin and handles the mouse over them itself.
 * Arrow clicks, a held arrow, the Up and Down keys and the wheel all end in stepBy(), which clamps
 * to the range and rewrites the text. The text is the only store of the number, and value() parses
 * it on demand. m_edited tells focusOutEvent that the user changed the text, while m_pressed and
 * m_repeat carry a held arrow from one mouse event to the next.
 */
#include "platform/SpinEdit.h"

#include "platform/DigitsValidator.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace {
// In pixels, used both for the text margin and for the arrow rectangles, so that text never runs
// under the arrows.
constexpr int kArrowWidth = 11;
// As a button held down repeats.
constexpr int kRepeatDelay = 300;
constexpr int kRepeatInterval = 100;

} // namespace

// Made with its text: setting it afterwards costs a whole change of text per edit.
SpinEdit::SpinEdit(QWidget *parent) : QLineEdit(initialText(), parent)
{
    updateValidator();
    setTextMargins(0, 0, kArrowWidth, 0);
    // The cursor follows the pointer over the arrows.
    setMouseTracking(true);
    m_repeat.setSingleShot(false);
    connect(&m_repeat, &QTimer::timeout, this, [this] {
        // The first tick comes after kRepeatDelay and switches to the shorter interval. Held for
        // 650 ms, an arrow steps at 300, 400, 500 and 600 ms, then once more on release.
        m_repeat.setInterval(kRepeatInterval);
        if (m_pressed != Arrow::None)
            stepBy(m_pressed == Arrow::Up ? 1 : -1);
    });
    // textEdited is emitted for the user's changes and not for setText, so a value set by the
    // program leaves m_edited false.
    connect(this, &QLineEdit::textEdited, this, [this] { m_edited = true; });
}

// The text is left alone even when it falls outside the new range. minValue must not exceed
// maxValue, as std::clamp requires.
void SpinEdit::setRange(int minValue, int maxValue)
{
    m_min = minValue;
    m_max = maxValue;
    updateValidator();
}

void SpinEdit::setMaxDigits(int digits)
{
    m_maxDigits = digits;
    updateValidator();
}

void SpinEdit::updateValidator()
{
    auto *current = dynamic_cast<const DigitsValidator *>(validator());
    if (current && current->fits(m_min < 0, m_maxDigits))
        return;
    // QLineEdit does not delete a validator it is given, so without this the replaced ones would
    // pile up as children of the edit.
    delete validator();
    setValidator(new DigitsValidator(m_min < 0, m_maxDigits, this));
}

bool SpinEdit::hasValue() const
{
    bool ok = false;
    text().toInt(&ok);
    return ok;
}

int SpinEdit::value() const
{
    bool ok = false;
    const int v = text().toInt(&ok);
    // An empty text or a lone "-" counts as the minimum, so with the range 0 to 100 a step up from
    // an empty edit gives 1.
    return ok ? v : m_min;
}

void SpinEdit::stepBy(int steps)
{
    // Tested here for all callers, including a repeat tick that comes after the edit was made
    // read-only.
    if (isReadOnly() || !isEnabled())
        return;
    // A stored 150 with a maximum of 100 becomes 100 whichever way the step goes, since both 151
    // and 149 are clamped.
    const int v = std::clamp(value() + steps, m_min, m_max);
    setText(QString::number(v));
}

void SpinEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        // Set by hand, because the setText in stepBy does not emit textEdited.
        m_edited = true;
        stepBy(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SpinEdit::wheelEvent(QWheelEvent *event)
{
    // Without the focus the wheel is left to the base class, so scrolling past an edit does not
    // change its number.
    if (hasFocus()) {
        stepBy(event->angleDelta().y() > 0 ? 1 : -1);
        event->accept();
        return;
    }
    QLineEdit::wheelEvent(event);
}

void SpinEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (!m_edited)
        return;
    m_edited = false;
    // An empty text stays empty, and a number within the range keeps its form, such as "007". Only
    // one outside is rewritten: 150 becomes 100 when that is the maximum.
    if (hasValue()) {
        const int v = text().toInt();
        if (v < m_min || v > m_max)
            setText(QString::number(std::clamp(v, m_min, m_max)));
    }
}

QRect SpinEdit::arrowRect(Arrow arrow) const
{
    // With a height of 21, h is 10: Up covers rows 1 to 9 and Down rows 10 to 19, leaving the
    // border rows 0 and 20 free.
    const int h = height() / 2;
    const int left = width() - kArrowWidth - 1;
    return arrow == Arrow::Up ? QRect(left, 1, kArrowWidth, h - 1) : QRect(left, h, kArrowWidth, height() - h - 1);
}

SpinEdit::Arrow SpinEdit::arrowAt(const QPoint &pos) const
{
    if (arrowRect(Arrow::Up).contains(pos))
        return Arrow::Up;
    if (arrowRect(Arrow::Down).contains(pos))
        return Arrow::Down;
    return Arrow::None;
}

void SpinEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    // The two arrows are drawn as flat tool buttons would draw them, sunk while held.
    QPainter painter(this);
    for (Arrow arrow : {Arrow::Up, Arrow::Down}) {
        QStyleOptionToolButton option;
        option.initFrom(this);
        option.rect = arrowRect(arrow);
        // initFrom copies the state of the whole edit; without this both arrows would look focused
        // or hovered whenever the edit is.
        option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        option.arrowType = arrow == Arrow::Up ? Qt::UpArrow : Qt::DownArrow;
        option.features = QStyleOptionToolButton::Arrow;
        option.toolButtonStyle = Qt::ToolButtonIconOnly;
        option.subControls = QStyle::SC_ToolButton;
        option.state |= QStyle::State_AutoRaise;
        if (m_pressed == arrow) {
            option.state |= QStyle::State_Sunken | QStyle::State_On;
            option.activeSubControls = QStyle::SC_ToolButton;
        } else {
            option.state |= QStyle::State_Raised;
        }
        style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, this);
    }
}

void SpinEdit::mousePressEvent(QMouseEvent *event)
{
    const Arrow arrow = event->button() == Qt::LeftButton ? arrowAt(event->position().toPoint()) : Arrow::None;
    if (arrow == Arrow::None) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    event->accept();
    // No step yet: a short click makes its single step on release, a longer hold makes its first
    // when the timer fires.
    m_pressed = arrow;
    update(arrowRect(arrow));
    m_repeat.start(kRepeatDelay);
}

void SpinEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Qt sends a double click in place of the second press, so without this every second click of
    // a fast series would be lost.
    if (event->button() == Qt::LeftButton && arrowAt(event->position().toPoint()) != Arrow::None) {
        mousePressEvent(event);
        return;
    }
    QLineEdit::mouseDoubleClickEvent(event);
}

void SpinEdit::mouseMoveEvent(QMouseEvent *event)
{
    const Arrow over = arrowAt(event->position().toPoint());
    if (m_pressed == Arrow::None) {
        setCursor(over != Arrow::None || isReadOnly() ? Qt::ArrowCursor : Qt::IBeamCursor);
        // Mouse tracking also delivers moves with no button down; the base class needs just the
        // drags, to select text.
        if (event->buttons() != Qt::NoButton)
            QLineEdit::mouseMoveEvent(event);
        return;
    }
    // Held and dragged off its arrow, it stops repeating, as a button does, and starts again
    // after the first delay when the pointer comes back.
    if (over == m_pressed) {
        if (!m_repeat.isActive())
            m_repeat.start(kRepeatDelay);
    } else {
        m_repeat.stop();
    }
    event->accept();
}

void SpinEdit::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed == Arrow::None || event->button() != Qt::LeftButton) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    // Kept because m_pressed is cleared before the repaint and the last step, which both need to
    // know the arrow.
    const Arrow released = m_pressed;
    m_repeat.stop();
    m_pressed = Arrow::None;
    update(arrowRect(released));
    // Like a button's click: one step on release over the arrow, after those it made while held.
    if (arrowAt(event->position().toPoint()) == released)
        stepBy(released == Arrow::Up ? 1 : -1);
    event->accept();
}

void SpinEdit::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    // A disabled widget receives no mouse release, so the held arrow is let go here; otherwise it
    // would stay sunk with its timer running.
    if (event->type() == QEvent::EnabledChange && !isEnabled() && m_pressed != Arrow::None) {
        m_repeat.stop();
        m_pressed = Arrow::None;
    }
}
