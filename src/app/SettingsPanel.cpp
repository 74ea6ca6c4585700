/*
 * Opens, closes and switches the settings panel under the cheque by changing the main window's
 * height and the active tab. Menu actions and double-clicks on the cheque mostly end in toggle,
 * while the arrow buttons have their own handlers. No flag records the state: isOpen reads the
 * window's height, so every change of height here goes together with setOpenButtons or
 * setClosedButtons. While the back of the cheque is shown, the tabs that belong to the face are
 * refused, first by refusedOnBack and again by the show handlers the constructor sets on them.
 */
#include "app/SettingsPanel.h"

#include "app/FactoryValuesCheck.h"
#include "app/MainShell.h"
#include "app/TMainFormQL.h"
#include "face/FaceArea.h"
#include "formats/FormatsArea.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/PageControl.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QToolButton>

using Controls::make;

namespace {

// The object name matters: setOpenButtons and setClosedButtons find the arrows by it. The hint is
// read as UTF-8 because the French texts have accents.
QToolButton *arrow(QWidget *parent, const char *name, int left, int top, Qt::ArrowType type, const char *hintText)
{
    auto *b = make<QToolButton>(parent, QString::fromLatin1(name), left, top, 17, 17);
    b->setArrowType(type);
    b->setAutoRaise(true);
    Controls::hint(b, QString::fromUtf8(hintText));
    return b;
}

// The settings tabs refused while the back of the cheque is shown.
const char *const kRefusingTabs[] = {"OngletSignature",  "OngletAffGeant",   "OngletLibelInclin",
                                     "OngletParamCtrl1", "OngletParamCtrl2", "OngletJournalEcrit",
                                     "OngletParamImpr1", "OngletParamImpr2", "OngletPreferences",
                                     "OngletBenPrior",   "OngletMonnaie",    "OngletConfigFonte"};

// The controls outside the face whose double-click toggles the panel on a tab.
const std::pair<const char *, void (SettingsPanel::*)()> kOpeners[] = {
    {"imgSignature", &SettingsPanel::GetOngletSignature},
};

} // namespace

// Looks up controls, actions and tabs by name, so the main window must have built its face, its
// menus and its pages before this runs. The window is the parent and deletes this object.
SettingsPanel::SettingsPanel(TMainFormQL &w) : QObject(&w), m_w(w)
{
    QWidget *face = w.face().facePanel();
    QWidget *band = qobject_cast<QWidget *>(w.findControl(QStringLiteral("RbPanelBasChq")));
    // When the window has no such band, a strip 37 pixels high is made at the bottom of the face:
    // a face 300 high puts it at 263. An arrow at 12 with a height of 17 ends at 29 and fits in
    // it.
    if (!band)
        band = make<QWidget>(face, QStringLiteral("RbPanelBasChq"), 0, face->height() - 37, face->width(), 37);
    auto *show =
        arrow(band, "BtnMontrerVolet", 603, 12, Qt::DownArrow, "Options de réglages du format de chèques en cours...");
    auto *hide = arrow(band, "BtnCacherVolet", 603, 12, Qt::UpArrow, "Cacher ces options de réglages...");
    QWidget *back = w.ctl<QWidget>(QStringLiteral("RbPanelDosChq"));
    auto *showBack =
        arrow(back, "btnMontrerVoletDos", 605, 239, Qt::DownArrow, "Options de réglages du dos de chèques...");
    auto *hideBack = arrow(back, "BtnCacherVoletDos", 605, 239, Qt::UpArrow, "Cacher ces options de réglages...");
    // The two arrows of a pair lie on the same spot, (603, 12) on the face and (605, 239) on the
    // back, so only one of each may be visible. Hiding these two matches a panel that starts
    // closed.
    hide->hide();
    hideBack->hide();

    connect(hide, &QToolButton::clicked, this, guarded([this] { CacherVolet(); }));
    connect(show, &QToolButton::clicked, this, guarded([this] { m_w.formats().MontrerVolet(); }));
    connect(w.ctl<QAction>(QStringLiteral("Reglage")), &QAction::triggered, this,
            guarded([this] { m_w.formats().MontrerVolet(); }));
    connect(showBack, &QToolButton::clicked, this, guarded([this] {
                // The back's own opener: always on the back's tab.
                m_w.setOuterHeight(TMainFormQL::kOpenHeight);
                // OngletDosCheque is not among the refused tabs, so putting it in front does not
                // close the panel again.
                m_w.shell().PageCtrlBase()->setActivePage(tab("OngletDosCheque"));
                setOpenButtons();
            }));
    connect(hideBack, &QToolButton::clicked, this, guarded([this] {
                m_w.setOuterHeight(TMainFormQL::kClosedHeight);
                setClosedButtons();
            }));

    const std::pair<const char *, void (SettingsPanel::*)()> items[] = {
        {"ParamControl", &SettingsPanel::GetOngletParamCtrl},
        {"ParamPrint", &SettingsPanel::GetOngletParamAvances},
        {"Preferences", &SettingsPanel::GetOngletPreferences},
        {"ppmSignature", &SettingsPanel::GetOngletSignature},
        {"ppmAngleTextOut", &SettingsPanel::GetOngletAngleTextOut},
        {"Paramfonte", &SettingsPanel::GetOngletParamFont}};
    for (const auto &[name, handler] : items) {
        auto h = handler;
        connect(w.ctl<QAction>(QString::fromLatin1(name)), &QAction::triggered, this,
                guarded([this, h] { (this->*h)(); }));
    }

    connect(w.ctl<QAction>(QStringLiteral("ppmBigAffichage")), &QAction::triggered, this,
            guarded([this] { ppmBigAffichageClick(); }));

    // The double-clicks on the cheque face that open the panel (the back's logos open it by themselves).
    const FaceArea &f = w.face();
    const std::pair<QObject *, void (SettingsPanel::*)()> faceOpeners[] = {
        {f.wordsLabel(1), &SettingsPanel::GetOngletParamFont},
        {f.wordsLabel(2), &SettingsPanel::GetOngletParamFont},
        {f.wordsLabel(3), &SettingsPanel::GetOngletParamFont},
        {f.placeEdit(), &SettingsPanel::GetOngletParamFont},
        {f.payeeEdit(), &SettingsPanel::GetOngletParamFont},
        {f.slantedLabel(), &SettingsPanel::GetOngletAngleTextOut},
    };
    // The filter only sees events of objects it is installed on, and the map tells it which opener
    // belongs to the object; a control needs both.
    for (const auto &[control, opener] : faceOpeners) {
        control->installEventFilter(this);
        m_openers.insert(control, opener);
    }
    // These controls may be absent from the window; one that is not found is passed over.
    for (const auto &[name, opener] : kOpeners) {
        if (QObject *control = w.findControl(QString::fromLatin1(name))) {
            control->installEventFilter(this);
            m_openers.insert(control, opener);
        }
    }

    // Covers the ways to reach a tab that do not go through toggle, such as a click on the tab
    // itself. OngletSoucheSup is left out of kRefusingTabs because its handler also runs the check
    // of the factory values; refusesOnBack therefore tests it by itself.
    PageControl *pages = w.shell().PageCtrlBase();
    for (const char *name : kRefusingTabs)
        pages->setOnShow(tab(name), [this] { refuseOnBack(); });
    pages->setOnShow(tab("OngletSoucheSup"), [this] {
        refuseOnBack();
        FactoryValuesCheckSoucheSup(m_w);
    });
}

QWidget *SettingsPanel::tab(const char *name) const
{
    return m_w.shell().page(name);
}

// An exact comparison: at 592 the panel is open, and at 420 or any other height it counts as
// closed, so that toggle would open it.
bool SettingsPanel::isOpen() const
{
    return m_w.outerHeight() == TMainFormQL::kOpenHeight;
}

// Both sides are switched together although one of them is out of sight, so the right arrow is
// there when the cheque is turned over.
void SettingsPanel::setOpenButtons()
{
    m_w.ctl<QWidget>(QStringLiteral("btnMontrerVoletDos"))->hide();
    m_w.ctl<QWidget>(QStringLiteral("BtnMontrerVolet"))->hide();
    m_w.ctl<QWidget>(QStringLiteral("BtnCacherVolet"))->show();
    m_w.ctl<QWidget>(QStringLiteral("BtnCacherVoletDos"))->show();
}

void SettingsPanel::setClosedButtons()
{
    m_w.ctl<QWidget>(QStringLiteral("btnMontrerVoletDos"))->show();
    m_w.ctl<QWidget>(QStringLiteral("BtnMontrerVolet"))->show();
    m_w.ctl<QWidget>(QStringLiteral("BtnCacherVolet"))->hide();
    m_w.ctl<QWidget>(QStringLiteral("BtnCacherVoletDos"))->hide();
}

// With the panel open on OngletSignature, asking for OngletSignature closes it, while asking for
// OngletPreferences changes the tab and leaves it open. The closing test comes before the refusal,
// so an open panel can still be closed by its own tab while the back is shown.
void SettingsPanel::toggle(QWidget *target)
{
    PageControl *pages = m_w.shell().PageCtrlBase();
    if (isOpen() && pages->activePage() == target) {
        m_w.setOuterHeight(TMainFormQL::kClosedHeight);
        setClosedButtons();
        return;
    }
    if (refusedOnBack(target))
        return;
    // The tab changes before the window grows, so the panel appears with the right page already in
    // front.
    pages->setActivePage(target);
    m_w.setOuterHeight(TMainFormQL::kOpenHeight);
    setOpenButtons();
}

bool SettingsPanel::refusesOnBack(QWidget *page) const
{
    if (page == tab("OngletSoucheSup"))
        return true;
    for (const char *name : kRefusingTabs)
        if (page == tab(name))
            return true;
    return false;
}

// A face tab refused while the back is shown stays refused: its show handler closes the panel and
// tells the user, and nothing may open it again behind the notice.
bool SettingsPanel::refusedOnBack(QWidget *target)
{
    if (m_w.faceShown() || !refusesOnBack(target))
        return false;
    PageControl *pages = m_w.shell().PageCtrlBase();
    // A tab that is already in front would not be shown anew, and its show handler would not run;
    // the refusal is then called directly. In the other case the change of tab sets off the
    // handler, which refuses by itself.
    if (pages->activePage() == target)
        refuseWhileBackShown();
    else
        pages->setActivePage(target);
    return true;
}

bool SettingsPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Only the left button counts. The event is not consumed: the base class result is returned,
    // so the control still gets its double-click.
    if (event->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const auto it = m_openers.constFind(watched);
        if (it != m_openers.constEnd()) {
            const auto opener = it.value();
            HandlerGuard::run([this, opener] { (this->*opener)(); });
        }
    }
    return QObject::eventFilter(watched, event);
}

// Unlike the toggles, this never closes the panel. The action is disabled once the tab is open,
// and CacherVolet enables it again. The refusal is tested first, so that neither the arrows nor
// the height change on the back.
void SettingsPanel::ppmBigAffichageClick()
{
    if (refusedOnBack(tab("OngletAffGeant")))
        return;
    GestionFlechesUpDown();
    m_w.setOuterHeight(TMainFormQL::kOpenHeight);
    m_w.ctl<QAction>(QStringLiteral("ppmBigAffichage"))->setEnabled(false);
    m_w.shell().PageCtrlBase()->setActivePage(tab("OngletAffGeant"));
}

// Aims at the first of two pages: with OngletParamCtrl2 in front, this goes back to
// OngletParamCtrl1 instead of closing the panel.
void SettingsPanel::GetOngletParamCtrl()
{
    toggle(tab("OngletParamCtrl1"));
}

// As with the control pages, OngletParamImpr2 in front leads to OngletParamImpr1 and not to a
// closed panel.
void SettingsPanel::GetOngletParamAvances()
{
    toggle(tab("OngletParamImpr1"));
}

void SettingsPanel::GetOngletPreferences()
{
    toggle(tab("OngletPreferences"));
}

void SettingsPanel::GetOngletSignature()
{
    toggle(tab("OngletSignature"));
}

// The one toggle here whose tab is not refused on the back, so it works on both sides of the
// cheque.
void SettingsPanel::GetOngletParamLogos()
{
    toggle(tab("OngletDosCheque"));
}

void SettingsPanel::GetOngletAngleTextOut()
{
    toggle(tab("OngletLibelInclin"));
}

void SettingsPanel::GetOngletParamFont()
{
    toggle(tab("OngletConfigFonte"));
}

void SettingsPanel::GetOngletSoucheSup()
{
    toggle(tab("OngletSoucheSup"));
}

void SettingsPanel::EditLigne3SoucheHauteDblClick()
{
    GetOngletSoucheSup();
}

void SettingsPanel::CacherVolet()
{
    setClosedButtons();
    m_w.setOuterHeight(TMainFormQL::kClosedHeight);
    for (const char *name :
         {"Reglage", "ParamPrint", "ParamControl", "Preferences", "ppmSignature", "ppmBigAffichage", "ppmAngleTextOut"})
        m_w.ctl<QAction>(QString::fromLatin1(name))->setEnabled(true);
    // Gives the keyboard back to the side in view, the amount on the face or the first line of the
    // back, since the control that had it may lie in the panel now out of sight.
    if (m_w.faceShown())
        m_w.face().amountEdit()->setFocus();
    else if (QWidget *line = qobject_cast<QWidget *>(m_w.findControl(QStringLiteral("EditDosLigne1"))))
        line->setFocus();
}

void SettingsPanel::GestionFlechesUpDown()
{
    setOpenButtons();
}

void SettingsPanel::WarningParamSignature()
{
    // 500 lies between the closed height of 420 and the open one of 592, so this test tells the
    // two apart. An open panel is closed only if the tab of the back is in front; any other tab
    // stays as it is.
    if (m_w.outerHeight() > 500 && m_w.shell().PageCtrlBase()->activePage() == tab("OngletDosCheque")) {
        m_w.setOuterHeight(TMainFormQL::kClosedHeight);
        m_w.ctl<QAction>(QStringLiteral("ppmSignature"))->setEnabled(true);
        setClosedButtons();
    }
}

// The mirror of WarningParamSignature: it closes the panel when the signature tab is in front, and
// enables the same ppmSignature action.
void SettingsPanel::WarningParamLogosHB()
{
    if (m_w.outerHeight() > 500 && m_w.shell().PageCtrlBase()->activePage() == tab("OngletSignature")) {
        m_w.setOuterHeight(TMainFormQL::kClosedHeight);
        m_w.ctl<QAction>(QStringLiteral("ppmSignature"))->setEnabled(true);
        setClosedButtons();
    }
}

// The show handler of the refused tabs. With the face shown it does nothing and the tab opens
// normally.
void SettingsPanel::refuseOnBack()
{
    if (!m_w.faceShown())
        refuseWhileBackShown();
}

// The panel is closed and the arrows are set before the message, so the window is already in its
// closed state when the user reads it.
void SettingsPanel::refuseWhileBackShown()
{
    m_w.setOuterHeight(TMainFormQL::kClosedHeight);
    setClosedButtons();
    m_w.MsgFugNoOngletDosChq();
}
