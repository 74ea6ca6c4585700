#pragma once

#include <QStyledItemDelegate>

class QFontMetrics;

// List rows whose tabs go to fixed stops, as a Windows list box with tab stops draws them, so
// that the columns of a tab-separated line stand one under the other.
class TabStopDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // Stops every dialogUnits horizontal dialog units of the list's font.
    TabStopDelegate(int dialogUnits, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // A quarter of the font's average character width per unit, the average taken the Windows
    // way (over the 52 letters, rounded).
    static int pixels(int dialogUnits, const QFontMetrics &metrics);

private:
    int m_units;
};
