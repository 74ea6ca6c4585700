/*
 * Checks whether the server publishes a higher version code than this build's and tells the user
 * the result. The click handler sets the wait cursor, TestConnect tests the connection, and
 * TestUpdate downloads the version file and compares the codes. Override cursors stack in Qt, so
 * every way out after the cursor is set has to restore it exactly once; a new branch must do the
 * same.
 */
#include "areas/supervision/UpdateCheck.h"

#include <QApplication>
#include <QWidget>

#include <optional>

#include "areas/supervision/InternetServices.h"
#include "areas/supervision/TUpdateVersion.h"
#include "platform/FileOps.h"
#include "platform/IniFile.h"
#include "platform/SoundCues.h"
#include "platform/TransientNotice.h"

void VerifMisesAJourClick(TMainFormQL &, QObject *sender)
{
    // Tested before the wait cursor is set, so this return has nothing to restore.
    if (!InternetServices::serverIsSet()) {
        InternetServices::MsgFugNoServer(QString::fromUtf8(UpdateCheck::kCaption));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    UpdateCheck::TestConnect(sender);
}

namespace UpdateCheck {

// The download writes to this path, and both publishedVersion and TUpdateVersion read from it.
QString versionFilePath()
{
    return FileOps::userTempFolder() + QStringLiteral("versionql_p.txt");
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

namespace {
// [version] dispo of a version file when it is a version code, none otherwise.
std::optional<int> publishedVersion(const QString &versionFile)
{
    // Digits alone, within the code's range: a login page, an empty answer or a code with a sign
    // or a suffix says nothing about the published version.
    const QString text = IniFile(versionFile).ReadString(QStringLiteral("version"), QStringLiteral("dispo"), QString());
    if (text.isEmpty())
        return std::nullopt;
    // toInt alone would also take a sign or surrounding blanks, so each character is checked
    // first.
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool number = false;
    // Digits can still exceed an int: "6002001" gives 6002001, while "99999999999" fails the
    // conversion and gives none.
    const int code = text.toInt(&number);
    return number ? std::optional<int>(code) : std::nullopt;
}
} // namespace

void TestUpdate(QObject *)
{
    // Stays empty when the download fails or the file holds no code, and both cases end in the
    // same notice. The file is read only after a successful download, so a copy left by an earlier
    // check is not mistaken for a new answer.
    std::optional<int> dispo;
    if (InternetServices::TelechargerFichier(InternetServices::serverPage(QStringLiteral("version/v_ql_p.txt")),
                                             versionFilePath()))
        dispo = publishedVersion(versionFilePath());
    if (!dispo) {
        // The server answered, but nothing was checked: neither up to date nor without connection.
        QApplication::restoreOverrideCursor();
        MsgFugVersionUnknown();
        return;
    }
    // An equal or lower published code counts as up to date: 6002000 stops here, 6002001 opens the
    // window.
    if (*dispo <= kVersionCode) {
        QApplication::restoreOverrideCursor();
        MsgFugVersionOK();
        return;
    }
    GetFormUpdate();
}

void GetFormUpdate()
{
    {
        TUpdateVersion window(InternetServices::window(), versionFilePath());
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
    InternetServices::notice(QStringLiteral("Ce programme ") + InternetServices::window()->windowTitle() +
                                 QStringLiteral(" est à jour."),
                             QString::fromUtf8(kCaption), 450, 101, SoundCues::JoueRing10, QColor(0, 0, 128));
}

} // namespace UpdateCheck
