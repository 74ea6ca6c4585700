#pragma once

#include <QStyledItemDelegate>

// The rows of the payee and amount drop-down lists: odd rows tinted (light blue for payees,
// light orange for amounts), even rows white, the selected row yellow-green with black text;
// text 7 pixels from the left and 2 from the top.
class ListRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum class Rows { Payees, Amounts };
    ListRowDelegate(Rows rows, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    Rows m_rows;
};
