#include "stub_back/StubBackArea.h"

#include "app/TMainFormQL.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

using Controls::make;

StubBackArea::StubBackArea(TMainFormQL &w) : QObject(&w), m_w(w)
{
    QWidget *base = w.ctl<QWidget>(QStringLiteral("RbPanelBase"));
    auto *back = make<ColorPanel>(base, QStringLiteral("RbPanelDosChq"), 43, 30, 654, 267);
    back->setFrameShape(QFrame::Box);
    back->lower(); // the face covers it while shown
    auto *stub = make<ColorPanel>(base, QStringLiteral("RbPanelSoucheHaute"), 43, 5, 654, 64);
    stub->setFrameShape(QFrame::Box);
    stub->hide();

    make<QToolButton>(base, QStringLiteral("BtnSoucheUp"), 700, 8, 17, 17)->setArrowType(Qt::UpArrow);
    make<QToolButton>(base, QStringLiteral("BtnSoucheDown"), 700, 8, 17, 17)->setArrowType(Qt::DownArrow);
    Controls::item(w.ctl<QMenu>(QStringLiteral("cbMenuContextuel")), QStringLiteral("ItemSoucheHaute"),
                   QStringLiteral("Inclure la souche supérieure"), true);
}

void StubBackArea::SauveDosCheque()
{
    // Nothing of the back page can change yet.
}

void StubBackArea::WriteSoucheSup()
{
    // Nothing of the upper stub can change yet.
}

void StubBackArea::ReadSoucheSup()
{
    // Nothing of the upper stub is stored yet.
}
