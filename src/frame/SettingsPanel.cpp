/*
 * Opens, closes and switches the settings tabs below the cheque by changing the window's height,
 * the active page and the arrow buttons together. The GetOnglet methods all end in toggle(), while
 * the giant display, the back's own arrow and the formats' opener take separate paths. Face tabs
 * are refused while the back is shown, both before a request opens the panel and in the pages'
 * show handlers. No open flag is kept, so code that sets the height must also set the buttons.
 */
#include "frame/SettingsPanel.h"

#include "frame/MainShell.h"
#include "frame/WindowFrame.h"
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

QToolButton *arrow(QWidget *parent, const char *name, int left, int top, Qt::ArrowType type, const char *hintText)
{
    auto *b = make<QToolButton>(parent, QString::fromLatin1(name), left, top, 17, 17);
    b->setArrowType(type);
    b->setAutoRaise(true);
    Controls::hint(b, QString::fromUtf8(hintText));
    return b;
}

// The settings tabs refused while the back of the cheque is shown.
using Tab = MainShell::Tab;
// Read twice: the constructor gives each of these pages a show handler that refuses it, and
// refusesOnBack() tests a target against the list. Tab::UpperStub is refused too but stands apart,
// since its show handler does more work. Tab::Back is absent because it stays usable with the back
// shown.
constexpr Tab kRefusingTabs[] = {Tab::Signature,   Tab::GiantDisplay,  Tab::SlantedLabel, Tab::Controls1,
                                 Tab::Controls2,   Tab::Journal,       Tab::Printing1,    Tab::Printing2,
                                 Tab::Preferences, Tab::PriorityPayee, Tab::Currency,     Tab::Fonts};

} // namespace

SettingsPanel::SettingsPanel(QObject &owner, WindowFrame &w, MainShell &shell, AreaParts parts)
    : QObject(&owner), m_w(w), m_shell(shell), m_parts(std::move(parts))
{
    QWidget *face = m_parts.facePanel;
    QWidget *band = qobject_cast<QWidget *>(w.findControl(QStringLiteral("RbPanelBasChq")));
    if (!band)
        band = make<QWidget>(face, QStringLiteral("RbPanelBasChq"), 0, face->height() - 37, face->width(), 37);
    m_showButton =
        arrow(band, "BtnMontrerVolet", 603, 12, Qt::DownArrow, "Options de réglages du format de chèques en cours...");
    // Each hide arrow lies exactly over its show arrow, so one of the two has to be hidden at any
    // time.
    m_hideButton = arrow(band, "BtnCacherVolet", 603, 12, Qt::UpArrow, "Cacher ces options de réglages...");
    QWidget *back = m_parts.backPanel;
    m_showOnBackButton =
        arrow(back, "btnMontrerVoletDos", 605, 239, Qt::DownArrow, "Options de réglages du dos de chèques...");
    m_hideOnBackButton = arrow(back, "BtnCacherVoletDos", 605, 239, Qt::UpArrow, "Cacher ces options de réglages...");
    m_hideButton->hide();
    m_hideOnBackButton->hide();

    connect(m_hideButton, &QToolButton::clicked, this, guarded([this] { CacherVolet(); }));
    connect(m_showButton, &QToolButton::clicked, this, guarded([this] { m_parts.openOnFormat(); }));
    connect(shell.layoutSettingsItem(), &QAction::triggered, this, guarded([this] { m_parts.openOnFormat(); }));
    connect(m_showOnBackButton, &QToolButton::clicked, this, guarded([this] {
                // The back's own opener: always on the back's tab.
                m_w.setOuterHeight(WindowFrame::kOpenHeight);
                m_shell.PageCtrlBase()->setActivePage(tab(Tab::Back));
                setOpenButtons();
            }));
    connect(m_hideOnBackButton, &QToolButton::clicked, this, guarded([this] {
                m_w.setOuterHeight(WindowFrame::kClosedHeight);
                setClosedButtons();
            }));

    const std::pair<QAction *, void (SettingsPanel::*)()> items[] = {
        {shell.controlSettingsItem(), &SettingsPanel::GetOngletParamCtrl},
        {shell.printSettingsItem(), &SettingsPanel::GetOngletParamAvances},
        {shell.preferencesItem(), &SettingsPanel::GetOngletPreferences},
        {shell.signatureItem(), &SettingsPanel::GetOngletSignature},
        {shell.slantedLabelItem(), &SettingsPanel::GetOngletAngleTextOut},
        {shell.fontSettingsItem(), &SettingsPanel::GetOngletParamFont}};
    for (const auto &[action, handler] : items) {
        auto h = handler;
        connect(action, &QAction::triggered, this, guarded([this, h] { (this->*h)(); }));
    }

    connect(shell.giantDisplayItem(), &QAction::triggered, this, guarded([this] { ppmBigAffichageClick(); }));

    // The double-clicks on the cheque face that open the panel (the back's logos open it by themselves).
    const std::pair<QObject *, void (SettingsPanel::*)()> faceOpeners[] = {
        {m_parts.wordsLabels[0], &SettingsPanel::GetOngletParamFont},
        {m_parts.wordsLabels[1], &SettingsPanel::GetOngletParamFont},
        {m_parts.wordsLabels[2], &SettingsPanel::GetOngletParamFont},
        {m_parts.placeEdit, &SettingsPanel::GetOngletParamFont},
        {m_parts.payeeEdit, &SettingsPanel::GetOngletParamFont},
        {m_parts.slantedLabel, &SettingsPanel::GetOngletAngleTextOut},
    };
    // Unlike the signature's image, these controls are not tested for null, so they must exist.
    // eventFilter() looks the clicked control up in m_openers to find its method.
    for (const auto &[control, opener] : faceOpeners) {
        control->installEventFilter(this);
        m_openers.insert(control, opener);
    }
    // The signature's picture, outside the face's own controls.
    if (QObject *control = m_parts.signatureImage) {
        control->installEventFilter(this);
        m_openers.insert(control, &SettingsPanel::GetOngletSignature);
    }

    PageControl *pages = shell.PageCtrlBase();
    for (Tab t : kRefusingTabs)
        pages->setOnShow(tab(t), [this] { refuseOnBack(); });
    // The defaults are checked at each show of this page, even when the refusal has just closed
    // the panel.
    pages->setOnShow(tab(Tab::UpperStub), [this] {
        refuseOnBack();
        m_parts.checkUpperStubDefaults();
    });
}

QWidget *SettingsPanel::tab(MainShell::Tab t) const
{
    return m_shell.tab(t);
}

bool SettingsPanel::isOpen() const
{
    return m_w.outerHeight() == WindowFrame::kOpenHeight;
}

bool SettingsPanel::hides(const QWidget *control) const
{
    return !isOpen() && m_shell.PageCtrlBase()->isAncestorOf(control);
}

void SettingsPanel::setOpenButtons()
{
    m_showOnBackButton->hide();
    m_showButton->hide();
    m_hideButton->show();
    m_hideOnBackButton->show();
}

void SettingsPanel::setClosedButtons()
{
    m_showOnBackButton->show();
    m_showButton->show();
    m_hideButton->hide();
    m_hideOnBackButton->hide();
}

// With the panel open on Fonts, asking for Fonts again closes it (592 to 420), while asking for
// Signature only changes the page and leaves the height at 592. The closing case is tested before
// the refusal, so a tab that is already open can be closed without a notice whichever side is
// shown.
void SettingsPanel::toggle(QWidget *target)
{
    PageControl *pages = m_shell.PageCtrlBase();
    if (isOpen() && pages->activePage() == target) {
        m_w.setOuterHeight(WindowFrame::kClosedHeight);
        setClosedButtons();
        return;
    }
    // Must come before the page change: the page's show handler would close the panel, and the
    // lines below would then open it again.
    if (refusedOnBack(target))
        return;
    pages->setActivePage(target);
    m_w.setOuterHeight(WindowFrame::kOpenHeight);
    setOpenButtons();
}

bool SettingsPanel::refusesOnBack(QWidget *page) const
{
    if (page == tab(Tab::UpperStub))
        return true;
    for (Tab t : kRefusingTabs)
        if (page == tab(t))
            return true;
    return false;
}

// A face tab refused while the back is shown stays refused: its show handler closes the panel and
// tells the user, and nothing may open it again behind the notice.
bool SettingsPanel::refusedOnBack(QWidget *target)
{
    if (m_w.faceShown() || !refusesOnBack(target))
        return false;
    PageControl *pages = m_shell.PageCtrlBase();
    // A target that is already active gets no change of page to set off its show handler, so the
    // refusal is called directly; otherwise the handler set in the constructor does it.
    if (pages->activePage() == target)
        refuseWhileBackShown();
    else
        pages->setActivePage(target);
    return true;
}

bool SettingsPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const auto it = m_openers.constFind(watched);
        if (it != m_openers.constEnd()) {
            const auto opener = it.value();
            // Qt calls the filter directly and not through a guarded() connection, so the guard is
            // applied here.
            HandlerGuard::run([this, opener] { (this->*opener)(); });
        }
    }
    // The base returns false, so the control still receives the double-click after its opener has
    // run.
    return QObject::eventFilter(watched, event);
}

// Only opens, never closes, unlike toggle(). The refusal comes first so that a refused request
// leaves the menu item enabled; once the panel is open the item is disabled, and CacherVolet()
// enables it again.
void SettingsPanel::ppmBigAffichageClick()
{
    if (refusedOnBack(tab(Tab::GiantDisplay)))
        return;
    GestionFlechesUpDown();
    m_w.setOuterHeight(WindowFrame::kOpenHeight);
    m_shell.giantDisplayItem()->setEnabled(false);
    m_shell.PageCtrlBase()->setActivePage(tab(Tab::GiantDisplay));
}

// This and the methods like it take no argument, so the constructor can keep them as member
// pointers in its tables of menu items and double-clicks.
void SettingsPanel::GetOngletParamCtrl()
{
    toggle(tab(Tab::Controls1));
}

void SettingsPanel::GetOngletParamAvances()
{
    toggle(tab(Tab::Printing1));
}

void SettingsPanel::GetOngletPreferences()
{
    toggle(tab(Tab::Preferences));
}

void SettingsPanel::GetOngletSignature()
{
    toggle(tab(Tab::Signature));
}

void SettingsPanel::GetOngletParamLogos()
{
    toggle(tab(Tab::Back));
}

void SettingsPanel::GetOngletAngleTextOut()
{
    toggle(tab(Tab::SlantedLabel));
}

void SettingsPanel::GetOngletParamFont()
{
    toggle(tab(Tab::Fonts));
}

void SettingsPanel::GetOngletSoucheSup()
{
    toggle(tab(Tab::UpperStub));
}

void SettingsPanel::EditLigne3SoucheHauteDblClick()
{
    GetOngletSoucheSup();
}

void SettingsPanel::CacherVolet()
{
    setClosedButtons();
    m_w.setOuterHeight(WindowFrame::kClosedHeight);
    const MainShell &shell = m_shell;
    for (QAction *item :
         {shell.layoutSettingsItem(), shell.printSettingsItem(), shell.controlSettingsItem(), shell.preferencesItem(),
          shell.signatureItem(), shell.giantDisplayItem(), shell.slantedLabelItem()})
        item->setEnabled(true);
    // The focus may still be on a control of the panel, now out of sight, so it moves to the side
    // of the cheque being shown. amountEdit is not tested for null.
    if (m_w.faceShown())
        m_parts.amountEdit->setFocus();
    else if (QWidget *line = m_parts.backFirstLine)
        line->setFocus();
}

void SettingsPanel::GestionFlechesUpDown()
{
    setOpenButtons();
}

void SettingsPanel::WarningParamSignature()
{
    // Shows no message in spite of the method's name: it closes the panel if it is open on the
    // back's tab and leaves it alone on another. The limit of 500 lies between the closed height
    // of 420 and the open one of 592.
    if (m_w.outerHeight() > 500 && m_shell.PageCtrlBase()->activePage() == tab(Tab::Back)) {
        m_w.setOuterHeight(WindowFrame::kClosedHeight);
        m_shell.signatureItem()->setEnabled(true);
        setClosedButtons();
    }
}

void SettingsPanel::WarningParamLogosHB()
{
    if (m_w.outerHeight() > 500 && m_shell.PageCtrlBase()->activePage() == tab(Tab::Signature)) {
        m_w.setOuterHeight(WindowFrame::kClosedHeight);
        m_shell.signatureItem()->setEnabled(true);
        setClosedButtons();
    }
}

void SettingsPanel::refuseOnBack()
{
    if (!m_w.faceShown())
        refuseWhileBackShown();
}

// The panel is already closed and its arrows set when the notice is given. The side of the cheque
// is not tested here; refuseOnBack() and refusedOnBack() do that first.
void SettingsPanel::refuseWhileBackShown()
{
    m_w.setOuterHeight(WindowFrame::kClosedHeight);
    setClosedButtons();
    m_w.MsgFugNoOngletDosChq();
}
