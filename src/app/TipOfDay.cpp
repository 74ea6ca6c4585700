#include "app/TipOfDay.h"

#include "app/TMainFormQL.h"
#include "app/TTipOfDay.h"
#include "platform/QuillaneError.h"

TTipOfDay *TipOfDay = nullptr;

void TipOfDayExecute(TMainFormQL &w)
{
    if (!w.FormShowDone)
        return;
    if (!TipOfDay) {
        TipOfDay = new TTipOfDay(&w);
        QObject::connect(TipOfDay, &QObject::destroyed, [] { TipOfDay = nullptr; });
    }
    TipOfDay->show();
    TipOfDay->raise();
    TipOfDay->activateWindow();
}

void TipOfDayRelease(TMainFormQL &w)
{
    if (!TipOfDay)
        return;
    TTipOfDay *tip = TipOfDay;
    TipOfDay = nullptr;
    try {
        tip->FormDestroy();
    } catch (const FileWriteError &e) {
        w.reportSettingsWriteFailure(e.text());
    }
    delete tip;
}
