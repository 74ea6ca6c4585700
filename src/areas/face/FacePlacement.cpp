/*
 * Moves the face's fields, with their captions, rules and buttons, to the positions given by the
 * checked bank format. The stub preview is placed first, even when no format is checked. Layout
 * numbers are looked up in pairs, converted from millimetres to screen units, and handed to a
 * callback that moves a whole group around its main field.
 */
#include "areas/face/FacePlacement.h"

#include "values/BankFormat.h"
#include "values/ScreenMillimetres.h"

#include <QWidget>

#include <functional>

void FacePlacement::SeeScreenLines() const
{
    m_face.placeStub();

    const Face &face = m_face;
    const BankFormat *f = face.checkedFormat();
    if (!f)
        return;
    auto at = [&](int n) { return face.layoutValue(*f, n); };
    auto widget = [&face](const char *name) { return face.control(name); };
    // Both values must exist, or the group stays where it is. addY is added in millimetres before
    // the conversion, whereas the offsets inside the callbacks are screen units.
    auto pair = [&](int nx, int ny, int addY, const std::function<void(int, int)> &f2) {
        const auto x = at(nx);
        if (!x)
            return;
        const auto y = at(ny);
        if (!y)
            return;
        f2(MillimetresToScreenX(*x), MillimetresToScreenY(*y + addY));
    };
    pair(1, 7, 0, [&](int x, int y) { widget("Label8")->move(x, y); });
    pair(2, 8, 0, [&](int x, int y) { widget("Label9")->move(x, y); });
    // Only a three-line format places Label10; otherwise it keeps its position.
    if (f->Shape == LayoutShape::ThreeLine)
        pair(30, 31, 0, [&](int x, int y) { widget("Label10")->move(x, y); });
    pair(3, 9, 0, [&](int x, int y) {
        widget("EditBeneficiaire")->move(x, y);
        widget("LabelBenef")->move(x - 15, y + 2);
        widget("LigneBeneficiaire")->move(x - 15, y + 20);
        widget("GommeBeneficiaire")->move(x + 437, y + 3);
    });
    pair(4, 10, 0, [&](int x, int y) {
        const int top = y - 7;
        widget("RbPanel3")->move(x, top);
        widget("btnConvertir")->move(x, top);
        widget("btnRelaisConvertir")->move(x, top - 41);
    });
    pair(5, 11, 3, [&](int x, int y) {
        widget("EditLieu")->move(x, y);
        widget("LabelA")->move(x - 15, y + 2);
        widget("LigneA")->move(x - 1, y + 11);
    });
    pair(6, 12, 3, [&](int x, int y) {
        widget("EditDate")->move(x, y);
        widget("LabelLE")->move(x - 18, y + 2);
        widget("LigneLE")->move(x - 1, y + 11);
    });
}
