/*
 * Builds the rows that tie settings keys to controls. settingsRow() fills in plain data, while
 * choiceRow() starts from such a row and adds its own load and save functions, which reach
 * controls and stored bytes through the SettingsTargets given at each call.
 */
#include "frame/SettingsRow.h"

#include "frame/WindowFrame.h"
#include "platform/ControlIndex.h"
#include "platform/IniFile.h"

SettingsRow splashStep(int loadOrder, int value, const QString &text)
{
    SettingsRow r;
    r.loadOrder = loadOrder;
    r.carrier = Carrier::Splash;
    r.splashValue = value;
    r.key = text;
    return r;
}

SettingsRow settingsRow(int loadOrder, const char *section, const char *key, const char *control, Carrier carrier,
                        const char *def, int saveOrder)
{
    SettingsRow r;
    r.loadOrder = loadOrder;
    r.section = QString::fromLatin1(section);
    r.key = QString::fromLatin1(key);
    r.control = QString::fromLatin1(control);
    r.carrier = carrier;
    r.def = QString::fromUtf8(def);
    r.saveOrder = saveOrder;
    return r;
}

SettingsRow choiceRow(int loadOrder, const char *section, const char *key, int code, const QStringList &items,
                      int saveOrder, std::function<void(const SettingsTargets &, int)> onLoaded)
{
    SettingsRow r = settingsRow(loadOrder, section, key, "", Carrier::Custom, "0", saveOrder);
    const QString sec = r.section, k = r.key;
    // The lambdas capture by value because the row outlives this call's arguments. code indexes an
    // array of 7 without a check, so it must be 0 to 6.
    r.load = [=](const SettingsTargets &w, IniFile &ini) {
        const int value = ini.ReadInteger(sec, k, 0);
        // Only the low byte counts: a stored 258 becomes 2 and checks the second item, while 256
        // becomes 0 and checks none.
        w.choiceCodes[code] = static_cast<std::uint8_t>(value & 0xFF);
        const int n = w.choiceCodes[code];
        if (n >= 1 && n <= items.size()) {
            w.ctl<QObject>(items[n - 1])->setProperty("checked", true);
            if (onLoaded)
                onLoaded(w, n);
        }
    };
    r.save = [=](const SettingsTargets &w, IniFile &ini) {
        for (int i = 0; i < items.size(); ++i)
            if (w.ctl<QObject>(items[i])->property("checked").toBool()) {
                // The first checked item wins; numbers start at 1, which leaves 0 for no choice.
                w.choiceCodes[code] = static_cast<std::uint8_t>(i + 1);
                break;
            }
        ini.WriteInteger(sec, k, w.choiceCodes[code]);
    };
    return r;
}

QObject *SettingsTargets::control(const QString &name) const
{
    return frame.findControl(name);
}

void SettingsTargets::missingControl(const QString &name)
{
    ControlIndex::missingControl(name);
}
