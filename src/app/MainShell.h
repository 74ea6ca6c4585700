#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;
class PageControl;
class TMainFormQL;

// The frame of the main window: toolbar, the options, information and help menus, the status
// bar and the settings panel's page control with its tabs.
class MainShell : public QObject
{
    Q_OBJECT
public:
    explicit MainShell(TMainFormQL &w);

    PageControl *PageCtrlBase() const { return m_pages; }
    QWidget *page(const char *name) const;
    QMenu *ppmOptions() const { return m_options; }
    QWidget *toolBar() const { return m_toolBar; }

    // Shows the application's current hint in the status bar.
    void ShowHintInStatusBar(const QString &hint);

private:
    void buildToolBar();
    void buildMenus();
    void buildPages();

    TMainFormQL &m_w;
    QWidget *m_toolBar = nullptr;
    PageControl *m_pages = nullptr;
    QMenu *m_options = nullptr;
    QMenu *m_infos = nullptr;
    QMenu *m_aide = nullptr;
};
