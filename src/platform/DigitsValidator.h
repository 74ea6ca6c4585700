#pragma once

#include <QValidator>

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
