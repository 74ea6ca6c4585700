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
    if (!InternetServices::serverIsSet()) {
        InternetServices::MsgFugNoServer(QString::fromUtf8(UpdateCheck::kCaption));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    UpdateCheck::TestConnect(sender);
}

namespace UpdateCheck {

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
        TUpdateVersion window(MainFormQL);
        window.exec();
    }
    QApplication::restoreOverrideCursor();
}

void MsgFugNoConnect()
{
    TransientNotice::WithOk notice;
    notice.text = QStringLiteral("Cette machine n'est pas connectée à Internet");
    notice.caption = QString::fromUtf8(kCaption);
    notice.type = TransientNotice::Type::Custom;
    notice.width = 350;
    notice.height = 127;
    notice.rounds = 501;
    notice.cue = SoundCues::JoueAlarm05;
    TransientNotice::showWithOk(MainFormQL->noticePace, notice);
}

void MsgFugVersionUnknown()
{
    TransientNotice::WithOk notice;
    notice.text = QStringLiteral("La version publiée n'a pas pu être lue sur le serveur :\r\n"
                                 "la mise à jour n'a pas pu être vérifiée.");
    notice.caption = QString::fromUtf8(kCaption);
    notice.type = TransientNotice::Type::Custom;
    notice.width = 450;
    notice.height = 127;
    notice.rounds = 501;
    notice.cue = SoundCues::JoueAlarm05;
    TransientNotice::showWithOk(MainFormQL->noticePace, notice);
}

void MsgFugVersionOK()
{
    TransientNotice::WithOk notice;
    notice.text = QStringLiteral("Ce programme ") + MainFormQL->windowTitle() + QStringLiteral(" est à jour.");
    notice.caption = QString::fromUtf8(kCaption);
    notice.type = TransientNotice::Type::Custom;
    notice.width = 450;
    notice.height = 127;
    notice.rounds = 101;
    notice.textColor = QColor(0, 0, 128);
    notice.cue = SoundCues::JoueRing10;
    TransientNotice::showWithOk(MainFormQL->noticePace, notice);
}

} // namespace UpdateCheck
