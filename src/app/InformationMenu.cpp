/*
 * Connects four menu actions to handlers that open the about box, the licence, the credits and the
 * tip of the day. The object is a child of the main window and is deleted with it; it keeps
 * references to the window, the frame and the face, which must outlive it.
 */
#include "app/InformationMenu.h"

#include "app/TAboutBox.h"
#include "app/TCredit.h"
#include "app/TLicence.h"
#include "app/TipOfDay.h"
#include "areas/face/FaceArea.h"
#include "frame/MainShell.h"
#include "frame/WindowFrame.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"

#include <QAction>
#include <QMenu>

#include <memory>

namespace {
// A fresh window owned by the main window, its own while it runs modally, released after.
template <typename T, typename... Args> void runModal(WindowFrame &w, Args &&...args)
{
    // Built for each opening, so nothing carries over from the last one; the unique_ptr frees it
    // once execOwnWindow returns or throws.
    auto window = std::make_unique<T>(std::forward<Args>(args)...);
    w.execOwnWindow(*window);
}
} // namespace

InformationMenu::InformationMenu(QWidget &window, WindowFrame &frame, const MainShell &shell, FaceArea &face)
    : QObject(&window), m_window(window), m_frame(frame), m_face(face)
{
    const std::pair<QAction *, void (InformationMenu::*)()> items[] = {
        {shell.aboutItem(), &InformationMenu::AProposClick},
        {shell.licenceItem(), &InformationMenu::Licence1Click},
        {shell.creditsItem(), &InformationMenu::ppmCreditsClick},
    };
    for (const auto &[item, handler] : items) {
        // A plain copy, because C++17 does not let a lambda capture a structured binding, and the
        // lambda outlives the local table.
        auto h = handler;
        connect(item, &QAction::triggered, this, guarded([this, h] { (this->*h)(); }));
    }
    auto *tip = Controls::item(face.contextMenu(), QStringLiteral("ppmAstuceDuJour"), QStringLiteral("Astuce du jour"));
    connect(tip, &QAction::triggered, this, guarded([this] { ppmAstuceDuJourClick(); }));
}

void InformationMenu::AProposClick()
{
    // The box receives a callback for painting a panel in the face's colour, so it needs no
    // FaceArea of its own.
    runModal<TAboutBox>(m_frame, &m_window, [this](ColorPanel *panel) { m_face.paintInFaceColour(panel); });
}

void InformationMenu::Licence1Click()
{
    runModal<TLicence>(m_frame, &m_window, m_frame);
}

void InformationMenu::ppmCreditsClick()
{
    runModal<TCredit>(m_frame, &m_window, m_frame);
}

void InformationMenu::ppmAstuceDuJourClick()
{
    TipOfDayExecute(m_frame, m_window);
}
