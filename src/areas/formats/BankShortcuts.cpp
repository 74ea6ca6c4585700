/*
 * Fills the toolbar's shortcut buttons and answers their clicks. A stored path is resolved against
 * the program folder and loaded, and the picture is fitted and wrapped in an icon engine that
 * crops instead of scaling. A click reads its format index from the settings file each time, so no
 * copy is kept here, and hands it to the caller's callbacks: selection first, then the tabs.
 */
#include "areas/formats/BankShortcuts.h"

#include "core/formats/BankFormatTable.h"
#include "core/program/SettingsFile.h"
#include "platform/IniFile.h"
#include "platform/PictureFile.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QToolButton>

namespace {

// A button's picture as a glyph: drawn at its own size, centred, and cut where the button is
// smaller, never scaled to fit as a plain icon is.
class GlyphEngine : public QIconEngine
{
public:
    explicit GlyphEngine(const QPixmap &glyph) : m_glyph(glyph) {}

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        const QSize s = size.boundedTo(m_glyph.size());
        // The piece comes from the middle: a 25 x 25 glyph asked for at 21 x 25 is copied from x =
        // 2, y = 0.
        const QPixmap cut =
            m_glyph.copy((m_glyph.width() - s.width()) / 2, (m_glyph.height() - s.height()) / 2, s.width(), s.height());
        if (mode != QIcon::Disabled)
            return cut;
        QStyleOption option;
        option.palette = QApplication::palette();
        return QApplication::style()->generatedIconPixmap(QIcon::Disabled, cut, &option);
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // pixmap() has already cut the glyph to the rectangle, so neither centring offset is
        // negative.
        const QPixmap shown = pixmap(rect.size(), mode, state);
        painter->drawPixmap(rect.x() + (rect.width() - shown.width()) / 2,
                            rect.y() + (rect.height() - shown.height()) / 2, shown);
    }
    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return size.boundedTo(m_glyph.size()); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {m_glyph.size()}; }
    QIconEngine *clone() const override { return new GlyphEngine(m_glyph); }

private:
    QPixmap m_glyph;
};

} // namespace

void BankShortcuts::showButton(const Bar &bar, int n, const QImage &picture, int size)
{
    bar.separator->show();
    // n counts from 1 and the array from 0, so n must lie in 1 to 10.
    QToolButton *button = bar.buttons[std::size_t(n - 1)];
    button->show();
    if (picture.isNull()) {
        button->setIcon(QIcon());
        return;
    }
    button->setIconSize(QSize(size, size));
    // The QIcon takes ownership of the engine.
    button->setIcon(QIcon(new GlyphEngine(QPixmap::fromImage(PictureFile::fitted(picture, size)))));
}

void BankShortcuts::AfficheBMP(const Bar &bar, int n, const QString &storedPath)
{
    const QString path = ProgramFolder::file(ProgramFolder::slashes(storedPath));
    showButton(bar, n, PictureFile::load(path), 25);
}

void BankShortcuts::RaccourcisBanques(const Click &click, int n)
{
    int stored = 0;
    {
        // The inner block ends the reader's life before any callback runs.
        const IniFile ini(SettingsFile::path());
        stored = ini.ReadInteger(section(), formatKey(n), 0);
    }
    // Only the low 16 bits count: a stored -1 becomes 65535 and is dropped below, while 65539
    // becomes 3. A missing entry reads as format 0.
    const int index = stored & 0xFFFF;
    if (index >= BankFormatTable::Count)
        return;
    // Every shortcut is refused alike while the back of the cheque is shown.
    if (!click.faceShown) {
        click.refuseWhileBackShown();
        return;
    }
    click.selectFormat(index);
    click.bringTabsToFront(index);
}
