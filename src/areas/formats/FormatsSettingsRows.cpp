#include "areas/formats/FormatsSettingsRows.h"
#include "platform/ProgramFolder.h"

#include "areas/formats/BankShortcuts.h"
#include "areas/formats/FormatsArea.h"
#include "core/cheque/NumberStore.h"
#include "core/formats/AccountNumberKeys.h"
#include "core/formats/BankFormatTable.h"
#include "core/printing/JournalFile.h"
#include "core/stub_back/AccountSlot.h"
#include "frame/MainShell.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QLabel>
#include <QIcon>
#include <QPixmap>
#include <QToolButton>

std::vector<SettingsRow> formatsSettingsRows()
{
    std::vector<SettingsRow> t;
    // [NOMS BANQUES]: the display names are the captions of the format items.
    for (const BankFormat &f : BankFormatTable::rows()) {
        SettingsRow r;
        r.loadOrder = LoadOrder::name(f.BankFormatIndex);
        r.section = QStringLiteral("NOMS BANQUES");
        r.key = f.NomsKey;
        r.control = f.MenuItem;
        r.carrier = Carrier::Text;
        r.def = f.DefaultName;
        r.saveOrder = saveStep(2, f.BankFormatIndex);
        // A name that would show nothing or could not name the format's journal files gives the
        // default name back, so that no caption is empty and two formats never share a journal.
        r.afterLoad = [item = f.MenuItem, def = f.DefaultName](const SettingsTargets &w, const QString &value) {
            if (QString(value).remove(QLatin1Char('&')).trimmed().isEmpty() || !JournalFile::isSafeDisplayName(value))
                w.ctl<QAction>(item)->setText(def);
        };
        t.push_back(r);
    }
    {
        // The chosen format: 1 for none, BankFormatIndex + 2 otherwise. A value that names no
        // format leaves none chosen; with no item checked at all the save writes the byte it read.
        SettingsRow r =
            settingsRow(LoadOrder::row(15), "CHOIX BANQUE", "Banque", "", Carrier::Custom, "0", saveStep(6));
        r.load = [](const SettingsTargets &w, IniFile &ini) {
            auto *none = w.ctl<QAction>(QStringLiteral("BqDefaut"));
            none->setChecked(true);
            const int value = ini.ReadInteger(QStringLiteral("CHOIX BANQUE"), QStringLiteral("Banque"), 0);
            w.choiceCodes[CodeBanque] = static_cast<std::uint8_t>(value & 0xFF);
            if (const auto index = BankFormatTable::formatFromChoiceValue(value)) {
                QAction *item = w.formats.formatItem(*index);
                item->setChecked(true);
                if (item->isChecked())
                    none->setChecked(false);
            }
        };
        r.save = [](const SettingsTargets &w, IniFile &ini) {
            if (w.ctl<QAction>(QStringLiteral("BqDefaut"))->isChecked())
                w.choiceCodes[CodeBanque] = BankFormatTable::NoFormatChoice;
            else if (const auto index = w.formats.checkedFormat())
                w.choiceCodes[CodeBanque] = static_cast<std::uint8_t>(BankFormatTable::choiceValue(index));
            ini.WriteInteger(QStringLiteral("CHOIX BANQUE"), QStringLiteral("Banque"), w.choiceCodes[CodeBanque]);
        };
        t.push_back(r);
    }
    {
        // The numbers of the current account as each print and the account dialog stored them,
        // over the panel texts of the last close: a crash after a print must not bring back a
        // cheque number already used. The cheque number is the store's, as a restore checks it.
        SettingsRow r = settingsRow(LoadOrder::row(32, 10), "CHOIX BANQUE", "", "", Carrier::Custom, "", -1);
        r.load = [](const SettingsTargets &w, IniFile &ini) {
            const auto slot = AccountSlot::fromSelection(w.formats.checkedFormat(), w.formats.checkedAccount());
            if (!slot)
                return;
            const QString section = AccountNumberKeys::section();
            const QString cpt = AccountNumberKeys::accountNumberKey(slot->format(), slot->account());
            if (ini.ValueExists(section, cpt))
                w.ctl<QLabel>(QStringLiteral("RbPanelNumeroCpt"))->setText(ini.ReadString(section, cpt, QString()));
            w.ctl<QLabel>(QStringLiteral("RbPanelNumeroChq"))
                ->setText(NumberStore(ini).next(AccountNumberKeys::numberAccount(slot->format(), slot->account())));
        };
        t.push_back(r);
    }
    {
        // Each shortcut that has a picture shows its button (and the separator before the ten).
        SettingsRow r = settingsRow(LoadOrder::row(42), "RACTOOLBAR", "", "", Carrier::Custom, "", -1);
        r.load = [](const SettingsTargets &w, IniFile &ini) {
            for (int n = 1; n <= 10; ++n) {
                const QString key = QStringLiteral("RacBqBMP%1").arg(n);
                if (!ini.ValueExists(QStringLiteral("RACTOOLBAR"), key))
                    continue;
                BankShortcuts::AfficheBMP({w.shell.shortcutsSeparator(), w.formats.shortcutButtons()}, n,
                                          ini.ReadString(QStringLiteral("RACTOOLBAR"), key, QString()));
            }
        };
        t.push_back(r);
    }
    return t;
}
