/*
 * Makes the copies of the settings that the user asks for: a numbered backup in Param, Quilpar.ini
 * or the whole Param folder on the desktop, and opens the restore dialog. The constructor ties the
 * shell's menu actions to these handlers and keeps the Door through which they reach the window.
 * The numbered backup first runs the closing save, while the desktop copies take the files as they
 * stand on the disk. Questions and failures go through the Prompter; a numbered backup or a
 * desktop copy of Quilpar.ini that succeeds ends with a timed notice, the folder copy without one.
 */
#include "app/SettingsBackup.h"

#include "app/TRestauration.h"
#include "core/program/AppFolders.h"
#include "core/program/SettingsFile.h"
#include "frame/MainShell.h"
#include "frame/WindowFrame.h"
#include "platform/FileOps.h"
#include "platform/HandlerGuard.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/SoundCues.h"
#include "platform/TransientNotice.h"

#include <QAction>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace {
// The Windows shell's own number for the desktop folder, handed to SpecialFolder.
constexpr int CSIDL_DESKTOP = 0;

// The number is not padded: n = 12 gives Param\Quilpar12.bak. The search for a free number and the
// copy both build the name here, so they cannot disagree.
QString backupPath(int n)
{
    return ProgramFolder::file(QStringLiteral("Param\\Quilpar%1.bak").arg(n));
}

// The desktop folder, created when missing; empty (and the user told) when there is none.
QString desktopOrReport()
{
    const QString desktop = SpecialFolder(CSIDL_DESKTOP);
    if (desktop.isEmpty())
        Prompter::instance()->error(QString(), QStringLiteral("Le dossier du bureau est introuvable : rien n'a été copié."));
    return desktop;
}

// Callers go on only when the answer equals Yes, so whatever else comes back counts as a refusal.
// def is Yes for the backup and the desktop file, and No where a whole folder would be written
// over.
Prompter::Button ask(const QString &caption, const QString &text, Prompter::Icon icon, Prompter::Button def)
{
    Prompter::Message m;
    m.caption = caption;
    m.text = text;
    m.icon = icon;
    m.buttons = {Prompter::Button::Yes, Prompter::Button::No};
    m.defaultButton = def;
    return Prompter::instance()->message(m);
}
} // namespace

// The window is the parent, so Qt deletes this object with it. m_door is a copy, but apart from
// its two functions its members are references: the objects behind them must live as long as the
// menu actions can fire.
SettingsBackup::SettingsBackup(const Door &door) : QObject(&door.window), m_door(door)
{
    const MainShell &shell = door.shell;
    const std::pair<QAction *, void (SettingsBackup::*)()> items[] = {
        {shell.backupItem(), &SettingsBackup::SauvegardeINI},
        {shell.copyUserFolderItem(), &SettingsBackup::CopyFolderPersoToDesktopClick},
        {shell.restoreItem(), &SettingsBackup::RestaurationINI},
    };
    for (const auto &[item, handler] : items) {
        // A name from a structured binding cannot be captured by a lambda in C++17, so the member
        // pointer goes into a plain local first.
        auto h = handler;
        connect(item, &QAction::triggered, this, guarded([this, h] { (this->*h)(); }));
    }
    // Connected apart from the others because SaveDirectINI is static and takes the pace, which
    // does not fit the pointer type of the list.
    connect(shell.desktopBackupItem(), &QAction::triggered, this,
            guarded([this] { SaveDirectINI(m_door.noticePace); }));
}

int SettingsBackup::firstFreeBackupNumber()
{
    for (int n = 1; n <= 65535; ++n)
        if (!QFileInfo::exists(backupPath(n)))
            return n;
    return 0;
}

void SettingsBackup::SauvegardeINI()
{
    // Chosen before the question because the question names the file. The same n serves for the
    // copy, so the user gets the file that was announced.
    const int n = firstFreeBackupNumber();
    const QString name = QStringLiteral("Quilpar%1.bak").arg(n);
    const QString text =
        QStringLiteral(" CRÉATION AUTOMATIQUE D'UN FICHIER DE SAUVEGARDE\r\n\r\n Vous allez générer la création du "
                       "fichier nommé \"%1\".\r\n\r\n Chaque fichier de sauvegarde sera précieusement conservé.\r\n "
                       "Aucun de ces fichiers ne seront écrasés, ni supprimés.\r\n\r\n Vous pourrez à votre guise, par "
                       "la suite choisir ce fichier, ou\r\n bien un autre disponible en interface \"Restauration des\r\n "
                       "paramètres de réglage\".\r\n\r\n Cette méthode, se veut la plus souple, et pratique possible.\r\n"
                       "\r\n VALIDEZ-VOUS CE CHOIX ?")
            .arg(name);
    if (ask(QStringLiteral("Sauvegarde non exclusive..."), text, Prompter::Icon::Warning, Prompter::Button::Yes) !=
        Prompter::Button::Yes)
        return;
    // The settings reach their file at the close: the closing save runs first, so that the backup
    // holds the settings the user has now and not those of the start.
    QString error = m_door.writeClosingSettings();
    // The tests run from left to right: a failed closing save or a lack of numbers stops before
    // the copy is tried. A failed save or copy explains itself in error, so an error still empty
    // in the message below is read as all numbers being taken.
    if (!error.isEmpty() || n == 0 || !FileOps::copy(SettingsFile::path(), backupPath(n), false, &error)) {
        SoundCues::JoueSon004();
        Prompter::instance()->error(
            QStringLiteral("Gestion des sauvegardes..."),
            QStringLiteral("Le fichier de sauvegarde nommé \"%1\" n'a pas pu être créé dans "
                           "votre dossier Param.\r\n\r\n%2")
                .arg(name, error.isEmpty() ? QStringLiteral("Les 65535 numéros sont pris.") : error));
        return;
    }
    SoundCues::JoueRing10();
    TransientNotice::Timed notice;
    notice.text = QStringLiteral("CONFIRMATION DE CRÉATION\r\n\r\nLe fichier de sauvegarde nommé \"%1\"\r\nvient "
                                 "d'être généré avec succès dans votre dossier Param.")
                      .arg(name);
    notice.caption = QStringLiteral("Gestion des sauvegardes...");
    notice.width = 340;
    notice.height = 130;
    notice.rounds = 401;
    notice.pauseMs = 10;
    TransientNotice::showTimed(notice);
}

// No closing save runs here, so the copy holds what was last written to Quilpar.ini and not the
// changes of this session; the question and the notice both tell the user so. It is static and
// needs no Door, which lets callers without a SettingsBackup use it.
void SettingsBackup::SaveDirectINI(NoticePace &pace)
{
    const QString source = SettingsFile::path();
    if (!QFileInfo::exists(source)) {
        Prompter::instance()->error(QStringLiteral("Fichier de configuration \"Quilpar.ini\" absent..."),
                                    QStringLiteral("Fichier INI absent de Quillane !\r\n\r\nErreur ligne 31 299"));
        return;
    }
    const QString desktop = desktopOrReport();
    if (desktop.isEmpty())
        return;
    const QString target = desktop + QStringLiteral("/Quilpar.ini");
    // The question comes only when the desktop already has a Quilpar.ini. A refusal leaves that
    // file untouched and shows no notice; a Yes leads to the copy below, which may replace it.
    if (QFileInfo::exists(target)) {
        SoundCues::JoueSon001();
        const QString text = QStringLiteral(
            "Un fichier de configuration est présent sur votre bureau.\r\n\r\nIMPORTANT : toute éventuelle "
            "modification en cette session de Quillane, ne sera prise en compte qu'après redémarrage de "
            "Quillane !\r\nCe, afin d'enregistrer toute modification dans le fichier de configuration nommé "
            "\"Quilpar.ini\".\r\n\r\nSouhaitez-vous actualiser le fichier INI de Quillane ?\r\n(Il est recommandé "
            "d'accepter)");
        if (ask(QStringLiteral("Fichier de configuration \"Quilpar.ini\" présent sur votre bureau..."), text,
                Prompter::Icon::Question, Prompter::Button::Yes) != Prompter::Button::Yes)
            return;
    }
    QString error;
    if (!FileOps::copy(source, target, true, &error)) {
        SoundCues::JoueSon004();
        Prompter::instance()->error(QStringLiteral("Quillane - Gestion des sauvegardes..."),
                                    QStringLiteral("Le fichier de configuration \"Quilpar.ini\" n'a pas pu être "
                                                   "déposé sur votre bureau.\r\n\r\n%1")
                                        .arg(error));
        return;
    }
    MsgConfirmCopyINI(pace);
}

// Plays the sound and shows the notice but copies nothing, so it belongs after a copy that has
// succeeded.
void SettingsBackup::MsgConfirmCopyINI(NoticePace &pace)
{
    SoundCues::JoueRing10();
    TransientNotice::Timed notice;
    notice.type = TransientNotice::Type::Information;
    notice.text = QStringLiteral(
        "CONFIRMATION DE CRÉATION\r\n\r\nLe fichier de configuration nommé \"Quilpar.ini\" vient d'être déposé avec "
        "succès sur votre bureau.\r\n\r\nPar sécurité, vous pouvez sauvegarder ce fichier sur un support "
        "amovible.\r\n\r\nUne sauvegarde régulière peut éviter une perte de temps à retrouver  les bons "
        "réglages.\r\n\r\nIMPORTANT : toute éventuelle modification en cette session de Quillane, ne sera prise en "
        "\r\ncompte qu'après redémarrage de Quillane.");
    notice.caption = QStringLiteral("Quillane - Gestion des sauvegardes...");
    notice.width = 650;
    notice.height = 257;
    notice.rounds = 1001;
    // The notice gets the address of the caller's pace, not a copy, so that object must live as
    // long as the notice uses it.
    notice.pace = &pace;
    notice.okTop = 187;
    TransientNotice::showTimed(notice);
}

// Works in two stages: the whole source is copied into a temporary folder, then moved to the
// destination by renames. Each early return leaves the temporary folder to the destructor of
// QTemporaryDir, which deletes it with its content. An empty path or a source that is not a folder
// gives false before anything is created.
bool SettingsBackup::ShellCopyFolder(const QString &source, const QString &destination)
{
    // "D:/Param/ " becomes "D:/Param". The final slash has to go: with it QFileInfo would give an
    // empty file name and take the folder itself for its parent, and the temporary folder would
    // end up inside the destination.
    auto clean = [](QString p) {
        p = ProgramFolder::slashes(p.trimmed());
        if (p.endsWith(QLatin1Char('/')))
            p.chop(1);
        return p;
    };
    const QString from = clean(source), to = clean(destination);
    if (from.isEmpty() || to.isEmpty() || !QFileInfo(from).isDir())
        return false;
    // Everything goes first into a marked folder beside the destination, which a failed copy
    // takes away with it: the destination is the whole copy or as it was, never half of it.
    const QFileInfo target(to);
    // The temporary folder is created in the destination's parent, so that parent has to exist
    // first.
    if (!FileOps::makeFolder(target.absolutePath()))
        return false;
    QTemporaryDir staging(FileOps::temporaryTemplate(target.absolutePath(), target.fileName()));
    if (!staging.isValid())
        return false;
    QStringList files;
    // Without Hidden and System the filter would pass over such files, and the copy would report
    // success without them. Links to folders are not followed.
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        // The path below the source is used twice, under the temporary folder and under the
        // destination: D:/Param/Sub/a.txt seen from D:/Param gives Sub/a.txt.
        const QString relative = QDir(from).relativeFilePath(info.filePath());
        const QString staged = staging.path() + QLatin1Char('/') + relative;
        // A link to a folder goes to the file copy, since the iterator does not enter it. Should
        // that copy fail, the whole call fails.
        if (info.isDir() && !info.isSymLink()) {
            if (!FileOps::makeFolder(staged))
                return false;
        } else {
            if (!FileOps::copy(info.filePath(), staged, true))
                return false;
            // Only files are listed, because the second stage moves file by file and makes the
            // folders each one needs.
            files << relative;
        }
    }
    // With no destination yet, a single rename turns the temporary folder into it. The destructor
    // of staging then finds nothing left at the old path.
    if (!target.exists())
        return FileOps::renameNoReplace(staging.path(), to);
    // Into the folder already there, files of the same name replaced, as the desktop's copy does;
    // each rename is one step that needs no room on the disk.
    for (const QString &relative : std::as_const(files)) {
        const QString into = to + QLatin1Char('/') + relative;
        // A rename does not create folders, so the sub-folder of a nested file is made first when
        // the destination lacks it.
        if (!FileOps::makeFolder(QFileInfo(into).absolutePath()) ||
            !FileOps::renameReplacing(staging.path() + QLatin1Char('/') + relative, into))
            return false;
    }
    return true;
}

// When the desktop copy already exists, a Yes merges into it: files of the same name are replaced,
// and those that Param does not have stay. That is why the question defaults to No and suggests
// renaming the old folder first.
void SettingsBackup::CopyFolderPersoToDesktopClick()
{
    const QString desktop = desktopOrReport();
    if (desktop.isEmpty())
        return;
    const QString source = DonneFolderAppli() + QStringLiteral("Param/");
    const QString destination = desktop + QLatin1Char('/') + DesktopCopyName;
    const QString caption = QStringLiteral("Quillane et copie de dossier...");
    if (QFileInfo::exists(destination)) {
        const QString text = QStringLiteral(
            "Un dossier nommé \"Quillane\" est déjà présent sur votre Bureau !\r\n\r\nVous pouvez cliquer sur "
            "\"NON\" afin d'annuler cette opération.\r\nEnsuite, renommer ce dossier par exemple en "
            "\"Quillane_1\".\r\nPuis, recommencer cette opération de copie du dossier utilisateur\r\npersonnel de "
            "Quillane.\r\nAinsi, vous pourrez sauvegarder plusieurs copies de ce dossier...\r\n\r\nDÉSIREZ-VOUS TOUT "
            "DE MÊME ÉCRASER CE DOSSIER ?");
        if (ask(QStringLiteral("Dossier présent sur votre Bureau..."), text, Prompter::Icon::Warning,
                Prompter::Button::No) != Prompter::Button::Yes)
            return;
        if (!ShellCopyFolder(source, destination))
            Prompter::instance()->error(caption, QStringLiteral("ECHEC A LA PROCEDURE DE CETTE COPIE\r\n\r\nLe "
                                                                "dossier nommé \"Quillane\", n'a pas été copié !"));
        return;
    }
    if (!ShellCopyFolder(source, destination))
        Prompter::instance()->error(
            caption, QStringLiteral("ECHEC A LA PROCEDURE DE CETTE COPIE\r\n\r\nLe dossier Quillane n'a pas été copié !"));
}

void SettingsBackup::RestaurationINI()
{
    // The dialog is destroyed on return from execOwnWindow. It is handed endWithoutSaving because
    // the closing save would otherwise write the settings of this session over the file just
    // restored.
    auto dialog = std::make_unique<TRestauration>(m_door.window, m_door.frame, m_door.formats, m_door.endWithoutSaving);
    m_door.frame.execOwnWindow(*dialog);
}
