/*
 * Sets up two flat buttons that start a remembered program or open a remembered document, and two
 * menu commands that open the window where these are chosen. A click reads the path from the
 * settings file, while hovering plays a sound and takes the hint from the label of the shell that
 * holds the program's name. Buttons are numbered 1 and 2 throughout, in the object names, the
 * "Progr" keys and the sounds, and stored at k - 1.
 */
#include "app/ProgramLaunchers.h"

#include "app/TLiensProgrLance.h"
#include "areas/face/FaceArea.h"
#include "core/program/SettingsFile.h"
#include "frame/MainShell.h"
#include "frame/WindowFrame.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "platform/SoundCues.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <memory>

namespace {
QString defaultHint(int k)
{
    return QStringLiteral("Lancement direct du programme n°%1").arg(k);
}
} // namespace

ProgramLaunchers::ProgramLaunchers(QWidget &window, WindowFrame &frame, MainShell &shell, FaceArea &face)
    : QObject(&window), m_window(window), m_frame(frame), m_shell(shell), m_face(face)
{
    for (int k = 1; k <= 2; ++k) {
        // The tops are at 222 for k = 1 and 262 for k = 2; with a height of 35, this leaves 5
        // pixels between the buttons.
        auto *b = Controls::make<QToolButton>(frame.client(), QStringLiteral("BtnLance%1").arg(k), 702,
                                              222 + 40 * (k - 1), 33, 35);
        b->setAutoRaise(true);
        // Without tracking, Qt sends move events only while a mouse button is held, and hovering
        // would reach the filter only through Enter.
        b->setMouseTracking(true);
        Controls::hint(b, defaultHint(k));
        b->installEventFilter(this);
        b->raise();
        connect(b, &QToolButton::clicked, this, guarded([this, k] { BtnLanceClick(k); }));
        m_buttons[k - 1] = b;
    }
    connect(shell.launchersItem(), &QAction::triggered, this, guarded([this] { ItemMemoryProgrLanceClick(); }));
    auto *item = Controls::item(face.contextMenu(), QStringLiteral("Mmoriserdeuxprogrammeslancer1"),
                                QStringLiteral("Mémoriser deux programmes à lancer"));
    connect(item, &QAction::triggered, this, guarded([this] { ItemMemoryProgrLanceClick(); }));
}

void ProgramLaunchers::ItemMemoryProgrLanceClick()
{
    // The window lives only for this call: it is destroyed once execOwnWindow returns. It gets the
    // face's painting as a callback, so it needs no access to the face itself.
    auto window = std::make_unique<TLiensProgrLance>(&m_window, m_shell,
                                                     [this](ColorPanel *panel) { m_face.paintInFaceColour(panel); });
    m_frame.execOwnWindow(*window);
}

void ProgramLaunchers::BtnLanceClick(int k)
{
    // Read at each click, so a path stored in the file since the last click is used without a
    // restart.
    IniFile ini(SettingsFile::path());
    const QString key = QStringLiteral("Progr%1").arg(k);
    if (ini.ValueExists(QStringLiteral("PATH"), key)) {
        // A program is started on its own; a document opens with its usual application.
        const QString path = ProgramFolder::slashes(ini.ReadString(QStringLiteral("PATH"), key, QString()));
        const QFileInfo info(path);
        // A folder also counts as executable on Unix, hence the isFile test: a folder goes to
        // openPathOrTell like a document.
        if (info.isFile() && info.isExecutable())
            Shell::instance()->startDetached(path, {});
        else
            Shell::instance()->openPathOrTell(path);
        return;
    }
    SoundCues::JoueSon000();
    Prompter::Message m;
    m.text = QStringLiteral("   AUCUN CHEMIN N°%1 N'EST ENCORE MÉMORISÉ !\r\n\r\n  Il faut auparavant réaliser les "
                            "manipulations suivantes :\r\n\r\n-  Clic droit dans l'interface principale.\r\n-  Clic "
                            "sur l'item \"Mémoriser deux programmes à lancer\".\r\n-  Clic sur le bouton "
                            "\"Rechercher...\".\r\n-  Ensuite, ce bouton INVISIBLE sera fonctionnel.")
                 .arg(k);
    Prompter::instance()->message(m);
}

void ProgramLaunchers::BtnLanceMouseMove(int k)
{
    SoundCues::playProgramSound(k == 1 ? QStringLiteral("Son008.wav") : QStringLiteral("Son009.wav"), false);
    // The label is read at each move, so a changed name shows at the next hover; an empty one
    // brings back the numbered default hint.
    const QString name = m_shell.launcherNameLabel(k)->text();
    Controls::hint(m_buttons[k - 1], name.isEmpty() ? defaultHint(k) : name);
}

bool ProgramLaunchers::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::Enter)
        for (int k = 1; k <= 2; ++k)
            if (watched == m_buttons[k - 1])
                HandlerGuard::run([this, k] { BtnLanceMouseMove(k); });
    // The event is passed on, so the button still gets its own hover and click handling.
    return QObject::eventFilter(watched, event);
}
