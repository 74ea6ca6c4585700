/*
 * Builds one settings row for each layout field of each bank format, carrying the millimetre
 * values between the ini file and the edits of the layout tabs. layoutSettingsRows walks the
 * formats in settings order, addFormat gives each field its place in the load and save sequences,
 * and layoutRow makes the row with its load and save functions. Those functions run later, so they
 * capture the key, control name and texts by value and keep no reference to the format.
 */
#include "areas/formats/LayoutSettingsRows.h"

#include "areas/formats/FormatLayoutTabs.h"
#include "core/formats/BankFormatTable.h"
#include "core/formats/FactoryLayout.h"
#include "core/formats/FormatLayout.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "platform/StoredText.h"

#include <QWidget>

namespace {

// An optional minus, then ASCII digits only: no blank, no plus sign, none of the other scripts' digits.
bool isWholeNumber(QStringView text)
{
    qsizetype i = text.startsWith(u'-') ? 1 : 0;
    // An empty text and a lone minus both end here, since no digit follows.
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    return true;
}

// A stored layout value must be a whole number of millimetres that the readers can convert (within
// the integer range): anything else loads as the factory value, with one notice for the whole load.
SettingsRow layoutRow(const BankFormat &f, LayoutFieldNumber n, int loadOrder, int saveOrder)
{
    const FormatLayout layout(f);
    SettingsRow r;
    r.loadOrder = loadOrder;
    r.saveOrder = saveOrder;
    r.section = FormatLayout::section();
    r.key = layout.settingsKey(n);
    r.control = layout.editName(n);
    r.carrier = Carrier::Custom;
    r.def = layout.loadDefault(n);
    const QString key = r.key, control = r.control, def = r.def;
    const QString factory = FactoryLayout::text(f.BankFormatIndex, n);
    r.load = [key, control, def, factory](const SettingsTargets &w, IniFile &ini) {
        QString value = ini.ReadString(FormatLayout::section(), key, def);
        bool inRange = false;
        value.toInt(&inRange);
        // An empty value goes to the edit as it is. Both tests are needed: "+5" converts but fails
        // the form, "99999999999" has the form but overflows the integer.
        if (!value.isEmpty() && !(isWholeNumber(value) && inRange)) {
            // The flag sits on the window, shared by the rows: the first refused key is named,
            // later ones take their factory value silently.
            if (!w.window.property("layoutValueRefused").toBool()) {
                w.window.setProperty("layoutValueRefused", true);
                Prompter::instance()->warning(
                    QString(), QStringLiteral("Le réglage [BANQUES] %1 = \"%2\" n'est pas un nombre entier de "
                                              "millimètres.\r\n\r\nLa valeur d'origine %3 est reprise pour ce "
                                              "réglage et pour tout autre réglage de disposition illisible.")
                                   .arg(key, value, factory));
            }
            value = factory;
        }
        w.layoutTabs.setEditText(control, value);
    };
    r.save = [key, control, factory](const SettingsTargets &w, IniFile &ini) {
        ini.WriteInteger(FormatLayout::section(), key,
                         StoredText::numberOf(w.layoutTabs.editText(control), factory.toInt()));
    };
    return r;
}

void addFormat(std::vector<SettingsRow> &t, const BankFormat &f, int k, bool cesu)
{
    const FormatLayout layout(f);
    const auto load = layout.numbers(FormatLayout::Order::Load);
    const auto save = layout.numbers(FormatLayout::Order::Ascending);
    for (int seq = 0; seq < int(load.size()); ++seq) {
        const LayoutFieldNumber n = load[seq];
        // The load follows its own field order while the save is ascending, so the field's place
        // is looked up again. Format k = 2 with the field at place 3 gets step 2 * 20 + 3 = 43;
        // blocks of 20 stay apart while no format has more than 20 fields.
        const int saveSeq = int(std::find(save.begin(), save.end(), n) - save.begin());
        t.push_back(
            layoutRow(f, n, cesu ? LoadOrder::cesu(seq) : LoadOrder::banques(k, seq), saveStep(1, k * 20 + saveSeq)));
    }
}

} // namespace

std::vector<SettingsRow> layoutSettingsRows()
{
    std::vector<SettingsRow> t;
    int k = 0;
    // k advances for a Cesu format too: its load order ignores k, its save steps use it.
    for (const BankFormat *f : BankFormatTable::inSettingsOrder())
        addFormat(t, *f, k++, f->Shape == LayoutShape::Cesu);
    return t;
}
