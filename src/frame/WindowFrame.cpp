/*
 * Clamps a window's outer frame to the available area of the screen holding its top-left corner,
 * or else of the screen at the smallest squared distance.
 */
#include "frame/WindowFrame.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <climits>

void WindowFrame::keepOnScreen(QWidget *window)
{
    const QRect frame = window->frameGeometry();
    QScreen *screen = QGuiApplication::screenAt(frame.topLeft());
    if (!screen) {
        // The nearest screen to the corner.
        int best = INT_MAX;
        for (QScreen *s : QGuiApplication::screens()) {
            const QRect g = s->availableGeometry();
            const int dx = std::max({g.left() - frame.left(), 0, frame.left() - g.right()});
            const int dy = std::max({g.top() - frame.top(), 0, frame.top() - g.bottom()});
            if (dx * dx + dy * dy < best) {
                best = dx * dx + dy * dy;
                screen = s;
            }
        }
    }
    if (!screen)
        return;
    const QRect g = screen->availableGeometry();
    QPoint p = frame.topLeft();
    // right() is the last column inside, hence the + 1: from 0 to 1919, a frame 779 wide stops at
    // x = 1141. A frame wider than the area is aligned to its left edge.
    p.setX(std::max(g.left(), std::min(p.x(), g.right() + 1 - frame.width())));
    p.setY(std::max(g.top(), std::min(p.y(), g.bottom() + 1 - frame.height())));
    if (p != frame.topLeft())
        window->move(p);
}
