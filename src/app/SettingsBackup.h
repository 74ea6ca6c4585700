#pragma once

#include <QObject>
#include <QString>

#include <functional>

class FormatsArea;
class MainShell;
class QWidget;
class WindowFrame;
struct NoticePace;

// Copies of the settings file: numbered backups in Param/, the copy on the desktop, the copy of
// the whole Param folder on the desktop, and the restore dialog.
class SettingsBackup : public QObject
{
    Q_OBJECT
public:
    // What the copies and the restore reach of the main window.
    struct Door {
        QWidget &window; // the restore dialog opens over it
        WindowFrame &frame;
        const MainShell &shell;
        const FormatsArea &formats; // the display names the restore knows
        NoticePace &noticePace;     // the pace of the window's notices with an OK button
        // The closing save, run before a backup; the text of its first failure, empty when all was written.
        std::function<QString()> writeClosingSettings;
        // From now on the close skips its save: a restored settings file stays as restored.
        std::function<void()> endWithoutSaving;
    };
    explicit SettingsBackup(const Door &door);

    void SauvegardeINI();
    // Also used by the giant display's save image and the supervision console.
    static void SaveDirectINI(NoticePace &pace);
    static void MsgConfirmCopyINI(NoticePace &pace);
    void CopyFolderPersoToDesktopClick();
    void RestaurationINI();

    // Copies the folder source into destination (created when missing), replacing files of the
    // same name; true when everything was copied.
    static bool ShellCopyFolder(const QString &source, const QString &destination);

    // The first free n of Param/Quilpar<n>.bak; 0 when all 65535 are taken.
    static int firstFreeBackupNumber();

private:
    Door m_door;
};
