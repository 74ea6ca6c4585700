#include "face/FaceArea.h"

#include "app/TMainFormQL.h"
#include "app/MainShell.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"

#include <QAction>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>

using Controls::make;

FaceArea::FaceArea(TMainFormQL &w) : QObject(&w), m_w(w)
{
    auto *base = make<ColorPanel>(w.client(), QStringLiteral("RbPanelBase"), 0, 29,
                                  TMainFormQL::kWidth - TMainFormQL::kFrameWidth, 354);
    base->setColor(16777215);
    auto *face = make<ColorPanel>(base, QStringLiteral("RbPanelFaceCheque"), 43, 30, 654, 267);
    face->setFrameShape(QFrame::Box);
    face->setColor(16773360);

    make<QLabel>(face, QStringLiteral("Label8"), 20, 60, 560, 18);
    make<QLabel>(face, QStringLiteral("Label9"), 20, 85, 560, 18);
    make<QLabel>(face, QStringLiteral("Label10"), 20, 110, 560, 18);
    make<QLineEdit>(face, QStringLiteral("EditBeneficiaire"), 40, 135, 430, 22);
    make<QLineEdit>(face, QStringLiteral("EditSaisieSomme"), 480, 20, 150, 26);
    make<QLineEdit>(face, QStringLiteral("EditLieu"), 420, 170, 110, 18)
        ->setText(QStringLiteral("Villeneuve la Vieille"));
    make<QLineEdit>(face, QStringLiteral("EditDate"), 540, 170, 100, 18);
    make<QLineEdit>(face, QStringLiteral("EditCurrency"), 480, 50, 150, 20)->hide();
    make<QLabel>(face, QStringLiteral("LieuDate"), 420, 190, 220, 16)->hide();

    QWidget *ctrl2 = w.shell().page("OngletParamCtrl2");
    for (int i = 1; i <= 3; ++i)
        make<QLabel>(ctrl2, QStringLiteral("lblCTRL_L%1").arg(i), 400, 10 + 20 * i, 300, 16);

    make<QMenu>(&w, QStringLiteral("cbMenuContextuel"));
}

void FaceArea::fillDate()
{
    const QDate today = QDate::currentDate();
    const QLocale fr(QLocale::French, QLocale::France);
    QString text;
    if (m_w.ctl<QAction>(QStringLiteral("DatageDefaut"))->isChecked())
        text = fr.toString(today, QStringLiteral("d MMMM yyyy"));
    else if (m_w.ctl<QAction>(QStringLiteral("DatageEspace"))->isChecked())
        text = today.toString(QStringLiteral("d M yyyy"));
    else if (m_w.ctl<QAction>(QStringLiteral("DatageTirets"))->isChecked())
        text = today.toString(QStringLiteral("d-M-yyyy"));
    else if (m_w.ctl<QAction>(QStringLiteral("DatageSlach"))->isChecked())
        text = today.toString(QStringLiteral("dd/MM/yyyy"));
    else
        return;
    m_w.ctl<QLineEdit>(QStringLiteral("EditDate"))->setText(text);
}

void FaceArea::SeeScreenLines()
{
}

void FaceArea::GetFont()
{
}

void FaceArea::GardeBenefAuto()
{
}

bool FaceArea::Convertir()
{
    return true;
}
