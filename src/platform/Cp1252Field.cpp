#include "platform/Cp1252Field.h"

#include "platform/Cp1252.h"
#include "platform/HandlerGuard.h"
#include "platform/TransientNotice.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QValidator>

#include <algorithm>

namespace {

class Cp1252Validator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override
    {
        // A text copied from a spreadsheet cell or a line of a document ends with its line end: that
        // one is dropped, as what was meant is the text before it.
        qsizetype end = pos;
        if (end > 0 && end <= input.size() && input.at(end - 1) == u'\n')
            --end;
        if (end > 0 && end <= input.size() && input.at(end - 1) == u'\r')
            --end;
        if (end != pos) {
            input.remove(end, pos - end);
            pos = int(end);
        }
        // A line break or a tab (a paste) would break the one-line records the text is stored in.
        m_controlRefused = std::any_of(input.begin(), input.end(), [](QChar c) { return c < u' ' || c == u'\x7F'; });
        m_refused = m_controlRefused || !Cp1252::canEncode(input);
        return m_refused ? Invalid : Acceptable;
    }

    // The last input was refused for its characters (not for the edit's length limit).
    bool refused() const { return m_refused; }
    bool controlRefused() const { return m_controlRefused; }

private:
    mutable bool m_refused = false;
    mutable bool m_controlRefused = false;
};

} // namespace

void Cp1252Field::install(QLineEdit *edit)
{
    auto *validator = new Cp1252Validator(edit);
    edit->setValidator(validator);
    QObject::connect(edit, &QLineEdit::inputRejected, edit, [edit, validator] {
        if (!validator->refused())
            return;
        QApplication::beep();
        // Told once the key or paste is over, so the notice's wait does not run inside it.
        const char *text = validator->controlRefused() ? ControlNoticeText : NoticeText;
        QTimer::singleShot(0, edit, guarded([text] {
                               TransientNotice::showFixedPace(QString::fromUtf8(text),
                                                              QString::fromUtf8(NoticeCaption));
                           }));
    });
}
