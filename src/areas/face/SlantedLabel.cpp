/*
 * Keeps a slanted line of text on the cheque face in step with its options page, and prints the
 * same text. A change of size or angle first calls fitLabel, which sizes the label to the rotated
 * text, and then, while the label is switched on, ScreenAngleTextOut, whose result depends on that
 * height. The event filter replaces the label's own painting with paintLabel. On screen the angle
 * travels in the label's "angle" property, whereas PrintAngleTextOut reads everything from the
 * controls.
 */
#include "areas/face/SlantedLabel.h"

#include "core/face/SlantedLabelGeometry.h"
#include "core/printing/PrinterGeometry.h"
#include "frame/WindowFrame.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/Prompter.h"
#include "platform/QuillaneError.h"
#include "platform/WindowsFonts.h"
#include "values/ScreenMillimetres.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>
#include <utility>

using Controls::make;

namespace {

// One colour choice: the object names of its radio button and its swatch, and the value with blue
// in the highest byte, so that 0x0000FF is red.
struct Colour {
    const char *radio;
    const char *swatch;
    int value; // $BBGGRR
};
// Black, navy, grey, red, blue: the order in which the print reads them.
const Colour kColours[] = {{"rbAngleTextOutColorN", "AngleTextOutPanelColorN", 0x000000},
                           {"rbAngleTextOutColorBf", "AngleTextOutPanelColorBf", 0x800000},
                           {"rbAngleTextOutColorG", "AngleTextOutPanelColorG", 0x808080},
                           {"rbAngleTextOutColorR", "AngleTextOutPanelColorR", 0x0000FF},
                           {"rbAngleTextOutColorBc", "AngleTextOutPanelColorBc", 0xFF0000}};

// Offset of the grey shadow in pixels, to the right and down; fitLabel adds it to the text's width
// and height to make room for it.
constexpr int kShadow = 2;
constexpr double kPi = 3.14159265358979323846;

// A Windows cell height (ascent + descent) as Qt's pixel size for the face.
int pixelSizeForCell(const QFont &font, int cell)
{
    QFont probe(font);
    // Measured at a large size so that rounding hardly counts. If ascent plus descent come to 1150
    // here, the ratio is 1.15 and a cell of 46 gives 40 pixels. The result is at least 1, since Qt
    // rejects a pixel size of 0.
    probe.setPixelSize(1000);
    const QFontMetricsF m(probe);
    const double ratio = (m.ascent() + m.descent()) / 1000.0;
    return std::max(1, int(std::lround(cell / (ratio > 0 ? ratio : 1.0))));
}

// Spaces around the number are accepted; an empty text or one such as "1,5" throws, with the text
// in the message.
int strictInt(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw QuillaneError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(text));
    return v;
}

} // namespace

SlantedLabel::SlantedLabel(QObject &owner, const WindowFrame &frame, const int &formShowDone,
                           AskLayoutDefaults askLayoutDefaults)
    : QObject(&owner), m_frame(frame), m_formShowDone(formShowDone), m_askLayoutDefaults(std::move(askLayoutDefaults))
{
    setObjectName(QStringLiteral("SlantedLabel"));
    m_label = frame.ctl<QLabel>(QStringLiteral("lblAngleTextOut"));
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    // Drawn transparent over the face: clicks reach the controls under it ("Valider" among them).
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The face is watched for double-clicks, because the label itself lets the mouse through.
    if (QWidget *face = m_label->parentWidget())
        face->installEventFilter(this);
    // Must precede fitLabel, which reads the property; a missing one would count as 0 degrees.
    m_label->setProperty("angle", 12);
    m_label->installEventFilter(this);
    // Size 6 and the red set below are also what checkedSize and checkedColour return when no
    // button is checked.
    QFont f = WindowsFonts::font(QStringLiteral("Arial"), SlantedLabelGeometry::screenPoints(6), true);
    m_label->setFont(f);
    m_label->setText(frame.ctl<QLineEdit>(QStringLiteral("editAngleTextOut"))->text());
    QPalette pal = m_label->palette();
    pal.setColor(QPalette::WindowText, ColorPanel::toQColor(0x0000FF));
    m_label->setPalette(pal);
    fitLabel();

    QWidget *page = frame.ctl<QWidget>(QStringLiteral("rbAngleTextOutActiver"))->parentWidget();
    auto *angleDefault = make<QPushButton>(page, QStringLiteral("btnAngleTextOutDefaut"), 108, 84, 60, 22);
    angleDefault->setText(QStringLiteral("Défaut "));
    auto *xyDefault = make<QPushButton>(page, QStringLiteral("btnAngleTextOutDefautXY"), 8, 84, 96, 22);
    xyDefault->setText(QStringLiteral("Valeurs par défaut "));
    // The swatches stand 17 pixels apart, at 6, 23, 40, 57 and 74.
    int top = 4;
    for (const Colour &c : kColours) {
        auto *swatch = make<ColorPanel>(page, QString::fromLatin1(c.swatch), 556, top + 2, 12, 12);
        swatch->setColor(c.value);
        // Lets eventFilter turn a click on the swatch into a choice of its radio button.
        swatch->installEventFilter(this);
        top += 17;
    }

    connect(frame.ctl<QRadioButton>(QStringLiteral("rbAngleTextOutActiver")), &QRadioButton::toggled, this,
            guarded([this](bool on) {
                if (!on)
                    return;
                m_label->show();
                ScreenAngleTextOut();
            }));
    connect(frame.ctl<QRadioButton>(QStringLiteral("rbAngleTextOutDesactiver")), &QRadioButton::toggled, this,
            guarded([this](bool on) {
                if (on)
                    m_label->hide();
            }));
    connect(frame.ctl<QLineEdit>(QStringLiteral("editAngleTextOut")), &QLineEdit::textChanged, this,
            guarded([this](const QString &text) {
                m_label->setText(text);
                fitLabel();
            }));
    for (int size = 1; size <= 6; ++size)
        connect(frame.ctl<QRadioButton>(QStringLiteral("rbAngleTextOutTaille%1").arg(size)), &QRadioButton::toggled,
                this, guarded([this, size](bool on) {
                    if (on)
                        sizeClick(size);
                }));
    for (const Colour &c : kColours) {
        // Copied so that the handler holds a plain int and no reference into the loop.
        const int value = c.value;
        connect(frame.ctl<QRadioButton>(QString::fromLatin1(c.radio)), &QRadioButton::toggled, this,
                guarded([this, value](bool on) {
                    if (on)
                        colourClick(value);
                }));
    }
    connect(frame.ctl<QLineEdit>(QStringLiteral("seAngleTextOut")), &QLineEdit::textChanged, this, guarded([this] {
                // The property goes first because fitLabel reads it. While the label is switched
                // off it is only resized; switching it on places it.
                m_label->setProperty("angle", angle());
                fitLabel();
                if (m_frame.ctl<QRadioButton>(QStringLiteral("rbAngleTextOutActiver"))->isChecked())
                    ScreenAngleTextOut();
            }));
    for (const char *name : {"seAngleTextOutX", "seAngleTextOutY"}) {
        auto *e = frame.ctl<QLineEdit>(QString::fromLatin1(name));
        connect(e, &QLineEdit::textChanged, this, guarded([this, e] {
                    // An empty X would make strictInt throw. setText fires this handler again, so
                    // the label is placed in the nested call and once more, with the same result,
                    // on return.
                    if (e->text().isEmpty())
                        e->setText(QStringLiteral("0"));
                    ScreenAngleTextOut();
                }));
    }
    connect(angleDefault, &QPushButton::clicked, this, guarded([this] {
                if (!askDefault(QStringLiteral("Souhaitez-vous remettre la valeur d'angle d'origine ?")))
                    return;
                // setText fires nothing when the field already reads 12, so the property, size and
                // position are renewed here in either case.
                m_label->setProperty("angle", 12);
                m_frame.ctl<QLineEdit>(QStringLiteral("seAngleTextOut"))->setText(QStringLiteral("12"));
                fitLabel();
                if (m_frame.ctl<QRadioButton>(QStringLiteral("rbAngleTextOutActiver"))->isChecked())
                    ScreenAngleTextOut();
            }));
    connect(xyDefault, &QPushButton::clicked, this, guarded([this] {
                if (!askDefault(QStringLiteral("Souhaitez-vous remettre la valeur X et Y d'origine ?")))
                    return;
                m_frame.ctl<QLineEdit>(QStringLiteral("seAngleTextOutX"))->setText(QStringLiteral("27"));
                m_frame.ctl<QLineEdit>(QStringLiteral("seAngleTextOutY"))->setText(QStringLiteral("42"));
                // The handlers of both fields may already have placed the label; this call also
                // covers fields that held these values before.
                ScreenAngleTextOut();
            }));
}

// The answer comes from the callback given to the constructor; on false the callers leave their
// fields untouched.
bool SlantedLabel::askDefault(const QString &question) const
{
    return m_askLayoutDefaults(QStringLiteral("du libellé incliné"), question);
}

int SlantedLabel::angle() const
{
    // On screen a text that is no number counts as the spin edit's minimum.
    bool ok = false;
    const int v = m_frame.ctl<QLineEdit>(QStringLiteral("seAngleTextOut"))->text().trimmed().toInt(&ok);
    return ok ? v : 0;
}

int SlantedLabel::checkedSize() const
{
    for (int size = 1; size <= 6; ++size)
        if (m_frame.ctl<QRadioButton>(QStringLiteral("rbAngleTextOutTaille%1").arg(size))->isChecked())
            return size;
    return 6;
}

int SlantedLabel::checkedColour() const
{
    int colour = 0x0000FF;
    for (const Colour &c : kColours)
        if (m_frame.ctl<QRadioButton>(QString::fromLatin1(c.radio))->isChecked())
            colour = c.value;
    return colour;
}

void SlantedLabel::sizeClick(int size)
{
    QFont f = m_label->font();
    f.setPointSize(SlantedLabelGeometry::screenPoints(size));
    m_label->setFont(f);
    // The fit comes before the placing, which subtracts the label's new height.
    fitLabel();
    if (m_frame.ctl<QRadioButton>(QStringLiteral("rbAngleTextOutActiver"))->isChecked())
        ScreenAngleTextOut();
}

void SlantedLabel::colourClick(int colour)
{
    for (QWidget *target :
         {static_cast<QWidget *>(m_label), m_frame.ctl<QWidget>(QStringLiteral("editAngleTextOut"))}) {
        QPalette pal = target->palette();
        // A label draws its text with WindowText, a line edit with Text; paintLabel reads the
        // label's colour back from the same role.
        pal.setColor(target == m_label ? QPalette::WindowText : QPalette::Text, ColorPanel::toQColor(colour));
        target->setPalette(pal);
    }
    m_label->update();
}

void SlantedLabel::fitLabel()
{
    const QFontMetrics m(m_label->font());
    const double a = m_label->property("angle").toInt() * kPi / 180.0;
    const double tw = m.horizontalAdvance(m_label->text()) + kShadow, th = m.height() + kShadow;
    const int w = int(std::ceil(std::abs(tw * std::cos(a)) + std::abs(th * std::sin(a))));
    const int h = int(std::ceil(std::abs(tw * std::sin(a)) + std::abs(th * std::cos(a))));
    m_label->resize(std::max(w, 1), std::max(h, 1));
    m_label->update();
}

// X is read strictly, so a text that is no number throws before the label moves; such a text in Y
// counts as 0.
void SlantedLabel::ScreenAngleTextOut()
{
    const auto left = static_cast<std::uint16_t>(
        MillimetresToScreenX(static_cast<std::uint16_t>(strictInt(m_frame.ctl<QLineEdit>("seAngleTextOutX")->text()))));
    bool ok = false;
    const int y = m_frame.ctl<QLineEdit>(QStringLiteral("seAngleTextOutY"))->text().trimmed().toInt(&ok);
    const auto a = static_cast<std::uint16_t>(MillimetresToScreenY(static_cast<std::uint16_t>(ok ? y : 0)));
    const int size = checkedSize();
    // The label is anchored at its bottom edge, so a taller one grows upwards. For sizes 1 to 3
    // the edge lies 21 pixels below the converted Y: with a at 100 and a height of 41, bottom is
    // 121 and the top 80. Larger sizes take an offset that depends on the angle.
    const int bottom = size <= 3 ? a + 21 : SlantedLabelGeometry::AngleTopOffset(std::uint8_t(angle())) + a;
    m_label->move(left, bottom - m_label->height());
}

void SlantedLabel::paintLabel(QLabel *label)
{
    QPainter p(label);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(label->font());
    const QFontMetrics m(label->font());
    const int deg = label->property("angle").toInt();
    const double a = deg * kPi / 180.0;
    const double tw = m.horizontalAdvance(label->text()) + kShadow;
    // The text rises to the right, so its start is moved down by the height it climbs: about 21
    // pixels for a width of 100 at 12 degrees.
    p.translate(0, std::abs(tw * std::sin(a)));
    // Qt turns clockwise for positive angles; the minus makes a positive angle slant upwards.
    p.rotate(-deg);
    p.setPen(QColor(128, 128, 128));
    // The shadow is drawn first so that the coloured text covers it. drawText takes the baseline,
    // hence the ascent.
    p.drawText(kShadow, kShadow + m.ascent(), label->text());
    p.setPen(label->palette().color(QPalette::WindowText));
    p.drawText(0, m.ascent(), label->text());
}

bool SlantedLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_label && event->type() == QEvent::Paint) {
        paintLabel(m_label);
        // Stops the event here; otherwise QLabel would also paint the text unrotated.
        return true;
    }
    // The label's own double-click goes on to the face under it: the face must not hand it back.
    if (watched == m_label && event->type() == QEvent::MouseButtonDblClick) {
        m_labelDoubleClicked = true;
        return false;
    }
    // A double-click on the bare face within the label is still the label's (it opens its tab).
    if (watched == m_label->parentWidget() && event->type() == QEvent::MouseButtonDblClick) {
        // Reads and clears the mark in one step: a double-click that came up from the label is
        // passed over once. A hidden label claims none.
        if (std::exchange(m_labelDoubleClicked, false) || !m_label->isVisible())
            return false;
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QPoint at = mouse->position().toPoint();
        // childAt skips the label, which is transparent for the mouse, so a hit means that another
        // control lies there and keeps the double-click.
        if (m_label->geometry().contains(at) && !m_label->parentWidget()->childAt(at)) {
            const QPointF local = m_label->mapFromParent(mouse->position());
            QMouseEvent copy(QEvent::MouseButtonDblClick, local, m_label->mapToGlobal(local), mouse->button(),
                             mouse->buttons(), mouse->modifiers());
            QCoreApplication::sendEvent(m_label, &copy);
            // If the label accepted the copy, it never came up to the face and the mark is still
            // set; left so, it would swallow the next double-click.
            m_labelDoubleClicked = false;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress)
        for (const Colour &c : kColours)
            if (watched->objectName() == QLatin1String(c.swatch)) {
                // Checking the button fires its toggled handler, so a swatch click recolours the
                // text just as the button does.
                HandlerGuard::run(
                    [this, &c] { m_frame.ctl<QRadioButton>(QString::fromLatin1(c.radio))->setChecked(true); });
                return true;
            }
    return QObject::eventFilter(watched, event);
}

// Draws with the top left corner of the text at the given point and turns it about that point.
// Note the order of the parameters: y comes before x.
void SlantedLabel::AngleTextOut(QPainter &canvas, const QFont &font, const QString &text, int angle, int y, int x)
{
    canvas.save();
    canvas.setFont(font);
    canvas.translate(x, y);
    canvas.rotate(-angle);
    // Measured for the canvas's own device, as a printer's resolution differs from the screen's.
    canvas.drawText(0, QFontMetrics(font, canvas.device()).ascent(), text);
    canvas.restore();
}

void SlantedLabel::PrintAngleTextOut(QPainter &canvas, const PrinterCaps &caps, const PrintPlacement &placement) const
{
    if (!m_formShowDone)
        return;
    const auto dpi = static_cast<std::uint16_t>(PrinterGeometry::PixelsParPouce(caps));
    // The height listed for 600 dpi is converted to the printer's resolution.
    const int height = SlantedLabelGeometry::printedHeight(
        static_cast<std::uint16_t>(SlantedLabelGeometry::heightAt600(checkedSize())), dpi);
    // All three fields are read strictly, unlike on screen, where a bad angle or Y counts as 0; a
    // bad one throws before anything is drawn.
    const int xmm = strictInt(m_frame.ctl<QLineEdit>(QStringLiteral("seAngleTextOutX"))->text());
    const int ymm = strictInt(m_frame.ctl<QLineEdit>(QStringLiteral("seAngleTextOutY"))->text());
    const int deg = strictInt(m_frame.ctl<QLineEdit>(QStringLiteral("seAngleTextOut"))->text());
    const int x = PrinterGeometry::MillimetresToPixelsX(caps, placement, xmm) - PrinterGeometry::PrinterOffsetX(caps);
    // The vertical position is taken 5 mm above the field's value: 42 is converted as 37.
    const int y =
        PrinterGeometry::MillimetresToPixelsY(caps, placement, ymm - 5) - PrinterGeometry::PrinterOffsetY(caps);
    QFont font = WindowsFonts::font(QStringLiteral("Arial"), 10, true);
    // Replaces the 10 points given above, which only serve to create the font.
    font.setPixelSize(pixelSizeForCell(font, height));
    canvas.save();
    canvas.setPen(ColorPanel::toQColor(checkedColour()));
    canvas.setBrush(Qt::NoBrush);
    AngleTextOut(canvas, font, m_frame.ctl<QLineEdit>(QStringLiteral("editAngleTextOut"))->text(), deg, y, x);
    canvas.restore();
}
