#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "values/ChoiceCode.h"

class FaceArea;
class FormatLayoutTabs;
class FormatsArea;
class IniFile;
class MainShell;
class PrintingArea;
class ProgramState;
class QWidget;
class StubBackArea;
class TSplashScreen;
class WindowFrame;

// What the rows fill, taken from the main window for each load and save: its controls by name,
// the areas that hold them and the state it keeps for the rows.
struct SettingsTargets {
    ProgramState &body; // the program body's own rows
    QWidget &window;    // the flags the load leaves on the window, and its children
    WindowFrame &frame; // the window's controls by name, and its notice of a failed write
    std::array<std::uint8_t, 7> &choiceCodes;
    QString &chosenFontName;
    MainShell &shell;
    FormatsArea &formats;
    FormatLayoutTabs &layoutTabs;
    FaceArea &face;
    PrintingArea &printing;
    StubBackArea &stubBack;

    // The control of that name; raises an error when there is none, which is a programming fault.
    template <typename T = QObject> T *ctl(const QString &name) const
    {
        auto *t = qobject_cast<T *>(control(name));
        if (!t)
            missingControl(name);
        return t;
    }

private:
    QObject *control(const QString &name) const;
    [[noreturn]] static void missingControl(const QString &name);
};

// How a control carries its key between the main window and the settings file.
enum class Carrier {
    Text,         // ReadString into the text or caption; WriteString of it
    Number,       // as Text, but written as the integer of the text (default when it holds none)
    Bool,         // ReadBool into Checked; WriteBool of Checked
    BoolInverted, // stored as the opposite of Checked
    Visible,      // ReadBool into the control's visibility; WriteBool of it
    Colour,       // ReadInteger into the panel's colour; WriteInteger of it
    List,         // entries <key>0, <key>1 ... until the first missing; the save erases the section (and any later
                  // copy of it) first
    Custom,       // load and save are the row's own functions
    Splash,       // a step of the splash screen's progress, load only
};

// Where a row stands in the load: the layouts of the formats, their names, then the numbered
// rows of the other keys, each followed by its splash step.
namespace LoadOrder {
// Format k of the layout load order (CESU's layout comes after the names), key seq of its list.
constexpr int banques(int k, int seq)
{
    return 1000 + k * 100 + seq;
}
constexpr int splashAfterFormat(int k)
{
    return 1000 + k * 100 + 99;
}
constexpr int name(int j)
{
    return 4000 + j;
}
constexpr int cesu(int seq)
{
    return 4500 + seq;
}
constexpr int splashAfterCesu()
{
    return 4599;
}
// Row n of the other keys; sub orders several steps of one row.
constexpr int row(int n, int sub = 0)
{
    return 10000 + n * 100 + sub;
}
constexpr int splashAfterRow(int n, int sub = 90)
{
    return 10000 + n * 100 + sub;
}
} // namespace LoadOrder

// Where a row stands in the save: step s of the save list, item j of that step.
constexpr int saveStep(int s, int j = 0)
{
    return s * 100 + j;
}

// One row of the settings load and save lists. The load runs the rows in the order of
// loadOrder, the save in the order of saveOrder (rows without one are not saved).
struct SettingsRow {
    int loadOrder = 0;
    QString section;
    QString key;
    QString control; // objectName of the control that holds the value
    Carrier carrier = Carrier::Text;
    QString def;                  // the default, as text ("1"/"0" for booleans)
    bool onlyWhenPresent = false; // read only when the key exists
    int saveOrder = -1;
    // Special handling after the value went into its control (load), with the value read.
    std::function<void(const SettingsTargets &, const QString &value)> afterLoad;
    std::function<void(const SettingsTargets &, IniFile &)> load; // Custom
    std::function<void(const SettingsTargets &, IniFile &)> save; // Custom
    int splashValue = 0;                                          // Splash
};

// A row whose control carries the value; the default is text ("1"/"0" for booleans).
SettingsRow settingsRow(int loadOrder, const char *section, const char *key, const char *control, Carrier carrier,
                        const char *def, int saveOrder);
// A group of menu items or radio buttons whose checked item is stored as its number (items in
// number order), through its byte of ChoiceCodes: a stored value that names no item leaves the
// designed check, and a group with nothing checked saves the byte it loaded. onLoaded gets the
// number that was checked (1 to the item count), if any.
SettingsRow choiceRow(int loadOrder, const char *section, const char *key, int choiceCode, const QStringList &items,
                      int saveOrder, std::function<void(const SettingsTargets &, int)> onLoaded = {});
// A splash step at that place of the load.
SettingsRow splashStep(int loadOrder, int value, const QString &text);
