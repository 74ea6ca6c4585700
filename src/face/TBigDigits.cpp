/*
 * Paints the amount in large digits in a frameless tool window. The constructor loads the font and
 * colour from the settings once; after that drawAmount stores each new text and schedules the
 * repaint that paintEvent serves. The global BigDigits points to the instance made by create.
 */
#include "face/TBigDigits.h"

#include "app/SettingsFile.h"
#include "app/TMainFormQL.h"
#include "platform/IniFile.h"
#include "platform/ColorPanel.h"
#include "platform/QuillaneError.h"

#include <QPainter>

TBigDigits *BigDigits = nullptr;

TBigDigits::TBigDigits(TMainFormQL &w) : QWidget(&w, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("BigDigits"));
    resize(360, 120);
    move(394, 17);
    FormCreate();
}

TBigDigits::~TBigDigits()
{
    // The parent window may delete this widget, so the global is cleared here; another instance's
    // pointer stays.
    if (BigDigits == this)
        BigDigits = nullptr;
}

TBigDigits *TBigDigits::create(TMainFormQL &w)
{
    delete BigDigits;
    BigDigits = new TBigDigits(w);
    return BigDigits;
}

void TBigDigits::FormCreate()
{
    IniFile ini(SettingsFile::path());
    const QString show = QStringLiteral("SHOW");
    QString name = QStringLiteral("Courier New");
    int size = 72;
    int style = 1;
    // The name key alone decides: without it all four defaults are written, with it each other
    // missing key falls back separately.
    if (ini.ValueExists(show, QStringLiteral("BigChiffres_Name"))) {
        name = ini.ReadString(show, QStringLiteral("BigChiffres_Name"), QStringLiteral("Courier New"));
        size = ini.ReadInteger(show, QStringLiteral("BigChiffres_Size"), 72);
        m_colour = ini.ReadInteger(show, QStringLiteral("BigChiffres_Color"), 12615680);
        style = ini.ReadInteger(show, QStringLiteral("BigChiffres_Style"), 1);
    } else {
        try {
            ini.WriteString(show, QStringLiteral("BigChiffres_Name"), name);
            ini.WriteInteger(show, QStringLiteral("BigChiffres_Size"), size);
            ini.WriteInteger(show, QStringLiteral("BigChiffres_Color"), m_colour);
            ini.WriteInteger(show, QStringLiteral("BigChiffres_Style"), style);
        } catch (const FileWriteError &e) {
            if (MainFormQL)
                MainFormQL->reportSettingsWriteFailure(e.text());
        }
    }
    m_font = QFont(name);
    m_font.setPointSize(size);
    // Style 3 passes both tests, giving bold italic; 0 passes neither.
    m_font.setBold(style == 1 || style == 3);
    m_font.setItalic(style == 2 || style == 3);
}

void TBigDigits::drawAmount(const QString &amount)
{
    if (amount == m_amount)
        return;
    m_amount = amount;
    update();
}

void TBigDigits::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(m_font);
    p.setPen(ColorPanel::toQColor(m_colour));
    // drawText takes the baseline, so the ascent is added to keep the digits' top 10 pixels down.
    p.drawText(10, 10 + QFontMetrics(m_font).ascent(), m_amount);
}
