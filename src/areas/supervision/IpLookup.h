#pragma once

#include <QString>

class QObject;

// The local network address and the public Internet address of this machine, from the menu
// item "Trouver mon IP" and the console's "IP PCR".
namespace IpLookup {
void StartIpLookup(QObject *sender);
void RunIpLookup(QObject *sender);
// Where the last lookup left the address page.
QString GetIpTempFile();
// Empty when none can be found.
QString GetLocalIp();
// Read from the last address page: "échoué" when it holds no address.
QString GetPublicIp();
void MsgFugDonneIP();
void MsgFugIPNoConnect();

// The caption of the lookup's notices.
inline constexpr const char *kCaption = "Service IP de Quillane";
} // namespace IpLookup
