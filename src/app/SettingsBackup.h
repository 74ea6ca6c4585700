#pragma once

#include <QObject>
#include <QString>

class TMainFormQL;

// Copies of the settings file: numbered backups in Param/, the copy on the desktop, the copy of
// the whole Param folder on the desktop, and the restore dialog.
class SettingsBackup : public QObject
{
    Q_OBJECT
public:
    explicit SettingsBackup(TMainFormQL &w);

    void SauvegardeINI();
    // Also used by the giant display's save image and the supervision console.
    static void SaveDirectINI(TMainFormQL &w);
    static void MsgConfirmCopyINI(TMainFormQL &w);
    void CopyFolderPersoToDesktopClick();
    void RestaurationINI();

    // Copies the folder source into destination (created when missing), replacing files of the
    // same name; true when everything was copied.
    static bool ShellCopyFolder(const QString &source, const QString &destination);

    // The first free n of Param/Quilpar<n>.bak; 0 when all 65535 are taken.
    static int firstFreeBackupNumber();

private:
    TMainFormQL &m_w;
};
