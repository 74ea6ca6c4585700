#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

#include <functional>

class QAction;
class QMenu;

// The format menu as it is drawn: the visible items of ppmChoixBanque in two columns, the second
// starting at the format of index SecondMenuColumnStart, since a plain menu cannot break into
// columns. The menu keeps the items; this popup shows and triggers them. The 26 format items are
// drawn with the format colours: the current format light on purple, a highlighted one navy on
// yellow-green, no check glyph, the caption without "&".
class FormatMenuPopup : public QWidget
{
    Q_OBJECT
public:
    explicit FormatMenuPopup(QMenu *items, QWidget *parent = nullptr);

    // Runs before every opening (the menu's OnPopup).
    void setOnPopup(std::function<void()> onPopup) { m_onPopup = std::move(onPopup); }
    // Opens with its top-left corner at the global position, kept on the screen.
    void popupAt(const QPoint &global);

    // Where an item stands in the popup; empty when it is not shown.
    QRect itemRect(const QAction *action) const;
    QAction *actionAt(const QPoint &pos) const;

    // Windows colours ($BBGGRR) of the drawing.
    static constexpr int kSelectedBrush = 0x00FFDF;
    static constexpr int kSelectedFont = 0x800000;
    static constexpr int kCurrentFont = 0xEDE4EF;
    static constexpr int kCurrentBrush = 0xC0367A;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct Entry {
        QAction *action;
        QRect rect;
        int column;
    };
    void layoutItems();
    void setActive(QAction *action);
    void moveActive(int rowStep, int columnStep);
    void triggerItem(QAction *action);
    bool selectable(const QAction *action) const;

    QMenu *m_items;
    QList<Entry> m_entries;
    QAction *m_active = nullptr;
    std::function<void()> m_onPopup;
};
