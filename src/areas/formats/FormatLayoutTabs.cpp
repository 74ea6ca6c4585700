/*
 * Keeps each format's layout values in one of two states: as plain texts while its tab is still
 * empty, then in real spin edits. The constructor records every control name and puts an event
 * filter on each page; the page's first show, a look-up by name or a read through text() then
 * leads to build(), which makes the controls and hands them the held texts. The text and reset
 * accessors answer alike in both states. A changed value in either state runs layoutEditChange,
 * which refills an emptied field, has the screen lines placed again and enables the reset button.
 */
#include "areas/formats/FormatLayoutTabs.h"

#include "core/formats/BankFormatTable.h"
#include "core/formats/FactoryLayout.h"
#include "core/formats/FormatLayout.h"
#include "frame/WindowFrame.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/PageControl.h"
#include "platform/Prompter.h"
#include "platform/SpinEdit.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QSet>
#include <QToolButton>

#include <algorithm>

using Controls::make;

namespace {

// Row labels: first column of the horizontal group (and of the vertical one), by row.
const char *const kLineLabels[] = {"Ligne 1 en lettres  :", "Ligne 2 en lettres  :", "Ligne bénéficiaire :"};
const char *const kLine3Label = "Ligne 3 en lettres  :";
// Third column of the horizontal group, second of the vertical one.
const char *const kFieldLabels[] = {"Champ chiffres :", "Ligne du lieu    :", "Ligne de date  :"};

// The group and reset positions are relative to the page, the row tops to the group box that holds
// the edits. Only the three-line shape uses the fourth row; the others leave it at 0.
struct Geometry {
    int groupTop;
    int groupHeight;
    int rowTops[4];
    int verticalLeft;
    int resetLeft, resetTop, resetWidth;
};

// The shape picks the base geometry, then a nonzero left or width in the format's row replaces
// that of the reset button; zero keeps the base value. The three-line rows stand 21 apart (14, 35,
// 56, 77), just the height of an edit, so four of them fit in the box.
Geometry geometryOf(const BankFormat &f)
{
    Geometry g{4, 94, {16, 40, 64, 0}, 444, 407, 9, 12};
    if (f.Shape == LayoutShape::ThreeLine)
        g = Geometry{-1, 102, {14, 35, 56, 77}, 444, 407, 9, 12};
    else if (f.Shape == LayoutShape::Cesu)
        g = Geometry{27, 94, {16, 40, 64, 0}, 450, 411, 32, 12};
    if (f.ResetButtonLeft)
        g.resetLeft = f.ResetButtonLeft;
    if (f.ResetButtonWidth)
        g.resetWidth = f.ResetButtonWidth;
    return g;
}

} // namespace

FormatLayoutTabs::FormatLayoutTabs(QObject &window, WindowFrame &frame, const QLabel &chosenFormat,
                                   std::function<void()> seeScreenLines)
    : QObject(&window), m_frame(frame), m_chosenFormat(chosenFormat), m_seeScreenLines(std::move(seeScreenLines))
{
    // Registers a format without making its controls: its edits get a held text each, and all its
    // control names lead back to the format index, so that a look-up by name can find which tab to
    // build.
    auto pend = [this](const BankFormat &f, QWidget *page) {
        Pending &p = m_tabs[f.BankFormatIndex];
        p.page = page;
        p.built = false;
        const FormatLayout layout(f);
        for (LayoutFieldNumber n : layout.numbers()) {
            const QString name = layout.editName(n);
            m_edits.insert(name, {f.BankFormatIndex, n});
            // The first setEditText compares with this text, so setting the same text again runs
            // no change handler.
            p.texts.insert(name, SpinEdit::initialText());
        }
        for (const QString &name :
             {f.FormatTab + QStringLiteral("GbH"), f.FormatTab + QStringLiteral("GbV"), f.ResetButton})
            m_otherNames.insert(name, f.BankFormatIndex);
        page->installEventFilter(this);
    };
    for (const LetterTabGroup &group : BankFormatTable::letterTabs()) {
        QWidget *letter = frame.ctl<QWidget>(group.LetterTab);
        auto *pages = make<PageControl>(letter, group.PageControl, 0, 0, 733, 128);
        for (int index : group.Formats) {
            const BankFormat &f = BankFormatTable::at(index);
            QWidget *page = pages->addPage(f.FormatTab, f.TabCaption);
            pages->setTabToolTip(pages->indexOf(page), f.TabHint);
            pend(f, page);
        }
    }
    // The Cesu page is looked up in the frame by name, not added to a letter's page control. Its
    // title ends at y = 24, which is why this shape's group boxes start at 27.
    for (const BankFormat &f : BankFormatTable::rows())
        if (f.Shape == LayoutShape::Cesu) {
            QWidget *page = frame.ctl<QWidget>(f.FormatTab);
            auto *title = make<QLabel>(page, QStringLiteral("lblCESU"), 200, 4, 293, 20);
            m_cesuTitle = title;
            title->setAlignment(Qt::AlignCenter);
            QFont font(QStringLiteral("Liberation Sans"));
            font.setPixelSize(16);
            title->setFont(font);
            title->setText(f.DefaultName);
            pend(f, page);
        }
}

bool FormatLayoutTabs::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show)
        for (const Pending &p : m_tabs)
            if (p.page == watched && !p.built) {
                // m_tabs is indexed by format, so the entry's distance from the start of the array
                // is the format to build.
                build(int(&p - m_tabs.data()));
                break;
            }
    return QObject::eventFilter(watched, event);
}

// Edit names are tried first, then group boxes and reset buttons. An unknown name leaves -1 and
// gives false, and so does a tab already built, so true means that this call made the controls and
// a new look-up is worthwhile.
bool FormatLayoutTabs::buildPendingFor(const QString &name)
{
    int format = -1;
    if (const auto it = m_edits.constFind(name); it != m_edits.constEnd())
        format = it->format;
    else
        format = m_otherNames.value(name, -1);
    if (format < 0 || m_tabs[format].built)
        return false;
    build(format);
    return true;
}

void FormatLayoutTabs::build(int format)
{
    Pending &p = m_tabs[format];
    // Set before any control is made, so that a call coming back into buildPendingFor or text()
    // during the build cannot start a second one.
    p.built = true;
    p.page->removeEventFilter(this);
    // The children already there, such as the Cesu title, are noted so that only the new ones are
    // put in the focus chain and shown.
    const QObjectList before = p.page->children();
    buildTab(BankFormatTable::at(format), p.page, &p);
    // Cleared only now, because buildTab reads the held texts through p. From here on the edits
    // own the values.
    p.texts.clear();
    QList<QWidget *> created;
    for (QObject *o : p.page->children())
        if (auto *widget = qobject_cast<QWidget *>(o); widget && !before.contains(o))
            created.push_back(widget);
    placeInFocusChain(p.page, created);
    // Made on a page already on screen, they would stay hidden.
    if (p.page->isVisible())
        for (QWidget *widget : created)
            widget->show();
}

void FormatLayoutTabs::placeInFocusChain(QWidget *page, const QList<QWidget *> &created)
{
    // A control made now goes to the end of the window's focus chain; Tab must still go through
    // the tab's controls where they would have been made, just after the page itself.
    QSet<QWidget *> made;
    for (QWidget *top : created) {
        made.insert(top);
        // The edits are children of the group boxes, not of the page, so the search has to go down
        // into each new widget.
        for (QWidget *child : top->findChildren<QWidget *>())
            made.insert(child);
    }
    // They stand at the end of the chain in the order they were made.
    QList<QWidget *> focusable;
    QWidget *window = page->window();
    // The focus chain is a ring, so the walk ends when it is back at the window.
    for (QWidget *w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        if (made.contains(w) && w->focusPolicy() != Qt::NoFocus)
            focusable.push_back(w);
    if (focusable.isEmpty())
        return;
    // setTabOrder takes only widgets that accept the focus.
    const Qt::FocusPolicy policy = page->focusPolicy();
    page->setFocusPolicy(Qt::TabFocus);
    QWidget *previous = page;
    // Each widget goes behind the one placed before it: page, first, second, third. Putting each
    // one directly behind the page would reverse the order.
    for (QWidget *widget : focusable) {
        QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
    page->setFocusPolicy(policy);
}

// Reads the held text while the tab is waiting, without building it. Any other name, even one that
// is not a layout edit, goes to the frame's look-up and its "text" property.
QString FormatLayoutTabs::editText(const QString &editName) const
{
    const auto it = m_edits.constFind(editName);
    if (it != m_edits.constEnd() && !m_tabs[it->format].built)
        return m_tabs[it->format].texts.value(editName);
    return m_frame.ctl<QObject>(editName)->property("text").toString();
}

// Unlike editText, this builds a waiting tab, so it is not const. The page pointer is tested
// before the build because it turns null once the page is destroyed, and build() needs a live
// page.
std::optional<QString> FormatLayoutTabs::text(const BankFormat &format, LayoutFieldNumber n)
{
    const FormatLayout layout(format);
    if (!layout.has(n))
        return std::nullopt;
    const QString name = layout.editName(n);
    const auto it = m_edits.constFind(name);
    if (it == m_edits.constEnd() || !m_tabs[it->format].page)
        return std::nullopt;
    if (!m_tabs[it->format].built)
        build(it->format);
    // buildTab fills this pointer, so it is read after the build. It turns null by itself if the
    // edit is destroyed.
    const SpinEdit *edit = m_edits.value(name).edit;
    return edit ? std::optional<QString>(edit->text()) : std::nullopt;
}

void FormatLayoutTabs::setEditText(const QString &editName, const QString &text)
{
    const auto it = m_edits.constFind(editName);
    if (it == m_edits.constEnd() || m_tabs[it->format].built) {
        m_frame.ctl<QObject>(editName)->setProperty("text", text);
        return;
    }
    // As the edit takes it: cut to its longest text, its change handler run only on a change.
    constexpr int kLineEditMaxLength = 32767;
    QString &held = m_tabs[it->format].texts[editName];
    const QString taken = text.left(kLineEditMaxLength);
    if (held == taken)
        return;
    // Stored before the handler runs, since layoutEditChange reads it back through editText. For
    // an empty text the handler calls this method again with the refill; the equality test above
    // ends that recursion if the refill changes nothing.
    held = taken;
    const EditOf edit = *it;
    HandlerGuard::run([this, edit] { layoutEditChange(BankFormatTable::at(edit.format), edit.number); });
}

bool FormatLayoutTabs::resetEnabled(const BankFormat &f) const
{
    const Pending &p = m_tabs[f.BankFormatIndex];
    // A real button counts as disabled when its parent is, so the held flag is combined with the
    // page's own state to give the same answer before the build.
    if (!p.built)
        return p.resetEnabled && p.page->isEnabled();
    return m_frame.ctl<QWidget>(f.ResetButton)->isEnabled();
}

void FormatLayoutTabs::setResetEnabled(const BankFormat &f, bool enabled)
{
    Pending &p = m_tabs[f.BankFormatIndex];
    if (!p.built)
        p.resetEnabled = enabled;
    else
        m_frame.ctl<QWidget>(f.ResetButton)->setEnabled(enabled);
}

// Makes the group boxes, the reset button, the edits and last the captions, whose places depend on
// which edits exist. With values given, the controls take over the held state; without them they
// keep their own initial state.
void FormatLayoutTabs::buildTab(const BankFormat &f, QWidget *page, const Pending *values)
{
    const Geometry g = geometryOf(f);
    auto *horizontal = make<QGroupBox>(page, f.FormatTab + QStringLiteral("GbH"), 17, g.groupTop, 364, g.groupHeight);
    horizontal->setTitle(QStringLiteral(" Réglages horizontaux en millimètres "));
    Controls::hint(horizontal,
                   QStringLiteral("Distances à partir du côté gauche du chèque (sauf les longueurs de lignes)"));
    auto *vertical =
        make<QGroupBox>(page, f.FormatTab + QStringLiteral("GbV"), g.verticalLeft, g.groupTop, 262, g.groupHeight);
    vertical->setTitle(QStringLiteral(" Réglages verticaux en millimètres "));
    Controls::hint(vertical, QStringLiteral("Distances à partir du haut du chèque"));

    auto *reset = make<QToolButton>(page, f.ResetButton, g.resetLeft, g.resetTop, g.resetWidth, 89);
    reset->setText(QStringLiteral(" "));
    if (values)
        reset->setEnabled(values->resetEnabled);
    Controls::hint(reset, !f.ResetButtonHint.isEmpty()
                              ? f.ResetButtonHint
                              : QStringLiteral("Remise aux valeurs du réglage par défaut, correspondant à seulement "
                                               "ce format de chèques"));
    // The handler holds f by reference, as do those of the edits below, so f must outlive these
    // controls: pass a row of the table, not a local copy.
    connect(reset, &QToolButton::clicked, this, guarded([this, &f] { resetClick(f); }));

    const FormatLayout layout(f);
    const bool threeLine = f.Shape == LayoutShape::ThreeLine;
    // Which columns of which rows hold an edit, to put each row's captions before them.
    bool used[2][4][3] = {};
    for (LayoutFieldNumber n : layout.numbers()) {
        const LayoutField *field = LayoutField::find(n);
        // Rows count from 1, and a field may stand in a different row in the three-line shape.
        const int row = threeLine ? field->ThreeLineRow : field->Row;
        const int top = g.rowTops[row - 1];
        const bool isHorizontal = field->Box == LayoutField::Group::Horizontal;
        // The vertical box has two columns only, so a field placed there must have column 0 or 1.
        static const int hLeft[] = {98, 194, 319}, vLeft[] = {100, 222};
        const int left = isHorizontal ? hLeft[field->Column] : vLeft[field->Column];
        // An edit in the vertical box, row 2, column 1 sets used[1][1][1]; the caption loop then
        // puts "Ligne du lieu" at x = 144 in that box, at y = 43 for the usual row top of 40.
        used[isHorizontal ? 0 : 1][row - 1][field->Column] = true;

        auto *e = make<SpinEdit>(isHorizontal ? horizontal : vertical, layout.editName(n), left, top,
                                 field->MaxLength == 2 ? 36 : 41, 21);
        // text() reaches the edit through this entry, so it must be filled for every edit made.
        if (const auto it = m_edits.find(e->objectName()); it != m_edits.end())
            it->edit = e;
        e->setRange(field->MinValue, field->MaxValue);
        e->setMaxDigits(field->MaxLength);
        Controls::hint(e, field->Hint);
        if (field->IsLength) {
            QPalette yellow = e->palette();
            yellow.setColor(QPalette::Base, Qt::yellow);
            e->setPalette(yellow);
        }
        // The texts held until now are the edit's own: their change handlers have run already.
        if (values)
            e->setText(values->texts.value(e->objectName()));
        // Connected after setText: handing over a held text would otherwise count as a change,
        // enable a disabled reset button and bring up the backup advice.
        connect(e, &QLineEdit::textChanged, this, guarded([this, &f, n] { layoutEditChange(f, n); }));
    }
    const int rows = threeLine ? 4 : 3;
    for (int row = 1; row <= rows; ++row) {
        // Three pixels down brings a caption 16 high to about the middle of its edit, which is 21
        // high.
        const int top = g.rowTops[row - 1] + 3;
        // The label array has three entries, so row 4 is held at the last one. In the three-line
        // shape row 3 becomes the third line in letters and the beneficiary moves down to row 4.
        QString line = QString::fromUtf8(kLineLabels[std::min(row, 3) - 1]);
        if (threeLine && row == 3)
            line = QString::fromUtf8(kLine3Label);
        else if (threeLine && row == 4)
            line = QString::fromUtf8(kLineLabels[2]);
        const QString field = row <= 3 ? QString::fromUtf8(kFieldLabels[row - 1]) : QString();
        auto label = [](QWidget *box, int left, int top, const QString &text) {
            make<QLabel>(box, QString(), left, top, 95, 16)->setText(text);
        };
        if (used[0][row - 1][0])
            label(horizontal, 5, top, line);
        if (used[0][row - 1][1])
            make<QLabel>(horizontal, QString(), 139, top, 55, 16)->setText(QStringLiteral("Longueur : "));
        if (used[0][row - 1][2])
            label(horizontal, 241, top, field);
        if (used[1][row - 1][0])
            label(vertical, 7, top, line);
        if (used[1][row - 1][1])
            label(vertical, 144, top, field);
    }
}

SpinEdit *FormatLayoutTabs::edit(const BankFormat &format, LayoutFieldNumber n) const
{
    return m_frame.ctl<SpinEdit>(FormatLayout(format).editName(n));
}

const char *FormatLayoutTabs::backupAdvice()
{
    return "IL EST CONSEILLÉ, UNE FOIS TERMINÉ LE RÉGLAGE DE CES CHAMPS\r\n\r\nD'effectuer une sauvegarde de votre "
           "fichier d'initialisation de Quillane, mémorisant ces réglages de disposition de champs, et de tous les "
           "autres paramètres de ce programme d'édition de chèques.\r\n\r\nVous avez le choix entre :\r\n\r\n1. "
           "Sauvegarder directement une copie dans votre dossier attitré de Quillane.\r\n(Clic sur la deuxième icône "
           "en haut de l'interface principale > clic sur icône \"bouée rouge\")\r\n\r\n2. Sauvegarder une copie de "
           "\"Quilpar.ini\" directement sur votre bureau.\r\n(Clic sur la deuxième icône en haut de l'interface "
           "principale > clic sur icône \"bouée verte\")\r\n\r\nIMPORTANT : dans ces deux choix, faut auparavant "
           "redémarrer Quillane, afin que ces paramètres soient effectivement mémorisés en ce précieux fichier "
           "d'initialisation de Quillane nommé \"Quilpar.ini\".\r\nEnsuite une fois redémarré ; n'oubliez pas "
           "d'effectuer l'une ou ces deux options différentes de sauvegardes.";
}

// Runs for held texts as well as real edits, so it goes through the accessors that serve both.
// When a field is emptied, the refill runs the whole handler once inside this one; the outer run
// then places the lines again but finds the reset button enabled and shows no second message.
void FormatLayoutTabs::layoutEditChange(const BankFormat &f, LayoutFieldNumber n)
{
    const QString name = FormatLayout(f).editName(n);
    if (editText(name).isEmpty()) {
        // Runs this handler again, for the refilled text, before going on.
        setEditText(name, FormatLayout(f).emptyEditText(n));
    }
    m_seeScreenLines();
    if (!resetEnabled(f)) {
        // A disabled reset button stands for factory values, so it marks the first change. It is
        // enabled before the message, so that a change arriving while the message is up does not
        // show it again.
        setResetEnabled(f, true);
        Prompter::Message m;
        m.caption = QStringLiteral("Format de chèques en cours : ") + m_chosenFormat.text();
        m.text = QString::fromUtf8(backupAdvice());
        m.icon = Prompter::Icon::Information;
        Prompter::instance()->message(m);
    }
    setResetEnabled(f, true);
}

// Works on the real edits through edit(), so the tab must be built, as it is when its button can
// be clicked.
void FormatLayoutTabs::resetClick(const BankFormat &f)
{
    const QString question =
        QStringLiteral("Souhaitez-vous remettre les réglages d'origines de ce format de chèque\r\n") +
        m_chosenFormat.text() + QStringLiteral(" en cours ?");
    if (Prompter::instance()->question(QStringLiteral("Votre attention s'il vous plaît..."), question,
                                       Prompter::Button::No, Prompter::Icon::Warning)) {
        const FormatLayout layout(f);
        for (LayoutFieldNumber n : layout.numbers(FormatLayout::Order::Reset))
            edit(f, n)->setText(FactoryLayout::text(f.BankFormatIndex, n));
        // Disabled last: each setText that changes a value runs layoutEditChange, which enables
        // the button. Disabling it before the loop would make the first changed field show the
        // backup advice.
        m_frame.ctl<QToolButton>(f.ResetButton)->setEnabled(false);
    }
    // Runs after a refusal too, when no edit has changed.
    m_seeScreenLines();
}
