/*
 * Builds one ordered table of settings rows and uses it both to load the settings file into the
 * window and to save it. buildTable joins the rows of the shell with those of the other areas and
 * sorts them by loadOrder; load walks them in that order, splash steps included, and save sorts
 * those that have a save order by saveOrder. A row's carrier decides which property of its control
 * holds the value, while Custom rows bring their own functions. The table holds no window: the
 * controls and the program state come in through SettingsTargets at each call.
 */
#include "app/SettingsRows.h"

#include "app/JournalNameMigration.h"
#include "app/TSplashScreen.h"
#include "areas/face/FaceArea.h"
#include "areas/face/FaceSettingsRows.h"
#include "areas/formats/FormatsArea.h"
#include "areas/formats/FormatsSettingsRows.h"
#include "areas/formats/LayoutSettingsRows.h"
#include "areas/printing/PrintingArea.h"
#include "areas/printing/PrintingSettingsRows.h"
#include "areas/stub_back/StubBackSettingsRows.h"
#include "core/cheque/NumberStore.h"
#include "core/face/ListSection.h"
#include "core/formats/BankFormatTable.h"
#include "core/program/ProgramState.h"
#include "frame/WindowFrame.h"
#include "platform/ColorPanel.h"
#include "platform/IniFile.h"
#include "platform/QuillaneError.h"
#include "platform/StoredText.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVariant>

#include <algorithm>
#include <tuple>

namespace {

QStringList names(const char *prefix, int count);
void loadMarkers(const SettingsTargets &w, IniFile &ini);

} // namespace

namespace {
// Numbers start at 1: names("RbRBCpt", 9) gives RbRBCpt1 to RbRBCpt9. A count of 0 gives an empty
// list.
QStringList names(const char *prefix, int count)
{
    QStringList l;
    for (int n = 1; n <= count; ++n)
        l << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(n);
    return l;
}

// The new-file markers: a file that every save writes [PRINT] and [PATH] into is new when they
// are missing, and needs neither migration.
void loadMarkers(const SettingsTargets &t, IniFile &ini)
{
    ProgramState &w = t.body;
    try {
        // Three cases: [PRINT] with the Migr4To5 key gives 1, [PRINT] without it gives 0, and no
        // [PRINT] at all is a new file and gives 1. Only the presence of the key counts; its value
        // is not read.
        if (ini.SectionExists(QStringLiteral("PRINT"))) {
            w.Migr4To5Done = ini.ValueExists(QStringLiteral("PRINT"), QStringLiteral("Migr4To5")) ? 1 : 0;
        } else {
            w.Migr4To5Done = 1;
            if (QObject *panel = t.frame.findControl(QStringLiteral("pnlBUTTON")))
                panel->setProperty("visible", false);
            // The marker must be written now: the next save adds [PRINT], and without the key a
            // later start would take this file for an old one still to be migrated.
            ini.WriteBool(QStringLiteral("PRINT"), QStringLiteral("Migr4To5"), true);
        }
        JournalNameMigration::run(t.formats, ini);
    } catch (const FileWriteError &e) {
        // A marker or a migration that cannot be written is reported to the user and the load goes
        // on, instead of the exception ending it.
        t.frame.reportSettingsWriteFailure(e.text());
    }
}

} // namespace

// The order of the calls below is not the order of loading: buildTable sorts by loadOrder, which
// is why row 68 can be added before row 62. The order of adding decides only between rows of equal
// loadOrder.
std::vector<SettingsRow> shellSettingsRows()
{
    using namespace LoadOrder;
    std::vector<SettingsRow> t;
    // The splash steps of the whole load, each after the keys it follows.
    int k = 0;
    // k is the position in the settings order. It also advances on a Cesu format, whose own step
    // does not use it, so the formats that follow keep their true position.
    for (const BankFormat *f : BankFormatTable::inSettingsOrder()) {
        const QString text = QStringLiteral("Chargement paramètres ReadString(%1 ... )").arg(f->SpinSuffix);
        const bool cesu = f->Shape == LayoutShape::Cesu;
        t.push_back(splashStep(cesu ? splashAfterCesu() : splashAfterFormat(k), f->LoadSplashValue, text));
        ++k;
    }
    // Each entry holds the row the step follows, the value for the splash screen and the end of
    // its text. {17, 78, ...} moves the splash to 78 after row 17, with "Chargement paramètres
    // ReadInteger(ShowDatage ... )". The values must not fall as the row numbers rise, or the
    // progress would run backwards.
    const std::tuple<int, int, const char *> rows[] = {
        {4, 56, "ReadString(Monnaies ... )"},
        {6, 58, "ReadString(Devises ... )"},
        {8, 60, "ReadString(LaserX ... )"},
        {10, 62, "ReadString(PrintA4 ... )"},
        {11, 64, "ReadString(VerticalX ... )"},
        {12, 66, "ReadString(VerticalX2 ... )"},
        {13, 68, "ReadString(HauteurSouche ... )"},
        {15, 70, "ReadInteger(ChoixBanques ... )"},
        {16, 74, "ReadInteger(PrintOrientation ... )"},
        {17, 78, "ReadInteger(ShowDatage ... )"},
        {18, 80, "ReadBool(ShowWav ... )"},
        {19, 82, "ReadBool(ShowJournalUnique ... )"},
        {20, 84, "ReadBool(ShowTipOfDay ... )"},
        {21, 86, "ReadBool(YesDecimal ... )"},
        {22, 88, "ReadBool(ThreeDecimal ... )"},
        {23, 90, "ReadBool(ShowSeptante ... )"},
        {24, 92, "ReadInteger(PrintTags ... )"},
        {27, 93, "ReadBool(ShowBenefPriorText ... )"},
        {28, 100, "ReadBoolShow(JournalActiv ... )"},
        {29, 100, "ReadInteger(ShowBack ... )"},
        {32, 100, "ReadString(ChoixBanque ... )"},
        {33, 100, "ReadString(ShowLabelBtnValid ... )"},
        {36, 100, "ReadString(ShowLabelFrancConvert ... )"},
        {37, 100, "ReadString(ListBenefLB ... )"},
        {38, 100, "ReadString(ListsommesLS ... )"},
        {41, 100, "ReadString(PathProgr2Name ... )"},
        {42, 100, "ReadString(RacToolBar ... )"},
        {43, 100, "ReadString(Signature ... )"},
        {45, 100, "ReadBool(SignChecked ... )"},
        {48, 100, "ReadInteger(ShowBigChiffres ... )"},
        {49, 100, "ReadBool(ShowReset ... )"},
        {50, 100, "ReadBool(ShowFrameBtnValidate ... )"},
        {51, 100, "ReadBool(ShowFontDosCustom ... )"},
        {52, 100, "ReadInteger(ShowAngleTOSize ... )"},
        {53, 100, "ReadInteger(ShowAngleToColor ... )"},
        {54, 100, "ReadInteger(ShowAngleToShow ... )"},
        {55, 100, "ReadString(ShowAngleTO ... )"},
        {57, 100, "ReadBool(ShowFontDefault ... )"},
        {58, 100, "ReadBool(ShowFontMaj ... )"},
        {59, 100, "ReadString(ShowFontName ... )"},
    };
    for (const auto &[n, value, text] : rows)
        t.push_back(
            splashStep(splashAfterRow(n), value, QStringLiteral("Chargement paramètres ") + QString::fromLatin1(text)));
    const QString verif = QStringLiteral("Vérification ValueExists(SHOW_VerifMaJ) et lancement de Quillane ... )");
    // Row 60: a step after the sizes, the chosen font applied, the same step again.
    t.push_back(splashStep(splashAfterRow(60, 50), 100, verif));
    t.push_back(splashStep(splashAfterRow(60, 90), 100, verif));
    t.push_back(splashStep(splashAfterRow(63), 100, QStringLiteral("Vérification ValueExists(SHOW ... )")));
    t.push_back(splashStep(splashAfterRow(65), 100, QStringLiteral("Vérification ReadBool(SOUCHESUP ... )")));
    t.push_back(splashStep(splashAfterRow(71), 100, QStringLiteral("Vérification ValueExists(PASSING ... )")));

    // The shell's own keys.
    t.push_back(choiceRow(row(17), "SHOW", "Datage", CodeDatage,
                          {"DatageDefaut", "DatageEspace", "DatageTirets", "DatageSlach"}, saveStep(8)));
    t.push_back(settingsRow(row(18), "SHOW", "Wav", "NoSound", Carrier::Bool, "0", saveStep(9, 0)));
    {
        // The save order of -1 keeps this row out of save, which takes only orders from 0 up.
        // Loading does no more than set TipPending, and a missing key gives 0.
        SettingsRow r = settingsRow(row(20), "SHOW", "TipOfDay_Show", "", Carrier::Custom, "", -1);
        r.load = [](const SettingsTargets &t, IniFile &ini) {
            t.body.TipPending = ini.ValueExists(QStringLiteral("SHOW"), QStringLiteral("TipOfDay_Show")) &&
                                        ini.ReadBool(QStringLiteral("SHOW"), QStringLiteral("TipOfDay_Show"), false)
                                    ? 1
                                    : 0;
        };
        t.push_back(r);
    }
    t.push_back(choiceRow(row(25), "CHOIX BANQUE", "Compte", CodeCompte, names("RbRBCpt", 9), saveStep(11)));
    {
        SettingsRow r =
            settingsRow(row(29), "SHOW", "Back", "RbPanelFaceCheque", Carrier::Colour, "16773360", saveStep(13, 1));
        // Runs once the loaded colour is set on RbPanelFaceCheque, so the account panel is painted
        // after the face has its colour and not before.
        r.afterLoad = [](const SettingsTargets &w, const QString &) {
            w.face.paintInFaceColour(w.formats.accountPanel());
        };
        t.push_back(r);
    }
    t.push_back(settingsRow(row(30), "SHOW", "Frame", "RbPanelBase", Carrier::Colour, "16777215", saveStep(13, 2)));
    {
        // The number shown at the close: the number store names its key.
        SettingsRow r = settingsRow(row(31), "", "", "RbPanelNumeroChq", Carrier::Text, "", saveStep(14, 0));
        // Section and key were left empty in the call above and are filled in here, so that the
        // name of the key stays in the number store alone.
        r.section = NumberStore::section();
        r.key = NumberStore::shownKey();
        t.push_back(r);
    }
    t.push_back(
        settingsRow(row(32), "CHOIX BANQUE", "NumCptEnCours", "RbPanelNumeroCpt", Carrier::Text, "", saveStep(14, 1)));
    {
        // The printer is remembered by its index text and, since the order of the system's
        // printers can change, by its name too.
        SettingsRow r = settingsRow(row(39), "PRINT", "PrinterIndex", "", Carrier::Custom, "0", saveStep(16, 0));
        // The index is kept as text, cut to two characters: "12" stays whole and "123" would
        // become "12". A missing index reads as "0", a missing name as an empty text.
        r.load = [](const SettingsTargets &t, IniFile &ini) {
            ProgramState &w = t.body;
            w.PrinterIndexText =
                ini.ReadString(QStringLiteral("PRINT"), QStringLiteral("PrinterIndex"), QStringLiteral("0")).left(2);
            w.printerNameText = ini.ReadString(QStringLiteral("PRINT"), QStringLiteral("PrinterName"), QString());
        };
        r.save = [](const SettingsTargets &t, IniFile &ini) {
            const ProgramState &w = t.body;
            // Without an index text neither key is written. An empty name is not written either,
            // so it does not blank a name the file may already have.
            if (w.PrinterIndexText.isEmpty())
                return;
            ini.WriteString(QStringLiteral("PRINT"), QStringLiteral("PrinterIndex"), w.PrinterIndexText);
            if (!w.printerNameText.isEmpty())
                ini.WriteString(QStringLiteral("PRINT"), QStringLiteral("PrinterName"), w.printerNameText);
        };
        t.push_back(r);
    }
    t.push_back(settingsRow(row(41, 0), "PATH", "Progr1Name", "LabelNameLien1", Carrier::Text, "", saveStep(18, 0)));
    t.push_back(settingsRow(row(41, 1), "PATH", "Progr2Name", "LabelNameLien2", Carrier::Text, "", saveStep(18, 1)));
    {
        SettingsRow r = settingsRow(row(68), "SA", "Path", "edtPathSA", Carrier::Text, "", saveStep(26, 1));
        // When the key is missing the field keeps the text it has, instead of being emptied by the
        // default. The flag counts for loading only; saveRow writes the key in any case.
        r.onlyWhenPresent = true;
        t.push_back(r);
    }
    {
        SettingsRow r = settingsRow(row(62), "SHOW", "VerifMaJ", "cbCheckMaJ", Carrier::Bool, "0", saveStep(24, 0));
        r.onlyWhenPresent = true;
        // Reads the box itself, which loadRow has just set. When the key is missing loadRow
        // returns earlier, so this does not run and UpdateCheckPending keeps its value.
        r.afterLoad = [](const SettingsTargets &w, const QString &) {
            w.body.UpdateCheckPending =
                w.ctl<QObject>(QStringLiteral("cbCheckMaJ"))->property("checked").toBool() ? 1 : 0;
        };
        t.push_back(r);
    }
    {
        SettingsRow r = settingsRow(row(64), "SHOW", "NbrChqPrint", "", Carrier::Custom, "0", saveStep(24, 2));
        // The count belongs to the program state, and the label only shows it. The label is filled
        // from printedChequeCount and not from the number read, so it agrees with what the state
        // holds; the save reads the state too, never the label.
        r.load = [](const SettingsTargets &w, IniFile &ini) {
            w.body.setPrintedChequeCount(ini.ReadInteger(QStringLiteral("SHOW"), QStringLiteral("NbrChqPrint"), 0));
            w.printing.printedCountLabel()->setText(QString::number(w.body.printedChequeCount()));
        };
        r.save = [](const SettingsTargets &w, IniFile &ini) {
            ini.WriteInteger(QStringLiteral("SHOW"), QStringLiteral("NbrChqPrint"), w.body.printedChequeCount());
        };
        t.push_back(r);
    }
    {
        // Has neither control nor key, only a function and a place in the order. Row 71 puts the
        // markers after the rows with a lower number.
        SettingsRow r;
        r.loadOrder = row(71);
        r.carrier = Carrier::Custom;
        r.load = loadMarkers;
        t.push_back(r);
    }
    return t;
}

namespace {
// Each area gives its rows through a function of the same type, so the list can be walked in one
// loop. The rows are moved, not copied, out of the temporary vectors.
std::vector<SettingsRow> buildTable()
{
    std::vector<SettingsRow> t;
    for (auto rows : {shellSettingsRows, formatsSettingsRows, layoutSettingsRows, faceSettingsRows,
                      printingSettingsRows, stubBackSettingsRows}) {
        std::vector<SettingsRow> r = rows();
        t.insert(t.end(), std::make_move_iterator(r.begin()), std::make_move_iterator(r.end()));
    }
    // The sort must be stable: rows of equal loadOrder stay in the order they were added, the
    // shell's before those of the other areas.
    std::stable_sort(t.begin(), t.end(),
                     [](const SettingsRow &a, const SettingsRow &b) { return a.loadOrder < b.loadOrder; });
    return t;
}
} // namespace

// Built at the first call and kept until the program ends. The vector does not change afterwards,
// so pointers to its rows, such as those save collects, stay valid.
const std::vector<SettingsRow> &SettingsRows::table()
{
    static const std::vector<SettingsRow> t = buildTable();
    return t;
}

// A null screen is allowed and skips the step, so the settings can be loaded without a splash.
void SettingsRows::splash(TSplashScreen *s, int value, const QString &text)
{
    if (s)
        s->step(value, text);
}

// Custom rows run their own function and nothing more: neither onlyWhenPresent nor afterLoad
// applies to them. For the others the value goes to the control first, and afterLoad then gets it
// as text.
void SettingsRows::loadRow(const SettingsTargets &w, IniFile &ini, const SettingsRow &r)
{
    if (r.carrier == Carrier::Custom) {
        if (r.load)
            r.load(w, ini);
        return;
    }
    if (r.onlyWhenPresent && !ini.ValueExists(r.section, r.key))
        return;
    // Looked up only now because Custom rows, which have already returned, may have an empty
    // control name.
    QObject *c = w.ctl<QObject>(r.control);
    QString value;
    switch (r.carrier) {
    // Both are loaded as plain text, so a Number field shows what the file holds even when it is
    // not a number. The two differ only when saved.
    case Carrier::Text:
    case Carrier::Number:
        value = ini.ReadString(r.section, r.key, r.def);
        // Kept whole, even longer than its field: the print refuses what does not fit its line.
        if (auto *e = qobject_cast<QLineEdit *>(c))
            StoredText::set(e, value);
        else
            c->setProperty("text", value);
        break;
    case Carrier::Bool:
    case Carrier::BoolInverted: {
        // Only the default "1" means true; "0", an empty text or anything else means false.
        const bool b = ini.ReadBool(r.section, r.key, r.def == QLatin1String("1"));
        value = b ? QStringLiteral("1") : QStringLiteral("0");
        // value keeps what the file says, and only the control is turned round: a stored 1 in a
        // BoolInverted row unchecks the box, while afterLoad still gets "1".
        c->setProperty("checked", r.carrier == Carrier::Bool ? b : !b);
        break;
    }
    case Carrier::Visible: {
        const bool b = ini.ReadBool(r.section, r.key, r.def == QLatin1String("1"));
        value = b ? QStringLiteral("1") : QStringLiteral("0");
        c->setProperty("visible", b);
        break;
    }
    case Carrier::Colour: {
        // A default that is not a number turns into 0 here.
        const int v = ini.ReadInteger(r.section, r.key, r.def.toInt());
        value = QString::number(v);
        c->setProperty("color", v);
        break;
    }
    case Carrier::List: {
        // The entries are added after those already there, so the box should be empty before the
        // load. The cast is not checked: a List row must name a QComboBox. value stays empty, and
        // that is what afterLoad would get.
        qobject_cast<QComboBox *>(c)->addItems(ListSection::read(ini, r.section, r.key));
        break;
    }
    // Neither comes this far: Custom has returned above, and load sends Splash rows to the splash
    // screen.
    case Carrier::Custom:
    case Carrier::Splash:
        break;
    }
    if (r.afterLoad)
        r.afterLoad(w, value);
}

// One pass in loadOrder, so a row may rely on what rows before it have set. A splash row has its
// text in key and reads nothing from the file.
void SettingsRows::load(const SettingsTargets &w, IniFile &ini, TSplashScreen *s)
{
    for (const SettingsRow &r : table()) {
        if (r.carrier == Carrier::Splash)
            splash(s, r.splashValue, r.key);
        else
            loadRow(w, ini, r);
    }
}

// The counterpart of loadRow: each carrier writes back the property that loadRow sets. A Custom
// row without a save function writes nothing.
void SettingsRows::saveRow(const SettingsTargets &w, IniFile &ini, const SettingsRow &r)
{
    if (r.carrier == Carrier::Custom) {
        if (r.save)
            r.save(w, ini);
        return;
    }
    QObject *c = w.ctl<QObject>(r.control);
    switch (r.carrier) {
    case Carrier::Text:
        ini.WriteString(r.section, r.key, c->property("text").toString());
        break;
    case Carrier::Number:
        // Here Number parts from Text: the text of the field goes through StoredText::numberOf and
        // reaches the file as an integer.
        ini.WriteInteger(r.section, r.key, StoredText::numberOf(c->property("text").toString(), r.def.toInt()));
        break;
    case Carrier::Bool:
        ini.WriteBool(r.section, r.key, c->property("checked").toBool());
        break;
    case Carrier::BoolInverted:
        // Undoes the inversion made at loading, so an unchecked box is stored as true and the
        // value survives a load followed by a save.
        ini.WriteBool(r.section, r.key, !c->property("checked").toBool());
        break;
    case Carrier::Visible: {
        // The control's own flag: a control on a tab that is not in front is still shown.
        auto *widget = qobject_cast<QWidget *>(c);
        // A control that is not a widget is written as false.
        ini.WriteBool(r.section, r.key, widget && !widget->isHidden());
        break;
    }
    case Carrier::Colour:
        ini.WriteInteger(r.section, r.key, c->property("color").toInt());
        break;
    case Carrier::List: {
        auto *combo = qobject_cast<QComboBox *>(c);
        QStringList entries;
        entries.reserve(combo->count());
        // The entries are taken in the order of the box, which is the order handed to ListSection.
        // As in loadRow, the control must be a QComboBox.
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        ListSection::write(ini, r.section, r.key, entries);
        break;
    }
    case Carrier::Custom:
    case Carrier::Splash:
        break;
    }
}

// The order of saving differs from that of loading, and the shared table must not be reordered, so
// pointers to its rows are sorted instead. Rows with a negative saveOrder are left out. The sort
// is stable, so rows with the same saveOrder are written in the order they are loaded.
void SettingsRows::save(const SettingsTargets &w, IniFile &batch)
{
    std::vector<const SettingsRow *> rows;
    for (const SettingsRow &r : table())
        if (r.saveOrder >= 0)
            rows.push_back(&r);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const SettingsRow *a, const SettingsRow *b) { return a->saveOrder < b->saveOrder; });
    for (const SettingsRow *r : rows)
        saveRow(w, batch, *r);
}
