#pragma once

#include "areas/face/ThreeColumnList.h"

#include <array>

class QCheckBox;

// The endorsement profiles: profile name, holder and account number; choosing one fills the four
// lines of the back of the cheque while the back is shown.
class TListProfils : public ThreeColumnList
{
    Q_OBJECT
public:
    // The back's switch to its own font, and its four lines.
    struct Back {
        QCheckBox *fontBox;
        std::array<QLineEdit *, 4> lines;
    };

    TListProfils(WindowFrame &w, const Face &face, const Back &back);

    // The back's context-menu item: the window, modal, released after.
    static void ppmListProfEncaisClick(WindowFrame &w, const Face &face, const Back &back);
    static const Variant &variant();

protected:
    void choose(int record) override;

private:
    const Back m_back;
};
