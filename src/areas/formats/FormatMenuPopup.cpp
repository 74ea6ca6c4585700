/*
 * Draws a menu's actions as a two-column popup and triggers the one picked. popupAt runs the
 * opening callback, then lays the visible items out into m_entries; painting, hit tests and key
 * moves all work from those rectangles until the next opening. Mouse and keyboard share m_active
 * as the highlighted item. The entries hold plain pointers to the menu's actions, so an action
 * must not be destroyed while the popup can still use it.
 */
#include "areas/formats/FormatMenuPopup.h"

#include "core/formats/BankFormatTable.h"
#include "platform/ColorPanel.h"
#include "platform/HandlerGuard.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace {
constexpr int kMargin = 2;
constexpr int kSeparatorHeight = 7;

bool isFormatItem(const QAction *a)
{
    return BankFormatTable::byMenuItem(a->objectName()) != nullptr;
}

QString shownCaption(const QAction *a)
{
    return QString(a->text()).remove(QLatin1Char('&'));
}
} // namespace

FormatMenuPopup::FormatMenuPopup(QMenu *items, QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint), m_items(items)
{
    setObjectName(items->objectName() + QStringLiteral("Popup"));
    setMouseTracking(true);
    // Closing only hides the popup, so the same object can be opened again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFont(items->font());
}

bool FormatMenuPopup::selectable(const QAction *a) const
{
    return a && !a->isSeparator() && a->isEnabled() && a->isVisible();
}

// The first pass picks the visible items and finds each column's width, the second stacks the
// rectangles, since a width is known only after its last item. With a widest caption of 100 pixels
// the first column is 124 wide and the second starts at x = 126.
void FormatMenuPopup::layoutItems()
{
    m_entries.clear();
    const QFontMetrics fm(font());
    const int itemHeight = fm.height() + 6;
    const QString secondStart = BankFormatTable::at(BankFormatTable::SecondMenuColumnStart).MenuItem;
    int column = 0;
    QList<int> widths{0, 0};
    for (QAction *a : m_items->actions()) {
        if (!a->isVisible())
            continue;
        // The break hangs on this one item: if it is hidden, all items stay in the first column.
        if (a->objectName() == secondStart)
            column = 1;
        m_entries.append({a, QRect(), column});
        if (!a->isSeparator())
            widths[column] = std::max(widths[column], fm.horizontalAdvance(shownCaption(a)) + 24);
    }
    int x = kMargin;
    int height = 0;
    for (int c = 0; c < 2; ++c) {
        int y = kMargin;
        for (Entry &e : m_entries) {
            if (e.column != c)
                continue;
            const int h = e.action->isSeparator() ? kSeparatorHeight : itemHeight;
            e.rect = QRect(x, y, widths[c], h);
            y += h;
        }
        height = std::max(height, y + kMargin);
        x += widths[c];
    }
    resize(x + kMargin, height);
}

void FormatMenuPopup::popupAt(const QPoint &global)
{
    // Runs before the layout, so that any change it makes to the items' visibility or captions is
    // still measured.
    if (m_onPopup)
        m_onPopup();
    layoutItems();
    m_active = nullptr;
    QPoint p = global;
    if (QScreen *s = QGuiApplication::screenAt(global)) {
        const QRect g = s->availableGeometry();
        // Uses the size just set by layoutItems. On a screen from 0 to 1919, a popup 300 wide
        // asked for at 1800 moves to 1620. The left and top limits are applied last, so a popup
        // larger than the screen keeps its top-left corner in view.
        p.setX(std::max(g.left(), std::min(p.x(), g.right() + 1 - width())));
        p.setY(std::max(g.top(), std::min(p.y(), g.bottom() + 1 - height())));
    }
    move(p);
    show();
    setFocus();
}

QRect FormatMenuPopup::itemRect(const QAction *action) const
{
    for (const Entry &e : m_entries)
        if (e.action == action)
            return e.rect;
    return {};
}

QAction *FormatMenuPopup::actionAt(const QPoint &pos) const
{
    for (const Entry &e : m_entries)
        if (e.rect.contains(pos))
            return e.action;
    return nullptr;
}

void FormatMenuPopup::setActive(QAction *action)
{
    if (m_active == action)
        return;
    m_active = action;
    update();
}

void FormatMenuPopup::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Window));
    p.setPen(pal.color(QPalette::Mid));
    // An outline one pixel wide reaches one pixel past its rectangle on the right and bottom,
    // hence the -1.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    for (const Entry &e : m_entries) {
        QAction *a = e.action;
        if (a->isSeparator()) {
            const int y = e.rect.center().y();
            p.setPen(pal.color(QPalette::Mid));
            p.drawLine(e.rect.left() + 2, y, e.rect.right() - 2, y);
            continue;
        }
        const bool selected = a == m_active;
        QColor brush = pal.color(QPalette::Window);
        QColor text = pal.color(a->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
        if (isFormatItem(a)) {
            if (selected) {
                brush = ColorPanel::toQColor(kSelectedBrush);
                text = ColorPanel::toQColor(kSelectedFont);
            }
            // Tested after the highlight, so the current format keeps its own colours even under
            // the mouse.
            if (a->isChecked()) {
                brush = ColorPanel::toQColor(kCurrentBrush);
                text = ColorPanel::toQColor(kCurrentFont);
            }
        } else if (selected) {
            brush = pal.color(QPalette::Highlight);
            text = pal.color(QPalette::HighlightedText);
        }
        p.fillRect(e.rect, brush);
        p.save();
        p.setClipRect(e.rect);
        p.setPen(text);
        const QRect r = e.rect;
        p.drawText(QRect(r.left() + 4, r.top() + 2, r.width() - 4, r.height() - 2), Qt::AlignLeft | Qt::AlignTop,
                   shownCaption(a));
        p.restore();
    }
}

void FormatMenuPopup::mouseMoveEvent(QMouseEvent *event)
{
    QAction *a = actionAt(event->position().toPoint());
    // Over a separator, a disabled item or the border the highlight goes away.
    setActive(selectable(a) ? a : nullptr);
}

void FormatMenuPopup::leaveEvent(QEvent *)
{
    setActive(nullptr);
}

void FormatMenuPopup::mouseReleaseEvent(QMouseEvent *event)
{
    // An open popup also receives releases outside itself; these close it, whatever the button,
    // and trigger nothing.
    if (!rect().contains(event->position().toPoint())) {
        close();
        return;
    }
    QAction *a = actionAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && selectable(a))
        triggerItem(a);
}

void FormatMenuPopup::triggerItem(QAction *action)
{
    // Closed first, so that a window opened by the action does not meet a popup still holding the
    // mouse and keyboard.
    close();
    HandlerGuard::run([action] { action->trigger(); });
}

void FormatMenuPopup::moveActive(int rowStep, int columnStep)
{
    QList<const Entry *> items;
    for (const Entry &e : m_entries)
        if (selectable(e.action))
            items.append(&e);
    if (items.isEmpty())
        return;
    int current = -1;
    for (int i = 0; i < items.size(); ++i)
        if (items[i]->action == m_active)
            current = i;
    // With nothing highlighted, any arrow key starts at the first selectable item.
    if (current < 0) {
        setActive(items.front()->action);
        return;
    }
    if (rowStep) {
        // Adding the size keeps the sum from going negative: among 5 items, Up from 0 gives (0 - 1
        // + 5) % 5 = 4. The list runs in menu order, so Down passes from the end of the first
        // column to the top of the second.
        setActive(items[(current + rowStep + items.size()) % items.size()]->action);
        return;
    }
    // The item of the other column nearest in height.
    const Entry *from = items[current];
    // Left from the first column gives -1 and Right from the second gives 2; no entry matches, so
    // the highlight stays.
    const int column = from->column + columnStep;
    const Entry *best = nullptr;
    for (const Entry *e : items)
        if (e->column == column &&
            (!best || std::abs(e->rect.top() - from->rect.top()) < std::abs(best->rect.top() - from->rect.top())))
            best = e;
    if (best)
        setActive(best->action);
}

void FormatMenuPopup::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Down:
        moveActive(1, 0);
        break;
    case Qt::Key_Up:
        moveActive(-1, 0);
        break;
    case Qt::Key_Right:
        moveActive(0, 1);
        break;
    case Qt::Key_Left:
        moveActive(0, -1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // selectable() also turns down a null m_active, so these keys do nothing until an item is
        // highlighted.
        if (selectable(m_active))
            triggerItem(m_active);
        break;
    case Qt::Key_Escape:
        close();
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}
