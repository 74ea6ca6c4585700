/*
 * Builds the table that ties printing's keys in the settings file to the controls that show them.
 * Most rows are plain data: load position, section, key, control name, carrier, default text and
 * save step. Where the value is not simply a control's content, a row carries its own load or save
 * function, or a step to run after its load. Those functions reach the controls and the printing
 * area through the targets handed to them when they run, so building the table touches no control.
 * The vector is not sorted by load position: the signature rows at 43 to 45 come after row 70.
 */
#include "areas/printing/PrintingSettingsRows.h"
#include "platform/QuillaneError.h"

#include "areas/printing/PrintingArea.h"
#include "areas/printing/SignatureSettings.h"
#include "core/printing/PrintPosition.h"
#include "platform/IniFile.h"

#include <QAction>

namespace {

const QString kPrint = QStringLiteral("PRINT");

} // namespace

std::vector<SettingsRow> printingSettingsRows()
{
    using namespace LoadOrder;
    std::vector<SettingsRow> t;
    // In the laser and low A4 pairs the X key belongs to the edit ending in L and the Y key to the
    // one ending in H. The key names are what existing settings files hold, so renaming one would
    // lose the user's stored offset.
    t.push_back(settingsRow(row(7), "PRINT", "LaserXmm", "EditLaserL", Carrier::Number, "64", saveStep(4, 0)));
    t.push_back(settingsRow(row(8), "PRINT", "LaserYmm", "EditLaserH", Carrier::Number, "121", saveStep(4, 1)));
    t.push_back(settingsRow(row(9), "PRINT", "A4BasXmm", "EditA4BasL", Carrier::Number, "35", saveStep(4, 2)));
    t.push_back(settingsRow(row(10), "PRINT", "A4BasYmm", "EditA4BasH", Carrier::Number, "215", saveStep(4, 3)));
    t.push_back(settingsRow(row(11), "PRINT", "VerticalXmm", "EditStdX", Carrier::Number, "129", saveStep(4, 4)));
    t.push_back(settingsRow(row(12), "PRINT", "VerticalX2mm", "EditVertical2", Carrier::Number, "64", saveStep(4, 5)));
    {
        SettingsRow r =
            settingsRow(row(13), "PRINT", "VerticalX3mm", "EditVertical3", Carrier::Number, "0", saveStep(4, 6));
        // Hangs on the last of the seven offset rows, load position 13 after 7 to 12, because it
        // compares the offset edits with their defaults. On an earlier row it would judge edits
        // that have not been loaded yet.
        r.afterLoad = [](const SettingsTargets &w, const QString &) { w.printing.disableResetButtonsAtDefaults(); };
        t.push_back(r);
    }
    {
        QStringList items; // in the order of their codes
        // byCode is dereferenced unchecked, so codes 1 to 7 must all have a position. The item of
        // code n lands at list index n - 1: code 1 at 0, code 7 at 6.
        for (int code = 1; code <= 7; ++code)
            items << PrintPosition::byCode(code)->MenuItem;
        t.push_back(choiceRow(row(16), "PRINT", "Orientation", CodeOrientation, items, saveStep(7)));
    }
    t.push_back(settingsRow(row(19), "SHOW", "JournalUnique", "cbJournalUnique", Carrier::Bool, "0", saveStep(9, 3)));
    {
        SettingsRow r = settingsRow(row(28), "SHOW", "Journal", "LedU", Carrier::Visible, "0", saveStep(13, 0));
        // Keeps the words beside the LED in step with it: "1" reads as active, whatever else is
        // stored reads as not active.
        r.afterLoad = [](const SettingsTargets &w, const QString &value) {
            w.ctl<QObject>(QStringLiteral("lblActivationU"))
                ->setProperty("text", value == QLatin1String("1") ? QStringLiteral("Journal activé")
                                                                  : QStringLiteral("Journal non activé"));
        };
        t.push_back(r);
    }
    {
        SettingsRow r = settingsRow(row(40), "PRINT", "PrinterIndexIV", "lblPrinteuseVirtuelle", Carrier::Custom, "0",
                                    saveStep(16, 1));
        r.load = [](const SettingsTargets &w, IniFile &ini) {
            w.ctl<QObject>(QStringLiteral("lblPrinteuseVirtuelle"))
                ->setProperty("text", ini.ReadString(kPrint, QStringLiteral("PrinterIndexIV"), QStringLiteral("0")));
        };
        // An empty label writes nothing, so an index already in the file survives a save made
        // while the label has no text.
        r.save = [](const SettingsTargets &w, IniFile &ini) {
            const QString text = w.ctl<QObject>(QStringLiteral("lblPrinteuseVirtuelle"))->property("text").toString();
            if (!text.isEmpty())
                ini.WriteString(kPrint, QStringLiteral("PrinterIndexIV"), text);
        };
        t.push_back(r);
    }
    t.push_back(
        settingsRow(row(61), "PRINT", "BtnHidePrint", "cbHideBtnPrint", Carrier::BoolInverted, "0", saveStep(23)));
    {
        SettingsRow r =
            settingsRow(row(63), "SHOW", "InvertJournal", "cbInversEcritures", Carrier::Bool, "0", saveStep(24, 1));
        r.onlyWhenPresent = true;
        t.push_back(r);
    }
    {
        // One row serves a whole section, so key and control stay empty and the functions below
        // walk the print positions, using each PictoKey as the key.
        SettingsRow r = settingsRow(row(70), "PICTOPOSPRINT", "", "", Carrier::Custom, "", saveStep(27));
        // A position without a stored key is skipped and keeps the picture it has.
        r.load = [](const SettingsTargets &w, IniFile &ini) {
            for (const PrintPosition &p : PrintPosition::all())
                if (ini.ValueExists(QStringLiteral("PICTOPOSPRINT"), p.PictoKey))
                    w.printing.setTurnedState(p.PictoKey,
                                              ini.ReadString(QStringLiteral("PICTOPOSPRINT"), p.PictoKey, QString()));
        };
        // Writes a key for every position. One that was never turned has no entry in m_turned and
        // is written with empty text, so the next load finds all the keys.
        r.save = [](const SettingsTargets &w, IniFile &ini) {
            for (const PrintPosition &p : PrintPosition::all())
                ini.WriteString(QStringLiteral("PICTOPOSPRINT"), p.PictoKey, w.printing.turnedState(p.PictoKey));
        };
        t.push_back(r);
    }
    // The signature.
    t.push_back(
        settingsRow(row(43, 0), "SIGNATURE", "SignAxeX", "EditPrintSignX", Carrier::Text, "77", saveStep(19, 0)));
    // The defaults 77, 44 and 5 of these three rows are also the values that the reset buttons in
    // SignatureSettings write; change them in both places.
    t.push_back(
        settingsRow(row(43, 1), "SIGNATURE", "SignAxeY", "EditPrintSignY", Carrier::Text, "44", saveStep(19, 1)));
    t.push_back(
        settingsRow(row(43, 2), "SIGNATURE", "SignAmpl", "EditSqualeSign", Carrier::Text, "5", saveStep(19, 2)));
    {
        // A picture that is gone or unreadable leaves the signature empty; the load goes on.
        SettingsRow r = settingsRow(row(44), "SIGNATURE", "PathSign", "", Carrier::Custom, "", -1);
        // Position 44 comes after the scale at 43 because the picture is sized by the scale edit
        // as it is loaded. The row has no save function: the path is written as soon as the user
        // picks a picture.
        r.load = [](const SettingsTargets &w, IniFile &ini) {
            if (!ini.ValueExists(QStringLiteral("SIGNATURE"), QStringLiteral("PathSign")))
                return;
            const QString path = ini.ReadString(QStringLiteral("SIGNATURE"), QStringLiteral("PathSign"), QString());
            try {
                w.printing.GetPercentSqualSign(SignatureSettings::pictureFile(path));
            } catch (const QuillaneError &) {
            }
        };
        t.push_back(r);
    }
    t.push_back(settingsRow(row(45), "SIGNATURE", "SignChecked", "CheckBoxSign", Carrier::Bool, "0", saveStep(19, 3)));

    // The letter header: its template and the five closing formulas.
    {
        SettingsRow r = settingsRow(row(67), "RTF", "Path", "edtPathRTF", Carrier::Text, "", saveStep(26, 0));
        r.onlyWhenPresent = true;
        t.push_back(r);
    }
    // Indexed by n - 1 below, so the list must keep as many entries as the loop has turns.
    static const char *const kFormulas[] = {"Veuillez agréer, Madame, Monsieur, mes meilleures salutations.",
                                            "Recevez, Madame, Monsieur, mes sincères salutations.",
                                            "Vous en souhaitant bonne réception.", "Salutations distinguées.",
                                            "Salutations cordiales."};
    for (int n = 1; n <= 5; ++n) {
        const QString key = QStringLiteral("polit_%1").arg(n);
        // Save sub-steps run from 2 for polit_1 to 6 for polit_5; sub-step 0 belongs to the header
        // path.
        SettingsRow r = settingsRow(row(69, n), "RTF", "", "", Carrier::Custom, "", saveStep(26, 1 + n));
        r.key = key;
        r.control = key;
        const QString formula = QString::fromUtf8(kFormulas[n - 1]);
        // key and formula are captured by value because the row outlives this turn of the loop.
        r.load = [key, formula](const SettingsTargets &w, IniFile &ini) {
            if (!ini.ValueExists(QStringLiteral("RTF"), key))
                return;
            const QString text = ini.ReadString(QStringLiteral("RTF"), key, QString());
            // A key that is present but empty brings back the built-in formula, so a formula the
            // user cleared returns at the next load. An absent key leaves the edit untouched.
            w.ctl<QObject>(key)->setProperty("text", text.isEmpty() ? formula : text);
        };
        r.save = [key](const SettingsTargets &w, IniFile &ini) {
            ini.WriteString(QStringLiteral("RTF"), key, w.ctl<QObject>(key)->property("text").toString());
        };
        t.push_back(r);
    }
    return t;
}
