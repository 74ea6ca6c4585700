/*
 * Finds the machine's local address through a network module and its public one by downloading a
 * small page from the server, then shows both in a notice. StartIpLookup sets the wait cursor and
 * hands over to RunIpLookup, whose two ways out each restore it once. The downloaded page stays in
 * the temporary folder, where GetPublicIp reads it again whenever it is asked.
 */
#include "areas/supervision/IpLookup.h"

#include <QApplication>
#include <QFile>

#include "areas/supervision/InternetServices.h"
#include "platform/Cp1252.h"
#include "platform/FileOps.h"
#include "platform/ProgramModule.h"
#include "platform/SoundCues.h"
#include "platform/TransientNotice.h"
#include "platform/net/NetModule.h"

namespace IpLookup {

void StartIpLookup(QObject *sender)
{
    // Tested before the cursor is changed, so this early return has nothing to restore.
    if (!InternetServices::serverIsSet()) {
        InternetServices::MsgFugNoServer(QString::fromUtf8(kCaption));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RunIpLookup(sender);
}

void RunIpLookup(QObject *)
{
    if (!InternetServices::DetectionConnexion()) {
        QApplication::restoreOverrideCursor();
        MsgFugIPNoConnect();
        return;
    }
    // The result is not needed here: a failed download leaves an empty file or an error page,
    // which GetPublicIp turns into its failure texts.
    InternetServices::TelechargerFichier(InternetServices::serverPage(QStringLiteral("getip.php")), GetIpTempFile());
    MsgFugDonneIP();
}

QString GetIpTempFile()
{
    return FileOps::userTempFolder() + QStringLiteral("getip.txt");
}

QString GetLocalIp()
{
    // Resolved on the first call only; a module that is not found then stays null for the rest of
    // the run, and the address comes back empty.
    static const auto localIp =
        reinterpret_cast<QuillaneLocalIp>(ProgramModule::resolve("quillane_net", "quillaneLocalIp"));
    QString address;
    if (localIp)
        localIp(address);
    return address;
}

QString GetPublicIp()
{
    QFile file(GetIpTempFile());
    QString line;
    if (file.open(QIODevice::ReadOnly)) {
        const QStringList lines = Cp1252::decode(file.readAll()).split(QLatin1Char('\n'));
        // The address is expected on the eleventh line, index 10, so a page of ten lines or fewer
        // leaves the text empty and gives "échoué".
        if (lines.size() > 10)
            line = lines.at(10);
    }
    // Blanks and control characters at both ends, as a line is trimmed.
    qsizetype from = 0, to = line.size();
    while (from < to && line.at(from) <= QLatin1Char(' '))
        ++from;
    while (to > from && line.at(to - 1) <= QLatin1Char(' '))
        --to;
    // For the seven characters of two blanks, "abcd" and a carriage return, from stops at 2 and to
    // at 6, so mid(2, 4) keeps "abcd".
    line = line.mid(from, to - from);
    if (line.isEmpty())
        return QStringLiteral("échoué");
    if (line == QLatin1String("<body>"))
        return QStringLiteral("Échoué 404");
    return line;
}

void MsgFugDonneIP()
{
    QApplication::restoreOverrideCursor();
    SoundCues::JoueRing06();
    TransientNotice::WithOk notice;
    notice.text = QStringLiteral("IP locale de ce réseau :  ") + GetLocalIp() + QStringLiteral("\r\n\r\n") +
                  QStringLiteral("IP Internet de ce PC :     ") + GetPublicIp() + QStringLiteral("\r\n\r\n\r\n") +
                  QStringLiteral("NOTA :\r\n") +
                  QStringLiteral("Afin d'enregistrer ou imprimer ces informations, vous pouvez\r\n") +
                  QStringLiteral("taper ou sélectionner la commande \"IP PCR\" via Supervision.\r\n");
    notice.caption = QString::fromUtf8(kCaption);
    notice.type = TransientNotice::Type::Custom;
    notice.width = 430;
    notice.height = 230;
    notice.okTop = 160;
    notice.okPointSize = 10;
    notice.rounds = 1001;
    TransientNotice::showWithOk(InternetServices::pace(), notice);
}

void MsgFugIPNoConnect()
{
    InternetServices::MsgFugNoConnection(QString::fromUtf8(kCaption), SoundCues::JoueAlarm08);
}

} // namespace IpLookup
