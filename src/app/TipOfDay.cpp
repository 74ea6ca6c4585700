/*
 * Opens the tip window on demand, reusing the one the WindowFrame holds, and destroys it at the
 * end.
 */
#include "app/TipOfDay.h"

#include "app/TTipOfDay.h"
#include "frame/WindowFrame.h"
#include "platform/QuillaneError.h"

void TipOfDayExecute(WindowFrame &w, QWidget &window)
{
    if (!w.formShowDone())
        return;
    TTipOfDay *tip = w.ownWindow<TTipOfDay>();
    if (!tip) {
        tip = new TTipOfDay(&window);
        w.setOwnWindow(tip);
    }
    tip->show();
    tip->raise();
    tip->activateWindow();
}

void TipOfDayRelease(WindowFrame &w)
{
    TTipOfDay *tip = w.ownWindow<TTipOfDay>();
    if (!tip)
        return;
    // The frame drops its pointer first, so it holds none to the window deleted below.
    w.setOwnWindow<TTipOfDay>(nullptr);
    try {
        tip->FormDestroy();
    } catch (const FileWriteError &e) {
        w.reportSettingsWriteFailure(e.text());
    }
    delete tip;
}
