#pragma once

#include "platform/Cp1252.h"
#include "platform/IniFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a printed cheque leaves behind, as a user would read it in the files.
namespace ChequeRecords {

// The next number stored for the first AXA account, "<absent>" when there is none.
inline QString storedNumber(const QString &settingsFile)
{
    return IniFile(settingsFile)
        .ReadString(QStringLiteral("CHOIX BANQUE"), QStringLiteral("Cheque1AXA"), QStringLiteral("<absent>"));
}

// The numbers of a journal's entries, in file order.
inline QStringList journaledNumbers(const QByteArray &journal)
{
    QStringList numbers;
    for (const QString &line : Cp1252::decode(journal).split(QStringLiteral("\r\n")))
        if (line.startsWith(QStringLiteral("Chèque n° ")))
            numbers << line.mid(10);
    return numbers;
}

} // namespace ChequeRecords
