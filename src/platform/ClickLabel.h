#pragma once

#include <QLabel>
#include <QMouseEvent>

#include <functional>

// A label that acts on the mouse: a link (left button released) or a picture that opens
// something on a double click.
class ClickLabel : public QLabel
{
public:
    using QLabel::QLabel;
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && onClick)
            onClick();
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        QLabel::mouseDoubleClickEvent(event);
        if (onDoubleClick)
            onDoubleClick();
    }
};
