#include "platform/Cp1252Field.h"

#include "platform/Cp1252.h"
#include "platform/HandlerGuard.h"
#include "platform/TransientNotice.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTimer>
#include <QValidator>

#include <algorithm>

namespace {

bool isLineBreakOrTab(QChar c)
{
    return c == u'\r' || c == u'\n' || c == u'\t';
}

bool isControl(QChar c)
{
    return c < u' ' || c == u'\x7F';
}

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
        // A line break or a tab (a paste) would break the one-line records the text is stored in;
        // the other control characters (a NUL) would cut or garble them.
        m_lineBreakRefused = std::any_of(input.begin(), input.end(), isLineBreakOrTab);
        m_controlRefused = m_lineBreakRefused || std::any_of(input.begin(), input.end(), isControl);
        m_refused = m_controlRefused || !Cp1252::canEncode(input);
        return m_refused ? Invalid : Acceptable;
    }

    // The last input was refused for its characters (not for the edit's length limit).
    bool refused() const { return m_refused; }
    const char *noticeText() const
    {
        return m_lineBreakRefused ? Cp1252Field::ControlNoticeText
               : m_controlRefused ? Cp1252Field::OtherControlNoticeText
                                  : Cp1252Field::NoticeText;
    }

private:
    mutable bool m_refused = false;
    mutable bool m_controlRefused = false;
    mutable bool m_lineBreakRefused = false;
};

// Watches the roads a paste takes into the edit (the paste keys, the context menu's item, the
// middle click of the desktop's selection, a drop) and compares what came in with what was pasted.
class CutPasteWatch : public QObject
{
public:
    explicit CutPasteWatch(QLineEdit *edit) : QObject(edit), m_edit(edit) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_edit || m_edit->isReadOnly())
            return false;
        QString pasted;
        // The middle click drops the selection before it inserts.
        bool replacesSelection = true;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (!static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste))
                return false;
            pasted = QGuiApplication::clipboard()->text();
            break;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() != Qt::MiddleButton ||
                !QGuiApplication::clipboard()->supportsSelection())
                return false;
            pasted = QGuiApplication::clipboard()->text(QClipboard::Selection);
            replacesSelection = false;
            break;
        case QEvent::Drop:
            if (static_cast<QDropEvent *>(event)->source() == m_edit)
                return false;
            pasted = static_cast<QDropEvent *>(event)->mimeData()->text();
            break;
        case QEvent::ContextMenu:
            showMenu(static_cast<QContextMenuEvent *>(event)->globalPos());
            return true;
        default:
            return false;
        }
        // The edit handles the event itself, here, so that what it took is known once it is done.
        watch(pasted, replacesSelection, [&] { m_edit->event(event); });
        return true;
    }

private:
    // The edit's own menu, its paste item watched like the keys.
    void showMenu(const QPoint &at)
    {
        QMenu *menu = m_edit->createStandardContextMenu();
        if (!menu)
            return;
        // The item is known by the shortcut its caption ends with, whatever the language.
        const QString pasteKey =
            QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction *a : menu->actions()) {
            if (!a->text().endsWith(pasteKey))
                continue;
            QObject::disconnect(a, &QAction::triggered, m_edit, nullptr);
            QObject::connect(a, &QAction::triggered, m_edit, guarded([this] {
                                 watch(QGuiApplication::clipboard()->text(), true, [this] { m_edit->paste(); });
                             }));
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(at);
    }

    template <typename F> void watch(QString pasted, bool replacesSelection, F paste)
    {
        // The line end a copied cell or line brings is dropped by the field, not cut.
        if (pasted.endsWith(u'\n'))
            pasted.chop(1);
        if (pasted.endsWith(u'\r'))
            pasted.chop(1);
        const qsizetype kept = m_edit->text().size() - (replacesSelection ? m_edit->selectedText().size() : 0);
        paste();
        const auto *validator = dynamic_cast<const Cp1252Validator *>(m_edit->validator());
        if (validator && validator->refused())
            return;
        const qsizetype taken = m_edit->text().size() - kept;
        if (taken >= pasted.size())
            return;
        QApplication::beep();
        const QString text =
            taken > 0 ? QStringLiteral("\r\nLe texte collé compte %1 caractères et ce champ n'en tient que %2 : il "
                                       "a été coupé à ses %3 premiers caractères.")
                            .arg(pasted.size())
                            .arg(m_edit->maxLength())
                            .arg(taken)
                      : QStringLiteral("\r\nCe champ tient déjà ses %1 caractères : le texte collé, de %2 "
                                       "caractères, n'a pas été repris.")
                            .arg(m_edit->maxLength())
                            .arg(pasted.size());
        QTimer::singleShot(0, m_edit, guarded([text] {
                               TransientNotice::showFixedPace(text, QString::fromUtf8(Cp1252Field::CutNoticeCaption));
                           }));
    }

    QLineEdit *m_edit;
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
        const char *text = validator->noticeText();
        QTimer::singleShot(0, edit, guarded([text] {
                               TransientNotice::showFixedPace(QString::fromUtf8(text),
                                                              QString::fromUtf8(NoticeCaption));
                           }));
    });
}

void Cp1252Field::tellCutPastes(QLineEdit *edit)
{
    edit->installEventFilter(new CutPasteWatch(edit));
}
