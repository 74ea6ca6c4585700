#include "formats/FormatsArea.h"

#include "app/TMainFormQL.h"
#include "formats/ChequeNumber.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

using Controls::make;

FormatsArea::FormatsArea(TMainFormQL &w) : QObject(&w), m_w(w)
{
    m_menu = make<QMenu>(&w, QStringLiteral("ppmChoixBanque"));
    auto *group = new QActionGroup(m_menu);
    auto *none = Controls::item(m_menu, QStringLiteral("BqDefaut"), QStringLiteral("Bienvenue"), true);
    group->addAction(none);
    none->setChecked(true);

    QWidget *base = w.ctl<QWidget>(QStringLiteral("RbPanelBase"));
    auto *name = make<QLabel>(base, QStringLiteral("lblBqChoisie"), 200, 3, 300, 22);
    name->setAlignment(Qt::AlignCenter);
    name->setText(QStringLiteral("AUCUN FORMAT SÉLECTIONNÉ"));

    auto *hintPanel = make<ColorPanel>(base, QStringLiteral("PanelHintRB"), 2, 30, 38, 200);
    hintPanel->setColor(16773360);
    for (int n = 1; n <= 9; ++n) {
        auto *rb = make<QRadioButton>(hintPanel, QStringLiteral("RbRBCpt%1").arg(n), 4, 4 + 22 * (n - 1), 32, 18);
        rb->setText(QString::number(n));
        if (n > 3)
            rb->hide();
    }
    w.ctl<QRadioButton>(QStringLiteral("RbRBCpt1"))->setChecked(true);

    // The ten bank shortcuts on the toolbar, hidden until one is assigned.
    QWidget *toolBar = w.ctl<QWidget>(QStringLiteral("ToolBar1"));
    for (int n = 1; n <= 10; ++n) {
        auto *b = make<QToolButton>(toolBar, QStringLiteral("btnRacBq%1").arg(n), 293 + 32 * (n - 1), 3, 32, 22);
        b->setAutoRaise(true);
        Controls::hint(b, QStringLiteral("Raccourci suivant votre format choisi"));
        b->hide();
    }

    QWidget *face = w.ctl<QWidget>(QStringLiteral("RbPanelFaceCheque"));
    make<QLabel>(face, QStringLiteral("RbPanelNumeroCpt"), 20, 240, 200, 18);
    make<QLabel>(face, QStringLiteral("RbPanelNumeroChq"), 230, 240, 120, 18);
    make<QLabel>(face, QStringLiteral("LabelIndicCptSG"), 4, 240, 14, 18)->hide();
}

bool FormatsArea::noFormat() const
{
    return m_w.ctl<QAction>(QStringLiteral("BqDefaut"))->isChecked();
}

int FormatsArea::checkedAccount() const
{
    for (int n = 1; n <= 9; ++n)
        if (m_w.ctl<QRadioButton>(QStringLiteral("RbRBCpt%1").arg(n))->isChecked())
            return n;
    return 0;
}

void FormatsArea::AffecteNumeroChqEtCpt()
{
    if (noFormat()) {
        m_w.ctl<QLabel>(QStringLiteral("RbPanelNumeroChq"))->clear();
        m_w.ctl<QLabel>(QStringLiteral("RbPanelNumeroCpt"))->clear();
        m_w.ctl<QLabel>(QStringLiteral("lblBqChoisie"))->setText(QStringLiteral("AUCUN FORMAT SÉLECTIONNÉ"));
    }
}

void FormatsArea::btnChoixBanqueClick()
{
    if (m_w.BankPromptOpen)
        return;
    // The no-format prompt and the format menu come with the formats themselves.
}

void FormatsArea::IncrementerChqMemory()
{
    // Storing the number per account comes with the account numbers.
    auto *number = m_w.ctl<QLabel>(QStringLiteral("RbPanelNumeroChq"));
    if (!number->text().isEmpty())
        number->setText(ChequeNumber::advance(number->text()));
}
