#include "platform/SpinEdit.h"

#include <QKeyEvent>
#include <QValidator>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace {
constexpr int kArrowWidth = 11;

// Digits only, at most maxDigits of them (0: no limit), after a leading "-" when allowed. Every
// start of an acceptable text is acceptable, so a text is either acceptable or invalid.
class DigitsValidator : public QValidator
{
public:
    DigitsValidator(bool minus, int maxDigits, QObject *parent) : QValidator(parent), m_minus(minus), m_max(maxDigits)
    {
    }
    bool fits(bool minus, int maxDigits) const { return minus == m_minus && maxDigits == m_max; }

    State validate(QString &input, int &) const override
    {
        qsizetype i = m_minus && input.startsWith(QLatin1Char('-')) ? 1 : 0;
        const qsizetype digits = input.size() - i;
        if (m_max > 0 && digits > m_max)
            return Invalid;
        for (; i < input.size(); ++i)
            if (input[i] < QLatin1Char('0') || input[i] > QLatin1Char('9'))
                return Invalid;
        return Acceptable;
    }

private:
    bool m_minus;
    int m_max;
};
} // namespace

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
    auto *current = dynamic_cast<const DigitsValidator *>(validator());
    if (current && current->fits(m_min < 0, m_maxDigits))
        return;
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
