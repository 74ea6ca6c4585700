#include "support/FormatChoice.h"

#include "app/TMainFormQL.h"
#include "formats/BankFormatTable.h"
#include "formats/FactoryLayout.h"
#include "formats/FormatLayout.h"
#include "formats/FormatsArea.h"
#include "platform/Controls.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

void chooseFormat(TMainFormQL *w, const QString &menuItem)
{
    const BankFormat &f = *BankFormatTable::byMenuItem(menuItem);
    auto *item = qobject_cast<QAction *>(w->findControl(f.MenuItem));
    if (!item) {
        item = Controls::item(w->formats().ppmChoixBanque(), f.MenuItem, f.DefaultName, true);
        w->ctl<QAction>("BqDefaut")->actionGroup()->addAction(item);
    }
    item->setChecked(true);
    w->ctl<QAction>("BqDefaut")->setChecked(false);
    w->ctl<QLabel>("lblBqChoisie")->setText(f.DefaultName);
    const FormatLayout layout(f);
    for (LayoutFieldNumber n : layout.numbers())
        if (!w->findControl(layout.editName(n)))
            Controls::make<QLineEdit>(w, layout.editName(n))->setText(FactoryLayout::text(f.BankFormatIndex, n));
}
