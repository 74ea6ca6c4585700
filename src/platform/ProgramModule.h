#pragma once

#include <QString>

// The program's own modules (lib<name>.so beside the executable): back-ends whose Qt libraries a
// start need not load, brought in at their first use. A module that is missing resolves nothing;
// its callers then fall back as they would without the device.
class ProgramModule
{
public:
    // The function `symbol` of the module `library` ("quillane_sound"), loading it the first time;
    // nullptr when the module or the function is missing. The module stays loaded.
    static void *resolve(const char *library, const char *symbol);

    // A second folder searched after the executable's own (the test programs live elsewhere).
    static void setFolderForTests(const QString &folder);
};
