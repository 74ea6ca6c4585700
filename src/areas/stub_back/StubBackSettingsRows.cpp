/*
 * Lists the settings this area loads and saves: whether the stub is shown, its five sentences and
 * the back's font switch. The first adds a step after loading, the second replaces both loading
 * and saving with its own functions, and the third needs only its carrier.
 */
#include "areas/stub_back/StubBackSettingsRows.h"

#include "areas/stub_back/StubBackArea.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QLineEdit>

namespace {

// k runs from 1 to 5. The callers use the result unchecked, so the layout must be built before
// these rows run.
QLineEdit *sentence(const SettingsTargets &w, int k)
{
    return w.ctl<QLineEdit>(QStringLiteral("edtLibelle%1Souche").arg(k));
}

} // namespace

std::vector<SettingsRow> stubBackSettingsRows()
{
    using LoadOrder::row;
    std::vector<SettingsRow> t;

    SettingsRow shown =
        settingsRow(row(65), "SOUCHESUP", "SoucheHaute", "RbPanelSoucheHaute", Carrier::Visible, "0", saveStep(25, 0));
    // Only the exact text "1" turns the stub on. The menu item is checked in that case and
    // otherwise left as it is, while placeForStub runs either way.
    shown.afterLoad = [](const SettingsTargets &w, const QString &value) {
        const bool on = value == QLatin1String("1");
        if (on)
            w.ctl<QAction>(QStringLiteral("ItemSoucheHaute"))->setChecked(true);
        w.stubBack.placeForStub(on);
    };
    t.push_back(shown);

    // The built-in sentences stay unless the file has Libel1; then all five come from the file.
    SettingsRow libels = settingsRow(row(66), "SOUCHESUP", "Libel1", "", Carrier::Custom, "", saveStep(25, 1));
    libels.load = [](const SettingsTargets &w, IniFile &ini) {
        // Libel1 alone decides for all five sentences.
        if (!ini.ValueExists(QStringLiteral("SOUCHESUP"), QStringLiteral("Libel1")))
            return;
        for (int k = 1; k <= 5; ++k)
            sentence(w, k)->setText(
                ini.ReadString(QStringLiteral("SOUCHESUP"), QStringLiteral("Libel%1").arg(k), QString()));
    };
    libels.save = [](const SettingsTargets &w, IniFile &ini) {
        // Writes all five together, Libel1 included, since that key is what makes the next load
        // read them back.
        for (int k = 1; k <= 5; ++k)
            ini.WriteString(QStringLiteral("SOUCHESUP"), QStringLiteral("Libel%1").arg(k), sentence(w, k)->text());
    };
    t.push_back(libels);
    t.push_back(settingsRow(LoadOrder::row(51), "SHOW", "FontDosCustom", "cbDosFontCustom", Carrier::Bool, "0",
                            saveStep(20, 3)));
    return t;
}
