/*
 * Shows the bank shortcut buttons of the toolbar and carries out a click on one. The format behind
 * a button is read from the settings at each click, then selected through FormatsArea.
 */
#include "formats/BankShortcuts.h"

#include "app/SettingsFile.h"
#include "app/SettingsPanel.h"
#include "app/TMainFormQL.h"
#include "formats/BankFormatTable.h"
#include "formats/FormatsArea.h"
#include "platform/IniFile.h"
#include "platform/PictureFile.h"
#include "platform/ProgramFolder.h"

#include <QIcon>
#include <QPixmap>
#include <QToolButton>

void BankShortcuts::showButton(TMainFormQL &w, int n, const QImage &picture, int size)
{
    w.ctl<QWidget>(QStringLiteral("Separ4"))->show();
    auto *button = w.ctl<QToolButton>(QStringLiteral("btnRacBq%1").arg(n));
    button->show();
    // Without a picture the button stays visible and usable, with its icon removed.
    if (picture.isNull()) {
        button->setIcon(QIcon());
        return;
    }
    button->setIconSize(QSize(size, size));
    button->setIcon(QIcon(QPixmap::fromImage(PictureFile::fitted(picture, size))));
}

void BankShortcuts::AfficheBMP(TMainFormQL &w, int n, const QString &storedPath)
{
    const QString path = ProgramFolder::file(ProgramFolder::slashes(storedPath));
    showButton(w, n, PictureFile::load(path), 25);
}

void BankShortcuts::RaccourcisBanques(TMainFormQL &w, int n)
{
    int stored = 0;
    {
        const IniFile ini(SettingsFile::path());
        stored = ini.ReadInteger(section(), formatKey(n), 0);
    }
    // The index is stored as it is, without the offset of choiceValue. The mask turns -1 into
    // 65535, which the range test refuses; a missing key gives 0, the first format.
    const int index = stored & 0xFFFF;
    if (index >= BankFormatTable::Count)
        return;
    // Every shortcut is refused alike while the back of the cheque is shown.
    if (!w.faceShown()) {
        w.panel().refuseWhileBackShown();
        return;
    }
    w.formats().selectFormat(index, FormatsArea::Source::Shortcut);
    // selectFormat moves the tabs for Source::MenuItem alone, so a shortcut does it here.
    w.formats().bringTabsToFront(BankFormatTable::at(index));
}
