/*
 * Selects a line edit's whole text when the focus enters it, except by a click or on return from a
 * popup, a menu bar or another window. The filter notes at each focus-out whether the edit merely
 * lent its focus, and the next focus-in uses and clears that note.
 */
#include "platform/EntrySelection.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace {

class EntrySelectionFilter : public QObject
{
public:
    explicit EntrySelectionFilter(QLineEdit *edit) : QObject(edit), m_edit(edit) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_edit)
            return false;
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Switching to another window and back makes entered false, so the user's selection
            // survives.
            m_heldWhenLeft = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
        } else if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // A focus given while the window was inactive arrives with the window's activation.
            const bool entered = reason == Qt::ActiveWindowFocusReason
                                     ? !m_heldWhenLeft
                                     : reason != Qt::MouseFocusReason && reason != Qt::PopupFocusReason &&
                                           reason != Qt::MenuBarFocusReason;
            m_heldWhenLeft = false;
            if (entered)
                m_edit->selectAll();
        }
        return false;
    }

private:
    QLineEdit *m_edit;
    bool m_heldWhenLeft = false;
};

} // namespace

void EntrySelection::install(QLineEdit *edit)
{
    // The edit is the filter's parent and deletes it.
    edit->installEventFilter(new EntrySelectionFilter(edit));
}
