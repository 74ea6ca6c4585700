#include "app/TipOfDay.h"

#include "app/TMainFormQL.h"
#include "app/TTipOfDay.h"
#include "platform/QuillaneError.h"

void TipOfDayExecute(TMainFormQL &w)
{
    if (!w.FormShowDone)
        return;
    TTipOfDay *tip = w.ownWindow<TTipOfDay>();
    if (!tip) {
        tip = new TTipOfDay(&w);
        w.setOwnWindow(tip);
    }
    tip->show();
    tip->raise();
    tip->activateWindow();
}

void TipOfDayRelease(TMainFormQL &w)
{
    TTipOfDay *tip = w.ownWindow<TTipOfDay>();
    if (!tip)
        return;
    w.setOwnWindow<TTipOfDay>(nullptr);
    try {
        tip->FormDestroy();
    } catch (const FileWriteError &e) {
        w.reportSettingsWriteFailure(e.text());
    }
    delete tip;
}
