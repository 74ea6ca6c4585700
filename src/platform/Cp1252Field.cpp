#include "platform/Cp1252Field.h"

#include "platform/Cp1252.h"
#include "platform/HandlerGuard.h"
#include "platform/TransientNotice.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QValidator>

namespace {

class Cp1252Validator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        m_refused = !Cp1252::canEncode(input);
        return m_refused ? Invalid : Acceptable;
    }

    // The last input was refused for its characters (not for the edit's length limit).
    bool refused() const { return m_refused; }

private:
    mutable bool m_refused = false;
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
        QTimer::singleShot(0, edit, guarded([] {
                               TransientNotice::showFixedPace(QString::fromUtf8(NoticeText),
                                                              QString::fromUtf8(NoticeCaption));
                           }));
    });
}
