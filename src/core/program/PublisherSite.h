#pragma once

#include <QString>
#include <QUrl>

// The publisher's web site, whose address is a setting: [WEB] Site in the settings file.
class PublisherSite
{
public:
    static QString address();
    // A page of the site ("faq_ql.html").
    static QUrl page(const QString &path);
    // The publisher's contact address: [WEB] Contact.
    static QString contact();
};
