/*
 * Builds the table that ties each stored key of the face to its control, with a default, a load
 * position and a save position. Plain rows leave the transfer to their carrier; others add an
 * afterLoad step for side effects, or bring their own load and save functions. The load positions
 * matter more than the order of the pushes, because some rows use what earlier ones loaded: the
 * font is applied after its name and sizes, and the slanted label is placed after its size,
 * colour, place and angle.
 */
#include "areas/face/FaceSettingsRows.h"

#include "areas/face/ChequeLists.h"
#include "areas/face/FaceArea.h"
#include "areas/face/SlantedLabel.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/StoredText.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QPalette>
#include <QWidget>

namespace {

const QString Show = QStringLiteral("SHOW");

QLineEdit *edit(const SettingsTargets &w, const char *name)
{
    return w.ctl<QLineEdit>(QString::fromLatin1(name));
}

// Goes through the Qt property so that check boxes and radio buttons are read alike; an object
// without a "checked" property reads as false.
bool isChecked(const SettingsTargets &w, const char *name)
{
    return w.ctl<QObject>(QString::fromLatin1(name))->property("checked").toBool();
}

// A priority text with its switch: the switch is stored true only with a text to apply.
SettingsRow priorityRow(int loadOrder, const char *boolKey, const char *textKey, const char *box, const char *field,
                        int saveOrder, std::function<void(const SettingsTargets &, const QString &)> apply)
{
    SettingsRow r = settingsRow(loadOrder, "SHOW", boolKey, "", Carrier::Custom, "", saveOrder);
    // The keys are copied into strings, but box and field are captured below as bare pointers, so
    // callers must pass literals or text that outlives the row.
    const QString b = QString::fromLatin1(boolKey), t = QString::fromLatin1(textKey);
    r.load = [=](const SettingsTargets &w, IniFile &ini) {
        const bool on = ini.ReadBool(Show, b, false);
        const QString text = ini.ReadString(Show, t, QString());
        if (on) {
            w.ctl<QObject>(QString::fromLatin1(box))->setProperty("checked", true);
            // With the switch on, apply has the whole job, including writing the text into its own
            // field; it is called even for an empty text.
            apply(w, text);
        } else {
            StoredText::set(edit(w, field), text);
        }
    };
    r.save = [=](const SettingsTargets &w, IniFile &ini) {
        const QString text = edit(w, field)->text();
        // A ticked switch over an empty field is stored as false, so the next load finds no switch
        // without a text.
        ini.WriteBool(Show, b, isChecked(w, box) && !text.isEmpty());
        ini.WriteString(Show, t, text);
    };
    return r;
}

} // namespace

// Only describes the rows. No control is touched while the table is built: the lambdas receive the
// targets when they are run.
std::vector<SettingsRow> faceSettingsRows()
{
    using namespace LoadOrder;
    std::vector<SettingsRow> t;
    // Load and save positions are independent: this row loads at 1 and saves at step 3, part 0.
    // Convertir takes the wording of the amount from the edits filled by these first five rows.
    t.push_back(settingsRow(row(1), "SHOW", "UMonaie", "EditMonaieSingul", Carrier::Text, "euro", saveStep(3, 0)));
    t.push_back(settingsRow(row(2), "SHOW", "UMonaieS", "EditMonaiePluriel", Carrier::Text, "euros", saveStep(3, 1)));
    t.push_back(
        settingsRow(row(3), "SHOW", "U100Monaie", "Edit100MonaieSingul", Carrier::Text, "centime", saveStep(3, 2)));
    t.push_back(
        settingsRow(row(4), "SHOW", "U100MonaieS", "Edit100MonaiePluriel", Carrier::Text, "centimes", saveStep(3, 3)));
    t.push_back(settingsRow(row(5), "SHOW", "Preposition", "EditDoro", Carrier::Text, "d'", saveStep(3, 4)));
    t.push_back(settingsRow(row(6), "SHOW", "Devise", "btnConvertir", Carrier::Text, "€", saveStep(3, 5)));
    t.push_back(
        settingsRow(row(14), "SAISIE LIEU", "Lieu", "EditLieu", Carrier::Text, "Villeneuve la Vieille", saveStep(5)));
    {
        // The key is bound to cbNoDecimal without inversion, whatever its name suggests: the value
        // "1" goes with an amount that starts as a plain "0".
        SettingsRow r = settingsRow(row(21), "PRINT", "YesDecimal", "cbNoDecimal", Carrier::Bool, "0", saveStep(9, 4));
        r.afterLoad = [](const SettingsTargets &w, const QString &v) {
            if (v == QLatin1String("1")) {
                // Both edits are set together because Convertir reads the amount from EditTransit
                // while the user sees EditSaisieSomme.
                edit(w, "EditSaisieSomme")->setText(QStringLiteral("0"));
                edit(w, "EditTransit")->setText(QStringLiteral("0"));
            }
        };
        t.push_back(r);
    }
    {
        SettingsRow r = settingsRow(row(22), "SHOW", "ThreeDecimal", "cb3decimal", Carrier::Bool, "0", saveStep(9, 1));
        r.afterLoad = [](const SettingsTargets &w, const QString &v) {
            // The starting zero shows its three decimals from the outset; any other value leaves
            // the amount alone.
            if (v == QLatin1String("1"))
                edit(w, "EditSaisieSomme")->setText(QStringLiteral("0,000"));
        };
        t.push_back(r);
    }
    t.push_back(settingsRow(row(23), "SHOW", "Septante", "RbBelgicisme", Carrier::Bool, "0", saveStep(9, 5)));
    // GetTo3Lines reads these radios to choose how the payee is filled out; with neither rbTags
    // nor rbTagsLine checked it uses identical characters.
    t.push_back(choiceRow(row(24), "PRINT", "Tags", CodeTags, {"rbTagsChars", "rbTags", "rbTagsLine"}, saveStep(10)));
    t.push_back(priorityRow(row(26), "BenefPrior", "BenefPriorText", "CheckBoxActiveBenef", "EditBenefPrioritaire",
                            saveStep(12, 0), [](const SettingsTargets &w, const QString &text) {
                                StoredText::set(edit(w, "EditBenefPrioritaire"), text);
                                // Going through setPayee keeps payeeCopy in step with the field.
                                w.face.setPayee(text);
                            }));
    t.push_back(priorityRow(row(27), "SomPrior", "SomPriorText", "CheckBoxActiveSom", "EditSomPrioritaire",
                            saveStep(12, 1), [](const SettingsTargets &w, const QString &text) {
                                // The start takes what the switch's click takes, as the amount reader reads it.
                                const std::optional<QString> taken =
                                    text.isEmpty() ? std::optional<QString>(text) : w.face.priorityAmount(text);
                                // The stored text is shown in its own field even when it was
                                // refused as an amount; only the amount fields then stay
                                // untouched.
                                StoredText::set(edit(w, "EditSomPrioritaire"), text);
                                if (!taken)
                                    return;
                                QLineEdit *amount = edit(w, "EditSaisieSomme");
                                StoredText::set(amount, *taken);
                                // The followers get what the amount field actually holds, not
                                // *taken, so a text cut by the field's length limit is the same in
                                // all of them.
                                for (const char *name : {"EditCurrency", "EditTransit", "EditNoVirgule"})
                                    StoredText::set(edit(w, name), amount->text());
                                w.ctl<QWidget>(QStringLiteral("btnRelaisConvertir"))->show();
                            }));
    {
        // The caption has two holders: the load puts it on the button and in EditEuro2, and the
        // save reads EditEuro2. The default stands both in the row and in the load function, so
        // the two must be changed together.
        SettingsRow r = settingsRow(row(33), "SHOW", "LabelBtnValid", "", Carrier::Custom, "Valider", saveStep(15, 0));
        r.load = [](const SettingsTargets &w, IniFile &ini) {
            auto *button = w.ctl<QPushButton>(QStringLiteral("btnRelaisConvertir"));
            button->setText(ini.ReadString(Show, QStringLiteral("LabelBtnValid"), QStringLiteral("Valider")));
            StoredText::set(edit(w, "EditEuro2"), button->text());
        };
        r.save = [](const SettingsTargets &w, IniFile &ini) {
            ini.WriteString(Show, QStringLiteral("LabelBtnValid"), edit(w, "EditEuro2")->text());
        };
        t.push_back(r);
    }
    // Conversion hands this text to the franc conversion as it stands, with its decimal comma, and
    // throws when no line can be made from it.
    t.push_back(settingsRow(row(34), "SHOW", "ValueConvert", "EditSaisieValeurConversion", Carrier::Text, "6,55957",
                            saveStep(15, 1)));
    t.push_back(settingsRow(row(35), "SHOW", "LabelFrancConvert", "EditSaisieMonnaieConvertie", Carrier::Text, "francs",
                            saveStep(15, 2)));
    {
        SettingsRow r =
            settingsRow(row(36), "SHOW", "Convert", "CheckBoxConversion", Carrier::Bool, "0", saveStep(15, 3));
        // A ticked box means no conversion line: "1" hides the label here, just as ConvertirAddEnd
        // skips the conversion while the box is checked.
        r.afterLoad = [](const SettingsTargets &w, const QString &v) {
            w.ctl<QWidget>(QStringLiteral("lblResultConversion"))->setVisible(v != QLatin1String("1"));
        };
        t.push_back(r);
    }
    t.push_back(settingsRow(row(49), "SHOW", "Reset", "cbReset", Carrier::Bool, "0", saveStep(20, 1)));
    {
        SettingsRow r =
            settingsRow(row(50), "SHOW", "FrameBtnValidate", "cbFrameBtn", Carrier::Bool, "1", saveStep(20, 2));
        r.afterLoad = [](const SettingsTargets &w, const QString &v) {
            // Only "1" gives the button its frame; any other value makes it flat.
            w.ctl<QPushButton>(QStringLiteral("btnRelaisConvertir"))->setFlat(v != QLatin1String("1"));
        };
        t.push_back(r);
    }
    {
        SettingsRow r = settingsRow(row(56), "SHOW", "AngleTOString", "editAngleTextOut", Carrier::Text,
                                    "CHÈQUE ANNULÉ", saveStep(21, 6));
        // The last of the label's keys: the label, now sized to its text, is placed once they are all in.
        r.afterLoad = [](const SettingsTargets &w, const QString &) {
            // The on/off radio belongs to row 54, loaded before this one, so its state can be
            // relied on here. A label that is off is not placed.
            if (w.ctl<QRadioButton>(QStringLiteral("rbAngleTextOutActiver"))->isChecked())
                HandlerGuard::run([&w] { w.window.findChild<SlantedLabel *>()->ScreenAngleTextOut(); });
        };
        t.push_back(r);
    }
    {
        SettingsRow r =
            settingsRow(row(57), "SHOW", "FontDefault", "cbFontDefaut", Carrier::Bool, "1", saveStep(22, 0));
        r.onlyWhenPresent = true;
        r.afterLoad = [](const SettingsTargets &w, const QString &v) {
            // The list of fonts is of use only when the default font is turned off.
            if (v != QLatin1String("1"))
                w.ctl<QWidget>(QStringLiteral("cbFontCuston"))->show();
        };
        t.push_back(r);
    }
    {
        SettingsRow r = settingsRow(row(58), "SHOW", "FontMaj", "cbFontMaj", Carrier::Bool, "1", saveStep(22, 1));
        r.onlyWhenPresent = true;
        t.push_back(r);
    }
    {
        SettingsRow r = settingsRow(row(59), "SHOW", "FontName", "", Carrier::Custom, "MS Sans Serif", saveStep(22, 2));
        r.load = [](const SettingsTargets &w, IniFile &ini) {
            // The name is cut to 72 characters and kept apart from the list, since the row that
            // applies the font and the save below both read it from here.
            w.chosenFontName =
                ini.ReadString(Show, QStringLiteral("FontName"), QStringLiteral("MS Sans Serif")).left(72);
            auto *list = w.ctl<QFontComboBox>(QStringLiteral("cbFontCuston"));
            // findText gives -1 for a font that is not in the list, and the list then shows no
            // selection while chosenFontName keeps the stored name.
            const int at = list->findText(w.chosenFontName);
            // Keeps the list's change signals from being taken for a choice by the user while the
            // stored font is being selected.
            QSignalBlocker block(list);
            list->setCurrentIndex(at);
        };
        r.save = [](const SettingsTargets &w, IniFile &ini) {
            // Saved from chosenFontName, not from the list, so a font missing on this machine
            // survives a load followed by a save.
            ini.WriteString(Show, QStringLiteral("FontName"), w.chosenFontName);
        };
        t.push_back(r);
    }
    // Each entry gives the key, the size box and the default size; the position in the array also
    // sets the load and save parts.
    const std::tuple<const char *, const char *, const char *> sizes[] = {{"FontSizeSL", "seSizeFontCustomSTL", "9"},
                                                                          {"FontSizeB", "seSizeFontCustomB", "12"},
                                                                          {"FontSizeSC", "seSizeFontCustomSC", "14"},
                                                                          {"FontSizeLD", "seSizeFontCustomLD", "8"}};
    // The bound is written out and must follow the array's length. The last entry, i = 3, loads at
    // row(60, 3) and saves at saveStep(22, 6).
    for (int i = 0; i < 4; ++i) {
        const auto &[key, spin, def] = sizes[i];
        t.push_back(settingsRow(row(60, i), "SHOW", key, spin, Carrier::Text, def, saveStep(22, 3 + i)));
    }
    {
        // The chosen font on the face fields once the sizes are read.
        SettingsRow r;
        // Part 60 puts this after the sizes, which take parts 0 to 3 of the same row. It has no
        // key and no save function: it only acts on what was loaded.
        r.loadOrder = row(60, 60);
        r.carrier = Carrier::Custom;
        r.load = [](const SettingsTargets &w, IniFile &) {
            // With the default font ticked the fields keep the fonts they already have.
            if (isChecked(w, "cbFontDefaut"))
                return;
            auto apply = [&](const char *field, const char *spin) {
                QWidget *c = w.ctl<QWidget>(QString::fromLatin1(field));
                QFont f = c->font();
                f.setFamily(w.chosenFontName);
                // toInt gives 0 for a text that is no number; the family is then changed but the
                // field keeps its own size.
                const int size = edit(w, spin)->text().toInt();
                if (size > 0)
                    f.setPointSize(size);
                c->setFont(f);
            };
            // The three lines of words share one size, and place and date share another, so that
            // related texts do not differ.
            for (const char *l : {"Label8", "Label9", "Label10"})
                apply(l, "seSizeFontCustomSTL");
            apply("EditBeneficiaire", "seSizeFontCustomB");
            apply("EditSaisieSomme", "seSizeFontCustomSC");
            apply("EditLieu", "seSizeFontCustomLD");
            apply("EditDate", "seSizeFontCustomLD");
        };
        t.push_back(r);
    }
    // The payee and amount lists.
    t.push_back(settingsRow(row(37), "LISTBENEF", "LB", "cbbListBenef", Carrier::List, "", saveStep(17, 0)));
    {
        SettingsRow r = settingsRow(row(38), "LISTSOMMES", "LS", "cbbListSom", Carrier::List, "", saveStep(17, 1));
        // Runs once the amounts are in the list; the payee list needs no such pass because any
        // text may be a payee.
        r.afterLoad = [](const SettingsTargets &w, const QString &) {
            ChequeLists::dropStoredNonAmounts(w.face.amountListCombo());
        };
        t.push_back(r);
    }

    // The giant display: on or off (stored as "off"), its style byte and its transparency.
    {
        SettingsRow r = settingsRow(row(46), "SHOW", "BigChiffres_Show", "", Carrier::Custom, "0", saveStep(9, 2));
        r.load = [](const SettingsTargets &w, IniFile &ini) {
            // True means off, so a missing key reads as false and the giant display starts
            // switched on.
            const bool off = ini.ReadBool(Show, QStringLiteral("BigChiffres_Show"), false);
            w.ctl<QObject>(off ? QStringLiteral("rbNoBigChiffres") : QStringLiteral("rbOkBigChiffres"))
                ->setProperty("checked", true);
        };
        r.save = [](const SettingsTargets &w, IniFile &ini) {
            ini.WriteBool(Show, QStringLiteral("BigChiffres_Show"), isChecked(w, "rbNoBigChiffres"));
        };
        t.push_back(r);
    }
    {
        // Has a load but no save function, and -1 in place of a save position. The style is kept
        // as a property of the window rather than in a control.
        SettingsRow r = settingsRow(row(47), "SHOW", "BigChiffres_Style", "", Carrier::Custom, "1", -1);
        r.load = [](const SettingsTargets &w, IniFile &ini) {
            w.window.setProperty("bigDigitsStyle", ini.ReadInteger(Show, QStringLiteral("BigChiffres_Style"), 1));
        };
        t.push_back(r);
    }
    {
        // The load function passes its own default of 170, repeated from the row's text; change
        // both together.
        SettingsRow r =
            settingsRow(row(48), "SHOW", "BigChiffres_TranspAlpha", "", Carrier::Custom, "170", saveStep(20, 0));
        r.load = [](const SettingsTargets &w, IniFile &ini) {
            w.ctl<QObject>(QStringLiteral("tbBigChiffresTransp"))
                ->setProperty("value", ini.ReadInteger(Show, QStringLiteral("BigChiffres_TranspAlpha"), 170));
        };
        r.save = [](const SettingsTargets &w, IniFile &ini) {
            ini.WriteInteger(Show, QStringLiteral("BigChiffres_TranspAlpha"),
                             w.ctl<QObject>(QStringLiteral("tbBigChiffresTransp"))->property("value").toInt());
        };
        t.push_back(r);
    }

    // The slanted label: size and colour as the number of their radio, on or off, place and angle.
    t.push_back(choiceRow(row(52), "SHOW", "AngleTOSize", CodeAngleTOSize,
                          {"rbAngleTextOutTaille1", "rbAngleTextOutTaille2", "rbAngleTextOutTaille3",
                           "rbAngleTextOutTaille4", "rbAngleTextOutTaille5", "rbAngleTextOutTaille6"},
                          saveStep(21, 0), [](const SettingsTargets &w, int n) {
                              // n counts from 1 in the order of the radios above, so it must stay
                              // within 1 to 6: the fourth radio gives kSizes[3], which is 260. A
                              // radio added above needs an entry here.
                              static const int kSizes[] = {100, 120, 140, 260, 280, 300};
                              w.window.setProperty("angleTextSize", kSizes[n - 1]);
                          }));
    t.push_back(
        choiceRow(row(53), "SHOW", "AngleTOColor", CodeAngleTOColor,
                  {"rbAngleTextOutColorN", "rbAngleTextOutColorBf", "rbAngleTextOutColorG", "rbAngleTextOutColorR",
                   "rbAngleTextOutColorBc"},
                  saveStep(21, 1), [](const SettingsTargets &w, int n) {
                      // The order follows the five radios, with n again counting from 1: n = 4
                      // gives kColours[3], red.
                      static const Qt::GlobalColor kColours[] = {Qt::black, Qt::darkBlue, Qt::gray, Qt::red, Qt::blue};
                      QWidget *text = w.ctl<QWidget>(QStringLiteral("editAngleTextOut"));
                      // The palette is copied and only its text colour replaced, so the edit's
                      // other colours remain.
                      QPalette p = text->palette();
                      p.setColor(QPalette::Text, kColours[n - 1]);
                      text->setPalette(p);
                  }));
    {
        SettingsRow r =
            settingsRow(row(54), "SHOW", "AngleTOShow", "rbAngleTextOutActiver", Carrier::Bool, "0", saveStep(21, 5));
        // Sets visibility only; the label is placed by row 56, after its angle and text have been
        // loaded.
        r.afterLoad = [](const SettingsTargets &w, const QString &value) {
            w.ctl<QWidget>(QStringLiteral("lblAngleTextOut"))->setVisible(value == QLatin1String("1"));
        };
        t.push_back(r);
    }
    t.push_back(settingsRow(row(55, 0), "SHOW", "AngleTOX", "seAngleTextOutX", Carrier::Text, "27", saveStep(21, 2)));
    t.push_back(settingsRow(row(55, 1), "SHOW", "AngleTOY", "seAngleTextOutY", Carrier::Text, "42", saveStep(21, 3)));
    {
        SettingsRow r =
            settingsRow(row(55, 2), "SHOW", "AngleTO", "seAngleTextOut", Carrier::Text, "12", saveStep(21, 4));
        r.afterLoad = [](const SettingsTargets &w, const QString &value) {
            // A text that is no whole number gives an angle of 0. This must be in before row 56
            // places the label.
            w.ctl<QWidget>(QStringLiteral("lblAngleTextOut"))->setProperty("angle", value.toInt());
        };
        t.push_back(r);
    }
    return t;
}
