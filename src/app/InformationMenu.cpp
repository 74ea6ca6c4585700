#include "app/InformationMenu.h"

#include "app/TAboutBox.h"
#include "app/TCredit.h"
#include "app/TLicence.h"
#include "app/TMainFormQL.h"
#include "app/TipOfDay.h"
#include "face/FaceArea.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"

#include <QAction>
#include <QMenu>

#include <memory>

namespace {
// A fresh window owned by the main window, in its global while it runs modally, released after.
template <typename T, typename Owner> void runModal(T *&global, Owner owner)
{
    auto window = std::make_unique<T>(std::forward<Owner>(owner));
    global = window.get();
    window->exec();
    global = nullptr;
}
} // namespace

InformationMenu::InformationMenu(TMainFormQL &w) : QObject(&w), m_w(w)
{
    const std::pair<const char *, void (InformationMenu::*)()> items[] = {
        {"Apropos1", &InformationMenu::AProposClick},
        {"Licence1", &InformationMenu::Licence1Click},
        {"ppmCredits", &InformationMenu::ppmCreditsClick},
    };
    for (const auto &[name, handler] : items) {
        auto h = handler;
        connect(w.ctl<QAction>(QString::fromLatin1(name)), &QAction::triggered, this, guarded([this, h] { (this->*h)(); }));
    }
    auto *tip =
        Controls::item(w.face().contextMenu(), QStringLiteral("ppmAstuceDuJour"), QStringLiteral("Astuce du jour"));
    connect(tip, &QAction::triggered, this, guarded([this] { ppmAstuceDuJourClick(); }));
}

void InformationMenu::AProposClick()
{
    runModal<TAboutBox, TMainFormQL &>(AboutBox, m_w);
}

void InformationMenu::Licence1Click()
{
    runModal<TLicence, QWidget *>(Licence, &m_w);
}

void InformationMenu::ppmCreditsClick()
{
    runModal<TCredit, QWidget *>(Credit, &m_w);
}

void InformationMenu::ppmAstuceDuJourClick()
{
    TipOfDayExecute(m_w);
}
