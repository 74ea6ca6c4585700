#include "platform/SpinEdit.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace {
constexpr int kArrowWidth = 11;
}

SpinEdit::SpinEdit(QWidget *parent) : QLineEdit(parent)
{
    updateValidator();
    setText(QStringLiteral("0"));
    setTextMargins(0, 0, kArrowWidth, 0);
    m_up = new QToolButton(this);
    m_down = new QToolButton(this);
    for (QToolButton *b : {m_up, m_down}) {
        b->setArrowType(b == m_up ? Qt::UpArrow : Qt::DownArrow);
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::ArrowCursor);
        b->setAutoRaise(true);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
    connect(this, &QLineEdit::textEdited, this, [this] { m_edited = true; });
    placeArrows();
}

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
    const QString digits = m_maxDigits > 0 ? QStringLiteral("\\d{0,%1}").arg(m_maxDigits) : QStringLiteral("\\d*");
    const QString pattern = (m_min < 0 ? QStringLiteral("-?") : QString()) + digits;
    delete validator();
    setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), this));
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
    return ok ? v : m_min;
}

void SpinEdit::stepBy(int steps)
{
    if (isReadOnly() || !isEnabled())
        return;
    const int v = std::clamp(value() + steps, m_min, m_max);
    setText(QString::number(v));
}

void SpinEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        m_edited = true;
        stepBy(event->key() == Qt::Key_Up ? 1 : -1);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void SpinEdit::wheelEvent(QWheelEvent *event)
{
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
    if (hasValue()) {
        const int v = text().toInt();
        if (v < m_min || v > m_max)
            setText(QString::number(std::clamp(v, m_min, m_max)));
    }
}

void SpinEdit::resizeEvent(QResizeEvent *event)
{
    QLineEdit::resizeEvent(event);
    placeArrows();
}

void SpinEdit::placeArrows()
{
    const int h = height() / 2;
    m_up->setGeometry(width() - kArrowWidth - 1, 1, kArrowWidth, h - 1);
    m_down->setGeometry(width() - kArrowWidth - 1, h, kArrowWidth, height() - h - 1);
}
