#pragma once

#include <QString>

// Where the settings file lives: Param/Quilpar.ini below the program folder.
class SettingsFile
{
public:
    static QString path();
};
