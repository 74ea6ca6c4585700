/*
 * Raises a field's maximum length just enough for a long stored text, keeps the former limit in a
 * dynamic property, and restores it from a textChanged handler.
 */
#include "platform/StoredText.h"

#include <QLineEdit>
#include <QVariant>

#include <memory>

namespace {
const char *const kOwnLimit = "quillaneTypingLimit";
} // namespace

void StoredText::set(QLineEdit *edit, const QString &text)
{
    if (text.size() > edit->maxLength()) {
        // A second long text must not record the raised length as the limit, nor connect twice.
        if (!edit->property(kOwnLimit).isValid()) {
            edit->setProperty(kOwnLimit, edit->maxLength());
            auto restore = std::make_shared<QMetaObject::Connection>();
            *restore = QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, restore](const QString &now) {
                const int limit = edit->property(kOwnLimit).toInt();
                if (now.size() > limit)
                    return;
                edit->setMaxLength(limit);
                edit->setProperty(kOwnLimit, QVariant());
                QObject::disconnect(*restore);
            });
        }
        // Must precede setText, which would cut the text. With a limit of 10, a text of 14 raises
        // it to 14 until 10 or fewer remain.
        edit->setMaxLength(int(text.size()));
    }
    edit->setText(text);
}

int StoredText::numberOf(const QString &text, int def)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : def;
}
