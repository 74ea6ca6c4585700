#pragma once

#include "platform/ControlIndex.h"
#include "platform/OwnWindows.h"

class QString;
class QWidget;

// The main window as its areas see it: its client area and controls by name, its own windows,
// its height with the settings panel open or closed, which side of the cheque it shows and the
// notices it gives itself. The areas are handed to each other by the window that builds them.
class WindowFrame
{
public:
    static constexpr int kWidth = 779;
    static constexpr int kClosedHeight = 420;
    static constexpr int kOpenHeight = 592;
    // What the drawn outer sizes give to the title bar and borders.
    static constexpr int kFrameWidth = 8;
    static constexpr int kFrameHeight = 17;

    // The client area where the absolute positions of the controls apply (below the menu bar of
    // the window manager, toolbar included).
    virtual QWidget *client() const = 0;
    virtual const ControlIndex &controls() const = 0;
    virtual OwnWindows &ownWindows() = 0;
    const OwnWindows &ownWindows() const { return const_cast<WindowFrame *>(this)->ownWindows(); }

    template <typename T = QObject> T *ctl(const QString &name) const { return controls().template ctl<T>(name); }
    QObject *findControl(const QString &name) const { return controls().findControl(name); }
    template <typename T> T *ownWindow() const { return ownWindows().template ownWindow<T>(); }
    template <typename T> void setOwnWindow(T *window) { ownWindows().setOwnWindow(window); }
    int execOwnWindow(QDialog &window) { return ownWindows().execOwnWindow(window); }

    // False from the start of FormCreate until the first paint of the window; then true for good.
    virtual bool startupDone() const = 0;
    // The start-up's FormShowDone: 1 once the window's show has run.
    virtual int formShowDone() const = 0;
    // Outer height of the window as the layout was drawn: kClosedHeight with the settings panel
    // closed, kOpenHeight open.
    virtual int outerHeight() const = 0;
    virtual void setOuterHeight(int height) = 0;
    // While the upper stub is shown the window is taller by the stub's band.
    virtual void setStubBand(int pixels) = 0;
    virtual int stubBand() const = 0;
    // True while the cheque face is shown (the back is shown when it is hidden).
    virtual bool faceShown() const = 0;
    // Tells the user once that the settings file cannot be written.
    virtual void reportSettingsWriteFailure(const QString &detail) = 0;
    // The notice that refuses a face settings tab or a format while the back of the cheque is shown.
    virtual void MsgFugNoOngletDosChq() = 0;

    // Moves the window, if needed, so that it lies wholly inside the screen nearest to its corner.
    static void keepOnScreen(QWidget *window);

protected:
    ~WindowFrame() = default;
};
