/*
 * Reads both addresses from the settings file anew at each call, with a default for each.
 */
#include "core/program/PublisherSite.h"

#include "core/program/SettingsFile.h"
#include "platform/IniFile.h"

QString PublisherSite::address()
{
    QString site =
        IniFile(SettingsFile::path())
            .ReadString(QStringLiteral("WEB"), QStringLiteral("Site"), QStringLiteral("https://quillane.example/"));
    // page() joins a relative path straight onto this text, so the slash must be there.
    if (!site.endsWith(QLatin1Char('/')))
        site += QLatin1Char('/');
    return site;
}

QUrl PublisherSite::page(const QString &path)
{
    return QUrl(address() + path);
}

QString PublisherSite::contact()
{
    return IniFile(SettingsFile::path())
        .ReadString(QStringLiteral("WEB"), QStringLiteral("Contact"), QStringLiteral("contact@quillane.example"));
}
