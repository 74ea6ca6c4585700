/*
 * Runs the update check as a chain of steps, each of which ends with a notice or hands on to the
 * next: a server is set, a connection exists, the version file downloads, and its number is
 * compared with kVersionCode. The wait cursor is set once at the start, and the step that ends the
 * chain restores it, because Qt stacks override cursors and needs one restore for each set.
 */
#include "supervision/UpdateCheck.h"

#include <QApplication>

#include "app/TMainFormQL.h"
#include "platform/IniFile.h"
#include "platform/SoundCues.h"
#include "platform/TransientNotice.h"
#include "supervision/InternetServices.h"
#include "supervision/TUpdateVersion.h"

void VerifMisesAJourClick(TMainFormQL &, QObject *sender)
{
    // Tested before the cursor changes, so this return has nothing to restore.
    if (!InternetServices::serverIsSet()) {
        InternetServices::MsgFugNoServer(QString::fromUtf8(UpdateCheck::kCaption));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    UpdateCheck::TestConnect(sender);
}

namespace UpdateCheck {

// Both the download's target and the file read afterwards. MainFormQL must exist, as it gives the
// folder.
QString versionFilePath()
{
    return MainFormQL->GetTempDirectory() + QStringLiteral("versionql_p.txt");
}

void TestConnect(QObject *sender)
{
    if (InternetServices::DetectionConnexion()) {
        TestUpdate(sender);
        return;
    }
    // Restored before the notice, so that the user does not read it under the wait cursor.
    QApplication::restoreOverrideCursor();
    MsgFugNoConnect();
}

void TestUpdate(QObject *)
{
    if (!InternetServices::TelechargerFichier(InternetServices::serverPage(QStringLiteral("version/v_ql_p.txt")),
                                              versionFilePath())) {
        // No page, an error page or a time-out says nothing about the published version.
        QApplication::restoreOverrideCursor();
        MsgFugVersionUnknown();
        return;
    }
    const int dispo = IniFile(versionFilePath()).ReadInteger(QStringLiteral("version"), QStringLiteral("dispo"), 0);
    // An equal number counts as up to date; only a higher one opens the update window.
    if (dispo <= kVersionCode) {
        QApplication::restoreOverrideCursor();
        MsgFugVersionOK();
        return;
    }
    GetFormUpdate();
}

void GetFormUpdate()
{
    {
        // The inner block destroys the window before the cursor is restored.
        TUpdateVersion window(MainFormQL);
        window.exec();
    }
    QApplication::restoreOverrideCursor();
}

void MsgFugNoConnect()
{
    InternetServices::MsgFugNoConnection(QString::fromUtf8(kCaption), SoundCues::JoueAlarm05);
}

void MsgFugVersionUnknown()
{
    InternetServices::notice(QStringLiteral("La version publiée n'a pas pu être lue sur le serveur :\r\n"
                                            "la mise à jour n'a pas pu être vérifiée."),
                             QString::fromUtf8(kCaption), 450, 501, SoundCues::JoueAlarm05);
}

void MsgFugVersionOK()
{
    InternetServices::notice(QStringLiteral("Ce programme ") + MainFormQL->windowTitle() + QStringLiteral(" est à jour."),
                             QString::fromUtf8(kCaption), 450, 101, SoundCues::JoueRing10, QColor(0, 0, 128));
}

} // namespace UpdateCheck
