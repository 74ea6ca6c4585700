#include "platform/PageControl.h"

#include "platform/HandlerGuard.h"

#include <QTabBar>

PageControl::PageControl(QWidget *parent) : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, [this](int index) { pageShown(index); });
    connect(tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        if (index != currentIndex() && m_onChanging)
            HandlerGuard::run(m_onChanging);
    });
}

QWidget *PageControl::addPage(const QString &name, const QString &caption)
{
    auto *page = new QWidget;
    page->setObjectName(name);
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
    setTabVisible(indexOf(page), shown);
}

void PageControl::pageShown(int index)
{
    if (m_byProgram)
        return;
    const auto it = m_onShow.constFind(widget(index));
    if (it != m_onShow.constEnd() && it.value())
        HandlerGuard::run(it.value());
}
