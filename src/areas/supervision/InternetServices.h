#pragma once

#include <QColor>
#include <QString>
#include <QUrl>

class QWidget;
struct NoticePace;

// The small Internet services of the update check, the IP lookup and the console. The server is
// the publisher's site of [WEB] Site; it counts as set only once that key is written in the
// settings file, so a fresh folder never reaches out to a host nobody chose.
namespace InternetServices {
// What the services take from the main window while it lives: the owner of their windows, whose
// title they name, and the pace of its notices.
void attach(QWidget &window, NoticePace &pace);
void detach(const QWidget &window);
QWidget *window();
NoticePace &pace();

// True when [WEB] Site names an http or https address.
bool serverIsSet();
// A page of the server.
QUrl serverPage(const QString &path);
// The notice shown by a service started while no server is set.
void MsgFugNoServer(const QString &caption);
// A notice of the main window with its OK button and no icon: 127 pixels high, the caller's
// width, number of rounds and sound.
void notice(const QString &text, const QString &caption, int width, int rounds, void (*cue)(),
            const QColor &textColor = {});
// "Cette machine n'est pas connectée à Internet", for 501 rounds.
void MsgFugNoConnection(const QString &caption, void (*cue)());

// Opens a page of the server in the browser; while no server is set, MsgFugNoServer instead.
void openServerPage(const QString &path, const QString &caption);

// The connectivity probe: the server answers (its home page is not read).
bool DetectionConnexion();
// Downloads url into destination, replacing it. The file always exists afterwards: empty when
// nothing came (no answer, time-out), the answer as received otherwise (an error page included).
// True when the server answered with the page itself (a 2xx status) and the file was written.
bool TelechargerFichier(const QUrl &url, const QString &destination);
} // namespace InternetServices
