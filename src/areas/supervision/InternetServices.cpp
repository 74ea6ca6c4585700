/*
 * Tells whether a server is set, builds its page addresses, probes it, downloads from it and shows
 * the notices that go with these jobs. The main window and its notice pace sit in two file-wide
 * pointers, filled by attach and emptied by detach, and notice() takes its pace from there.
 * Neither DetectionConnexion nor TelechargerFichier tests serverIsSet, so callers do that first.
 */
#include "areas/supervision/InternetServices.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "core/program/PublisherSite.h"
#include "core/program/SettingsFile.h"
#include "platform/FileOps.h"
#include "platform/HttpGet.h"
#include "platform/IniFile.h"
#include "platform/Shell.h"
#include "platform/SoundCues.h"
#include "platform/TransientNotice.h"

namespace InternetServices {

namespace {
QWidget *s_window = nullptr;
NoticePace *s_pace = nullptr;
} // namespace

void attach(QWidget &window, NoticePace &pace)
{
    s_window = &window;
    s_pace = &pace;
}

void detach(const QWidget &window)
{
    // A window other than the attached one changes nothing, so a late detach of an old window
    // cannot drop the pointers that a newer one has set.
    if (s_window != &window)
        return;
    s_window = nullptr;
    s_pace = nullptr;
}

QWidget *window()
{
    return s_window;
}

// Valid only between attach and detach: the reference is made straight from s_pace, whereas
// window() may return null.
NoticePace &pace()
{
    return *s_pace;
}

bool serverIsSet()
{
    IniFile ini(SettingsFile::path());
    if (!ini.ValueExists(QStringLiteral("WEB"), QStringLiteral("Site")))
        return false;
    const QUrl url(PublisherSite::address());
    // An address typed without its scheme fails the scheme test; a scheme with nothing behind it
    // fails the host test.
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

QUrl serverPage(const QString &path)
{
    return PublisherSite::page(path);
}

void notice(const QString &text, const QString &caption, int width, int rounds, void (*cue)(), const QColor &textColor)
{
    TransientNotice::WithOk n;
    n.text = text;
    n.caption = caption;
    n.type = TransientNotice::Type::Custom;
    n.width = width;
    n.height = 127;
    n.rounds = rounds;
    n.textColor = textColor;
    n.cue = cue;
    TransientNotice::showWithOk(pace(), n);
}

void MsgFugNoServer(const QString &caption)
{
    notice(QStringLiteral("Aucun serveur n'est indiqué pour ce service.\r\n"
                          "Son adresse se règle dans Param/Quilpar.ini, section [WEB], clé Site."),
           caption, 420, TransientNotice::kOkRounds, SoundCues::JoueAlarm05);
}

void MsgFugNoConnection(const QString &caption, void (*cue)())
{
    notice(QStringLiteral("Cette machine n'est pas connectée à Internet"), caption, 350, 501, cue);
}

bool DetectionConnexion()
{
    // The server taking the connection will do: its home page may be slow, large or refused.
    return HttpGet::answers(serverPage(QString()), QByteArrayLiteral("InetURL:/1.0"));
}

void openServerPage(const QString &path, const QString &caption)
{
    if (!serverIsSet()) {
        MsgFugNoServer(caption);
        return;
    }
    Shell::instance()->openUrlOrTell(serverPage(path));
}

bool TelechargerFichier(const QUrl &url, const QString &destination)
{
    const QByteArray agent = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLatin1();
    const HttpGet::Result answer = HttpGet::get(url, agent);
    // A body that did not reach the disk whole counts as not downloaded.
    const bool written = FileOps::writeAtomically(destination, answer.body);
    // The body is written before the status is judged: a 404 that carries a page leaves that page
    // in destination and still returns false.
    return written && answer.ok && answer.status >= 200 && answer.status < 300;
}

} // namespace InternetServices
