#pragma once

#include "face/ThreeColumnList.h"

// The recurring payments: title, payee label and amount; choosing one fills the cheque face.
class TListRecur : public ThreeColumnList
{
    Q_OBJECT
public:
    explicit TListRecur(TMainFormQL &w);

    // The face's context-menu item: the window, modal, released after.
    static void ListPaieRecurClick(TMainFormQL &w);
    static const Variant &variant();

protected:
    void choose(int record) override;
};
