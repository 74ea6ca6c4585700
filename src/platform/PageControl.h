#pragma once

#include <QHash>
#include <QTabWidget>

#include <functional>

// A page control whose tabs have show handlers: making a tab the active page runs its handler at
// once, inside the call, and only when the tab was not already active. A change made on the tab
// strip by the user first runs the changing handler; a change made by the program does not.
class PageControl : public QTabWidget
{
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);

    QWidget *addPage(const QString &name, const QString &caption);
    void setOnShow(QWidget *page, std::function<void()> handler);
    void setOnChanging(std::function<void()> handler) { m_onChanging = std::move(handler); }

    // The program's own change of page: no changing handler.
    void setActivePage(QWidget *page);
    QWidget *activePage() const { return currentWidget(); }
    // Hides the page's tab; the page stays in the control.
    void setTabShown(QWidget *page, bool shown);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pageShown(int index);

    QHash<QWidget *, std::function<void()>> m_onShow;
    QHash<QWidget *, int> m_hiddenAt; // pages whose tab is not shown, and where it stood
    std::function<void()> m_onChanging;
    bool m_byProgram = false;
    bool m_userChange = false; // a key or the wheel on the strip is changing the tab
};
