#pragma once

#include <QString>

// The program folder: the folder of the running executable, with its trailing "/". Every data
// path of the program starts from it.
QString DonneFolderAppli();

// The file-system path of a shell special folder, without trailing "/"; empty when it cannot be
// determined or created (callers report it). Only 0, the desktop, is known; the desktop folder is
// created when missing.
QString SpecialFolder(int csidl);
// The desktop folder the program writes to, as SpecialFolder(0) finds it, without creating it.
QString DesktopFolderPath();
// The desktop folder that the copy of the program folder goes to.
inline const QString DesktopCopyName = QStringLiteral("Quillane");
