#include "platform/PageControl.h"

#include "platform/HandlerGuard.h"

#include <QEvent>
#include <QTabBar>

PageControl::PageControl(QWidget *parent) : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        if (m_userChange && m_onChanging)
            HandlerGuard::run(m_onChanging);
        pageShown(index);
    });
    connect(tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index != currentIndex() && m_onChanging)
            HandlerGuard::run(m_onChanging);
    });
    // The arrow keys and the wheel change the tab on the strip as the user's click does.
    tabBar()->installEventFilter(this);
}

bool PageControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tabBar() && (event->type() == QEvent::KeyPress || event->type() == QEvent::Wheel)) {
        // Delivered here so that a change it makes is known as the user's.
        m_userChange = true;
        const bool handled = static_cast<QObject *>(watched)->event(event);
        m_userChange = false;
        return handled;
    }
    return QTabWidget::eventFilter(watched, event);
}

QWidget *PageControl::addPage(const QString &name, const QString &caption)
{
    auto *page = new QWidget;
    page->setObjectName(name);
    page->setProperty("tabCaption", caption);
    m_byProgram = true;
    addTab(page, caption);
    m_byProgram = false;
    return page;
}

void PageControl::setOnShow(QWidget *page, std::function<void()> handler)
{
    m_onShow.insert(page, std::move(handler));
}

void PageControl::setActivePage(QWidget *page)
{
    setCurrentWidget(page);
}

void PageControl::setTabShown(QWidget *page, bool shown)
{
    // Qt's tab bar leaves its scroll arrows disabled when a hidden tab ends the strip: a tab that is
    // not shown leaves the strip, its page staying a child of the control.
    m_byProgram = true;
    if (!shown && indexOf(page) >= 0) {
        m_hiddenAt.insert(page, indexOf(page));
        removeTab(indexOf(page));
        page->setParent(this);
        page->hide();
    } else if (shown && m_hiddenAt.contains(page)) {
        insertTab(m_hiddenAt.take(page), page, page->property("tabCaption").toString());
    }
    m_byProgram = false;
}

void PageControl::pageShown(int index)
{
    if (m_byProgram)
        return;
    const auto it = m_onShow.constFind(widget(index));
    if (it != m_onShow.constEnd() && it.value())
        HandlerGuard::run(it.value());
}
