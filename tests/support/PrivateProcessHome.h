#pragma once

#include <QString>

// Before the application object exists, a test process gets a private runtime folder and HOME
// under scratch, and the offscreen platform unless one is chosen; each fixture then gives every
// test its own.
void usePrivateProcessHome(const QString &scratch);
