#pragma once

#include "frame/SettingsRow.h"

class IniFile;
class TSplashScreen;

// The rows of the keys that the shell's controls hold.
std::vector<SettingsRow> shellSettingsRows();

// The load and save lists of the main window's settings.
class SettingsRows
{
public:
    // The whole table, in load order.
    static const std::vector<SettingsRow> &table();

    // Loads every row into the controls; each splash row moves the splash screen (may be null).
    static void load(const SettingsTargets &targets, IniFile &ini, TSplashScreen *splash);
    // Writes every saved row into the batch; never stops halfway.
    static void save(const SettingsTargets &targets, IniFile &batch);

    static void splash(TSplashScreen *splash, int value, const QString &text);

private:
    static void loadRow(const SettingsTargets &w, IniFile &ini, const SettingsRow &row);
    static void saveRow(const SettingsTargets &w, IniFile &ini, const SettingsRow &row);
};
