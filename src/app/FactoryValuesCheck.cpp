/*
 * Compares what the controls hold now with the default values and disables a group's reset button
 * when the whole group matches; one difference leaves the button as it was. Bank formats are
 * compared through FactoryLayout, the named controls of the window through check(), and the cheque
 * face deals with its own buttons. Since nothing here enables a button, doing so after an edit is
 * left to other code.
 */
#include "app/FactoryValuesCheck.h"

#include "areas/face/FaceArea.h"
#include "areas/formats/FormatLayoutTabs.h"
#include "core/formats/BankFormatTable.h"
#include "core/formats/FactoryLayout.h"
#include "core/formats/FormatLayout.h"
#include "frame/WindowFrame.h"
#include "platform/StoredText.h"

#include <QVariant>
#include <QWidget>

#include <functional>
#include <vector>

namespace {

// Text wants the same characters; Number compares the integer read from the control with the
// default's.
enum class Compare { Text, Number };

struct Default {
    const char *control;
    const char *value;
};

// One block: when every control holds its default, the button is disabled. A block whose
// controls are not on the window is left alone.
void check(const WindowFrame &w, const char *button, Compare how, std::initializer_list<Default> defaults)
{
    QObject *b = w.findControl(QString::fromLatin1(button));
    if (!b)
        return;
    for (const Default &d : defaults) {
        QObject *c = w.findControl(QString::fromLatin1(d.control));
        if (!c)
            return;
        // Read as a Qt property, so one loop serves any class of control that has a "text"; a
        // control without one gives an empty string.
        const QString text = c->property("text").toString();
        const QString def = QString::fromUtf8(d.value);
        // With EditStdX at 129 the loop goes on and BtnDefautStd is disabled; at 130 it returns
        // here and the button is not touched.
        if (how == Compare::Text ? text != def : StoredText::numberOf(text, 0) != def.toInt())
            return;
    }
    b->setProperty("enabled", false);
}

} // namespace

void FactoryValuesCheck(const WindowFrame &w, FormatLayoutTabs &layoutTabs, FaceArea &face)
{
    // The formats in the order of their tabs.
    for (const BankFormat *f : BankFormatTable::inTabOrder()) {
        const FormatLayout layout(*f);
        // The lambda turns each field number into the name of its edit and fetches that edit's
        // text, so the comparison is with what the tabs show.
        const bool atFactory = FactoryLayout::matches(
            f->BankFormatIndex, [&](LayoutFieldNumber n) { return layoutTabs.editText(layout.editName(n)); });
        if (atFactory)
            layoutTabs.setResetEnabled(*f, false);
    }
    check(w, "BtnDefautStd", Compare::Number, {{"EditStdX", "129"}});
    check(w, "BtnDefautLaser", Compare::Number, {{"EditLaserH", "121"}, {"EditLaserL", "64"}});
    check(w, "BtnA4Bas", Compare::Number, {{"EditA4BasL", "35"}, {"EditA4BasH", "215"}});
    check(w, "BtnVerti2", Compare::Number, {{"EditVertical2", "64"}});
    check(w, "BtnVerti3", Compare::Number, {{"EditVertical3", "0"}});
    face.disableResetsAtFactoryValues();
}

void FactoryValuesCheckSoucheSup(const WindowFrame &w)
{
    // The three lines share 3 as their H default, while V goes up by 5: 3, 8, 13. All six must
    // match, so one moved line keeps this button as it is without affecting the next one.
    check(w, "btnRAZ_3LignesSouche", Compare::Number,
          {{"seLine1HSouche", "3"},
           {"seLine1VSouche", "3"},
           {"seLine2HSouche", "3"},
           {"seLine2VSouche", "8"},
           {"seLine3HSouche", "3"},
           {"seLine3VSouche", "13"}});
    check(w, "btnRAZ_DateBenSomSouche", Compare::Number,
          {{"seDateHSouche", "140"},
           {"seDateVSouche", "3"},
           {"seBenHSouche", "70"},
           {"seBenVSouche", "8"},
           {"seSomHSouche", "70"},
           {"seSomVSouche", "3"}});
}
