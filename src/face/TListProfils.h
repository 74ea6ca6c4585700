#pragma once

#include "face/ThreeColumnList.h"

// The endorsement profiles: profile name, holder and account number; choosing one fills the four
// lines of the back of the cheque while the back is shown.
class TListProfils : public ThreeColumnList
{
    Q_OBJECT
public:
    explicit TListProfils(TMainFormQL &w);

    // The back's context-menu item: the window, modal, released after.
    static void ppmListProfEncaisClick(TMainFormQL &w);
    static const Variant &variant();

protected:
    void choose(int record) override;
};
