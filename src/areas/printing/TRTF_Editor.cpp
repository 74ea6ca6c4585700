/*
 * Edits the RTF header printed with the cheques, and prints a test of it with its variables filled
 * in. The document's path is kept both in the main window's field and in this window's title, and
 * loading or saving sets the two together. The Enabled functions switch the buttons, the strip and
 * the status text between unmodified, modified and loaded; many paths pass through EditorChange,
 * which the flags m_loading and m_restoring steer while the code itself changes the text. Undo
 * works on whole snapshots, so an action takes its snapshot before it touches the text. Closing
 * hands the test printer and the closing formulas back to the main window.
 */
#include "areas/printing/TRTF_Editor.h"

#include "areas/printing/TextEditSnapshot.h"

#include "areas/printing/HeaderPrinting.h"
#include "areas/printing/SignatureSettings.h"
#include "areas/supervision/InternetServices.h"
#include "core/cheque/ChequeDraft.h"
#include "frame/MainShell.h"
#include "platform/ClickLabel.h"
#include "platform/Controls.h"
#include "platform/FileOps.h"
#include "platform/HandlerGuard.h"
#include "platform/PrintJob.h"
#include "platform/PrinterDevice.h"
#include "platform/Printers.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"
#include "platform/Shell.h"
#include "platform/SoundCues.h"
#include "platform/TextFileEncoding.h"
#include "values/HeaderFields.h"
#include "values/PrinterCaps.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextBlock>
#include <QToolButton>

using Controls::make;
using B = Prompter::Button;

namespace {

const QString kTypeOrOpen =
    QStringLiteral("Vous pouvez directement saisir votre texte d'entête, ou bien ouvrir un autre fichier RTF...");
const QString kFilters = QStringLiteral("Fichiers RTF (*.rtf *.RTF)");

// Ruler geometry: the right end as drawn, in pixels.
constexpr int kRightEnd = 16;

QString fileName(const QString &path)
{
    return QFileInfo(path).fileName();
}

// Yes is the default answer. The callers treat a reply other than Yes or No as a cancel and leave
// the document as it is.
B ask(const QString &text, B defaultButton = B::Yes, const QString &caption = QString())
{
    SoundCues::JoueSon001();
    return Prompter::instance()->message(
        {caption, text, Prompter::Icon::Warning, {B::Yes, B::No, B::Cancel}, defaultButton});
}

} // namespace

// ---- the window

// Grey at rest, navy and underlined under the mouse.
void TRTF_Editor::setLinkLook(QLabel *label, bool over)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, over ? QColor(0, 0, 128) : QColor(Qt::gray));
    label->setPalette(p);
    QFont f = label->font();
    f.setUnderline(over);
    label->setFont(f);
}

// The lambda runs long after this function has returned, so the door is copied into it. The owner
// and the shell are held by reference and must live as long as the menu item; the connection
// itself ends with that item.
void TRTF_Editor::wire(QWidget &owner, MainShell &shell, const Door &door)
{
    if (QAction *item = shell.headerEditorItem())
        QObject::connect(item, &QAction::triggered, item,
                         guarded([&owner, &shell, door] { Editeur_enteteClick(owner, shell, door); }));
}

// The editor lives on the stack for one modal run. Each opening thus starts from fresh state, and
// whatever must last has to be written back to the main window before exec returns.
void TRTF_Editor::Editeur_enteteClick(QWidget &owner, MainShell &shell, const Door &door)
{
    TRTF_Editor editor(owner, shell, door);
    editor.exec();
}

TRTF_Editor::TRTF_Editor(QWidget &owner, MainShell &shell, const Door &door)
    : DocumentEditor(&owner), m_owner(owner), m_shell(shell), m_door(door)
{
    // The controls must exist before they are connected, and both steps must precede the settings
    // below, which already make the connected handlers run.
    const ToolButtons tools = buildLayout();
    connectHandlers(tools);

    // FormCreate.
    m_testPrinter = m_door.testPrinterIndexLabel->text().toInt();
    // Setting the two boxes emits their change signals. The flag makes their handlers return at
    // once, so the starting values are not taken for a choice by the user.
    m_updating = true;
    m_fontName->setCurrentFont(QFont(QStringLiteral("MS Sans Serif")));
    m_fontSize->setValue(8);
    m_updating = false;
    // Text typed where the caret has lost its format takes the document's font: the same 8 points
    // on screen, in the size box and in the file, not the window's pixel-sized font.
    QFont startFont(QStringLiteral("MS Sans Serif"));
    startFont.setPointSize(8);
    m_editor->setFont(startFont);
    QTextCharFormat start;
    start.setFontFamilies({startFont.family()});
    start.setFontPointSize(startFont.pointSize());
    m_editor->setCurrentCharFormat(start);
    EnabledNoModified();
    SelectionChange();
}

TRTF_Editor::~TRTF_Editor() = default;

void TRTF_Editor::connectHandlers(const ToolButtons &t)
{
    connect(t.newBtn, &QToolButton::clicked, this, guarded([this] { NewBtnClick(); }));
    connect(t.openBtn, &QToolButton::clicked, this, guarded([this] { OpenRTFClick(); }));
    connect(t.saveBtn, &QToolButton::clicked, this, guarded([this] { SaveFile(); }));
    // The filter refreshes the button's tooltip as the mouse enters, because the test printer can
    // change while the window is open.
    t.printBtn->installEventFilter(this);
    connect(t.printBtn, &QToolButton::clicked, this, guarded([this] { PrintTestBtnClick(); }));
    connect(t.cutBtn, &QToolButton::clicked, this, guarded([this] {
                if (m_updating)
                    return;
                // The snapshot comes before the cut: taken afterwards, it would no longer hold the
                // removed text.
                snapshot();
                m_editor->cut();
            }));
    connect(t.copyBtn, &QToolButton::clicked, this, guarded([this] {
                if (!m_updating)
                    m_editor->copy();
            }));
    connect(t.pasteBtn, &QToolButton::clicked, this, guarded([this] {
                if (m_updating)
                    return;
                snapshot();
                m_editor->paste();
            }));
    connect(t.undoBtn, &QToolButton::clicked, this, guarded([this] { UndoBtnClick(); }));
    connect(t.redoBtn, &QToolButton::clicked, this, guarded([this] { RedoBtnClick(); }));
    connect(m_fontName, &QFontComboBox::currentFontChanged, this, guarded([this](const QFont &f) {
                if (m_updating)
                    return;
                QTextCharFormat cf;
                cf.setFontFamilies({f.family()});
                // Passing true keeps the keyboard focus in the box, so that the user can go on
                // typing or scrolling there.
                applyCharFormat(cf, true);
            }));
    connect(m_fontSize, &QSpinBox::valueChanged, this, guarded([this](int size) {
                if (m_updating)
                    return;
                QTextCharFormat cf;
                cf.setFontPointSize(size);
                applyCharFormat(cf, true);
            }));
    connect(t.colorBtn, &QToolButton::clicked, this, guarded([this] {
                if (m_updating)
                    return;
                // The chooser opens on the colour at the caret. The snapshot waits until a colour
                // has been chosen, so a cancelled choice leaves no undo step behind.
                const auto c = Prompter::instance()->chooseColor(m_editor->currentCharFormat().foreground().color());
                if (!c)
                    return;
                snapshot();
                QTextCharFormat cf;
                cf.setForeground(*c);
                applyCharFormat(cf);
            }));
    connect(t.boldBtn, &QToolButton::clicked, this, guarded([this, b = t.boldBtn] { styleClick(b, 1); }));
    connect(t.italicBtn, &QToolButton::clicked, this, guarded([this, b = t.italicBtn] { styleClick(b, 2); }));
    connect(t.underlineBtn, &QToolButton::clicked, this, guarded([this, b = t.underlineBtn] { styleClick(b, 4); }));
    connect(t.surlignBtn, &QToolButton::clicked, this, guarded([this] {
                const auto c = Prompter::instance()->chooseColor(Qt::white);
                if (!c)
                    return;
                snapshot();
                QTextCursor cursor = m_editor->textCursor();
                QTextCharFormat cf;
                cf.setBackground(*c);
                cursor.mergeCharFormat(cf);
                // Moving the cursor to the start of the selection drops the selection, whose own
                // colour would hide the new background. With characters 3 to 9 selected, the caret
                // ends at 3.
                cursor.setPosition(cursor.selectionStart());
                m_editor->setTextCursor(cursor);
            }));
    connect(t.infoBtn, &QToolButton::clicked, this, guarded([this] { InfoBtnClick(); }));
    connect(t.tutoBtn, &QToolButton::clicked, this,
            guarded([this] { InternetServices::openServerPage(QStringLiteral("ql-syntaxe-sa.php"), windowTitle()); }));
    connect(m_editor, &QTextEdit::textChanged, this, guarded([this] { EditorChange(); }));
    // A caret move refreshes both the format buttons and the position in the status bar; a change
    // of selection alone needs just the buttons.
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, guarded([this] {
                EditorSelectionChange();
                showCaretPosition();
            }));
    connect(m_editor, &QTextEdit::selectionChanged, this, guarded([this] { EditorSelectionChange(); }));
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            guarded([this](QListWidgetItem *item) { insertVariable(item->text(), false); }));
}

QString TRTF_Editor::statusText(int panel) const
{
    return m_status[panel]->text();
}

// ---- states

void TRTF_Editor::setFormatting(bool on)
{
    // The controls are looked up by object name and used without a test, so these names must match
    // those given in the layout. The same holds for enable below.
    for (const char *name : {"ColorBtn", "BoldBtn", "ItalicBtn", "UnderlineBtn", "FontSize", "FontName", "SurlignBtn"})
        findChild<QWidget *>(QString::fromLatin1(name))->setEnabled(on);
}

static void enable(QDialog *d, const char *name, bool on)
{
    d->findChild<QWidget *>(QString::fromLatin1(name))->setEnabled(on);
}

// The state of a text with nothing to save. It clears the status text, so a caller with a message
// to show must set it after this call, as newDocumentStep does. The undo button goes grey but the
// ring keeps its content; emptying it is the job of RAZ_Undo_Redo.
void TRTF_Editor::EnabledNoModified()
{
    m_modified = false;
    for (const char *name : {"SaveBtn", "CutBtn", "CopyBtn", "UndoBtn", "RedoBtn"})
        enable(this, name, false);
    setFormatting(false);
    m_strip->setPalette(QPalette(Qt::blue));
    m_status[0]->clear();
    m_status[1]->clear();
    focusEditor();
}

// The state after a save in the middle of work: nothing is left to save, yet the undo and
// formatting buttons are not touched, so editing and undoing can go on.
void TRTF_Editor::EnabledNoModified_EnCours()
{
    m_modified = false;
    enable(this, "SaveBtn", false);
    enable(this, "CopyBtn", false);
    m_strip->setPalette(QPalette(Qt::blue));
    m_status[0]->clear();
    m_status[1]->setText(QStringLiteral("Texte enregistré"));
    focusEditor();
}

void TRTF_Editor::EnabledModified()
{
    m_modified = true;
    for (const char *name : {"PrintTestBtn", "SaveBtn", "CutBtn", "CopyBtn"})
        enable(this, name, true);
    // While an undo leads back to an empty document the button must stay off, although restoring
    // the text brings this function into play through EditorChange.
    enable(this, "UndoBtn", !m_undoFromEmpty);
    setFormatting(true);
    m_strip->setPalette(QPalette(Qt::red));
    m_status[1]->setText(QStringLiteral("Texte modifié"));
    focusEditor();
}

// Unlike EnabledNoModified, this state leaves the formatting controls on and also enables the test
// print. It replaces the status text too, so a message of the caller's own comes after it.
void TRTF_Editor::EnabledLoad()
{
    m_modified = false;
    for (const char *name : {"PrintTestBtn", "CutBtn", "CopyBtn"})
        enable(this, name, true);
    for (const char *name : {"SaveBtn", "UndoBtn", "RedoBtn"})
        enable(this, name, false);
    setFormatting(true);
    m_strip->setPalette(QPalette(Qt::blue));
    m_status[1]->setText(QStringLiteral("Texte chargé"));
    focusEditor();
}

void TRTF_Editor::focusEditor()
{
    // The size and font boxes keep the focus while the user types in them: a size of two digits
    // would otherwise land its second digit in the text, over the selection.
    if (!m_formattingFromBox)
        m_editor->setFocus();
}

// ---- text events

void TRTF_Editor::EditorChange()
{
    if (m_loading)
        return;
    if (!m_restoring) {
        // This covers a first change that found the ring untouched, with no snapshot taken before
        // it. After that the flag keeps the branch closed until RAZ_Undo_Redo lowers it.
        if (!m_changedSinceOpen && ring().writePosition() == 0 && ring().undoDepth() == 0)
            ring().MultipleUndoSnapshot(currentState());
        m_changedSinceOpen = true;
        enable(this, "UndoBtn", true);
        enable(this, "RedoBtn", false);
    }
    EnabledModified();
}

void TRTF_Editor::EditorSelectionChange()
{
    // Moving the size and font boxes to match the caret emits the same signals as a choice by the
    // user. Without the flag, a mere caret move would reformat the text.
    m_updating = true;
    const QTextCharFormat f = m_editor->currentCharFormat();
    // Weights between normal and bold, such as semi-bold, also press the button. Setting it from
    // code does not emit clicked, so styleClick does not run.
    findChild<QToolButton *>(QStringLiteral("BoldBtn"))->setChecked(f.fontWeight() > QFont::Normal);
    findChild<QToolButton *>(QStringLiteral("ItalicBtn"))->setChecked(f.fontItalic());
    findChild<QToolButton *>(QStringLiteral("UnderlineBtn"))->setChecked(f.fontUnderline());
    // Text without a size or font of its own shows the document's.
    const QFont byDefault = m_editor->document()->defaultFont();
    // A format without a size of its own reports 0, and a font sized in pixels reports a negative
    // point size, hence the second test. The box takes whole numbers: text of 10.5 points shows as
    // 11 and keeps its 10.5.
    const double points = f.fontPointSize() > 0 ? f.fontPointSize() : byDefault.pointSizeF();
    if (points > 0)
        m_fontSize->setValue(qRound(points));
    const QStringList families = f.fontFamilies().toStringList();
    m_fontName->setCurrentFont(QFont(families.isEmpty() ? byDefault.family() : families.first()));
    const bool selected = m_editor->textCursor().hasSelection();
    enable(this, "CutBtn", selected);
    enable(this, "CopyBtn", selected);
    m_updating = false;
}

void TRTF_Editor::showCaretPosition()
{
    // Lines here are paragraphs of the document, so a long paragraph wrapped over several rows
    // counts once, and the column runs on through it.
    const QTextCursor c = m_editor->textCursor();
    m_status[0]->setText(QStringLiteral("Lig. : %1/%2   Col. : %3")
                             .arg(c.blockNumber())
                             .arg(m_editor->document()->blockCount())
                             .arg(c.positionInBlock()));
}

// Catches what the handlers can't see in time: keys before the editor acts on them, hovering over
// two controls, the dragging of the variables panel and that of the three ruler handles. Returning
// true consumes the event; the other branches fall through to the dialog's own filter.
bool TRTF_Editor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers() & Qt::ControlModifier) {
            switch (key->key()) {
            case Qt::Key_S:
                guarded([this] { SaveFile(); })();
                return true;
            case Qt::Key_O:
                guarded([this] { OpenRTFClick(); })();
                return true;
            case Qt::Key_V:
            case Qt::Key_X:
                // Paste and cut by keyboard are still carried out by the editor, since the event
                // goes on. This merely records the text as it was before.
                snapshot();
                break;
            default:
                break;
            }
        } else if (!key->text().isEmpty() || key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
                   key->key() == Qt::Key_Clear) {
            // The key has not reached the editor yet, so the snapshot holds the text without it.
            // Keys that yield no text, such as the arrows, take no snapshot; Backspace, Delete and
            // Clear are named because they alter the text whatever they report.
            snapshot();
            enable(this, "UndoBtn", true);
        }
    } else if (watched == m_editor &&
               (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease)) {
        showCaretPosition();
    } else if (event->type() == QEvent::Enter && watched->objectName() == QLatin1String("PrintTestBtn")) {
        static_cast<QWidget *>(watched)->setToolTip(QStringLiteral("Imprimante active : ") +
                                                    Printers::nameAt(m_testPrinter));
    } else if ((event->type() == QEvent::Enter || event->type() == QEvent::Leave) &&
               watched->objectName() == QLatin1String("lblPrintDialog")) {
        auto *label = static_cast<QLabel *>(watched);
        const bool over = event->type() == QEvent::Enter;
        setLinkLook(label, over);
        if (over)
            label->setToolTip(QStringLiteral("  Le choix de cette imprimante %1  \n\r  est indépendant du choix de "
                                             "l'imprimante de chèques.  \n\r\n\r  Ces choix sont mémorisés.  ")
                                  .arg(Printers::nameAt(m_testPrinter)));
    } else if (watched == m_panel && event->type() == QEvent::MouseButtonPress) {
        // The point where the panel was seized is kept in the panel's own coordinates, so the
        // panel does not jump to the pointer when the move begins.
        m_panelGrab = static_cast<QMouseEvent *>(event)->position().toPoint();
        return true;
    } else if (watched == m_panel && event->type() == QEvent::MouseMove &&
               (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)) {
        // A panel at (500, 100) seized at (10, 20), with the pointer now at (15, 25) inside it,
        // gives (515, 125) in the window and, less the grab point, a new corner at (505, 105).
        const QPoint to = m_panel->mapToParent(static_cast<QMouseEvent *>(event)->position().toPoint()) - m_panelGrab;
        // The limits keep the panel's top left corner at least 40 pixels inside the right and
        // bottom edges, so there remains something to seize. The window must be larger than 40
        // pixels each way for the bounds to be valid.
        m_panel->move(std::clamp(to.x(), 0, width() - 40), std::clamp(to.y(), 0, height() - 40));
        return true;
    } else {
        for (int i = 0; i < 3; ++i) {
            if (watched != m_handles[i])
                continue;
            // The cast is made before the kind of event is known, so the pointer may be used just
            // under the tests for mouse events that follow.
            auto *mouse = static_cast<QMouseEvent *>(event);
            QLabel *h = m_handles[i];
            if (event->type() == QEvent::MouseButtonPress) {
                m_dragOffset = h->width() / 2;
                m_dragged = h;
                // Centres the handle under the pointer and leaves its height alone. A handle 10
                // wide at x = 100, pressed at 2, moves to 100 + 2 - 5 = 97, so its middle is at
                // 102, where the pointer is.
                h->move(h->x() + int(mouse->position().x()) - m_dragOffset, h->y());
                return true;
            }
            if (event->type() == QEvent::MouseMove && m_dragged == h) {
                h->move(h->x() + int(mouse->position().x()) - m_dragOffset, h->y());
                return true;
            }
            if (event->type() == QEvent::MouseButtonRelease && m_dragged == h) {
                m_dragged = nullptr;
                QTextBlockFormat bf = m_editor->textCursor().blockFormat();
                // The place of the first line is noted before the margins change, because the text
                // stores it as an indent relative to the left margin.
                const double first = bf.leftMargin() + bf.textIndent();
                // The handle's middle, less the gutter, is the distance from the start of the text
                // area that the paragraph format expects.
                const int at = h->x() + m_dragOffset - kGutter;
                snapshot();
                if (i == 0) {
                    bf.setLeftMargin(bf.leftMargin());
                    // The first-line handle moves the first line alone. With a left margin of 40
                    // and the handle dropped at 60, the indent becomes 20; dropped at 30 it
                    // becomes -10, a hanging first line.
                    bf.setTextIndent(at - bf.leftMargin());
                } else if (i == 1) {
                    bf.setLeftMargin(at);
                    // The indent makes up for the shifted margin so that the first line stays put.
                    // From margin 40 and indent 20, a drop at 50 gives margin 50 and indent 10:
                    // the first line is still at 60.
                    bf.setTextIndent(first - at);
                } else {
                    // The right margin is measured back from the ruler's drawn end. On a ruler 600
                    // wide, a handle centred at 534 gives 600 - 534 - 16 = 50. A drop beyond the
                    // end would be negative and counts as 0.
                    bf.setRightMargin(std::max(0, m_ruler->width() - h->x() - m_dragOffset - kRightEnd));
                }
                m_editor->textCursor().mergeBlockFormat(bf);
                // Placing the handles again from the stored format brings one dropped out of range
                // back to the margin really applied.
                SelectionChange();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The ruler's handles follow the paragraph of the caret.
void TRTF_Editor::SelectionChange()
{
    // This is the reverse of the computation made when a handle is dropped, so the two must change
    // together. The half width of the first handle serves for the three, which therefore need the
    // same width.
    m_updating = true;
    const QTextBlockFormat bf = m_editor->textCursor().blockFormat();
    const int half = m_handles[0]->width() / 2;
    m_handles[0]->move(int(bf.leftMargin() + bf.textIndent()) + kGutter - half, m_handles[0]->y());
    m_handles[1]->move(int(bf.leftMargin()) + kGutter - half, m_handles[1]->y());
    m_handles[2]->move(m_ruler->width() - int(bf.rightMargin()) - kRightEnd - half, m_handles[2]->y());
    m_updating = false;
}

// Gives the format to the selection, if there is one, and to the text typed next at the caret. The
// flag has to be up before the merge, because that change reaches focusEditor through EditorChange
// and would pull the focus out of the box. The guard lowers it again on every way out.
void TRTF_Editor::applyCharFormat(const QTextCharFormat &format, bool fromBox)
{
    m_formattingFromBox = fromBox;
    const auto lowered = qScopeGuard([this] { m_formattingFromBox = false; });
    QTextCursor c = m_editor->textCursor();
    if (c.hasSelection())
        c.mergeCharFormat(format);
    m_editor->mergeCurrentCharFormat(format);
    if (!fromBox)
        m_editor->setFocus();
}

// The button has already toggled when clicked arrives, so its checked state is the style wanted.
// Bit 1 stands for bold and 2 for italic; another value, 4 from the one caller that remains, falls
// to underline.
void TRTF_Editor::styleClick(QToolButton *button, int bit)
{
    if (m_updating)
        return;
    snapshot();
    QTextCharFormat cf;
    const bool on = button->isChecked();
    if (bit == 1)
        cf.setFontWeight(on ? QFont::Bold : QFont::Normal);
    else if (bit == 2)
        cf.setFontItalic(on);
    else
        cf.setFontUnderline(on);
    applyCharFormat(cf);
}

void TRTF_Editor::insertVariable(const QString &text, bool viaLabel)
{
    SoundCues::JoueSon003();
    snapshot();
    // Inserted at the caret; selected text, if there is some, is replaced by it.
    m_editor->textCursor().insertText(text);
    if (viaLabel)
        enable(this, "UndoBtn", true);
    m_editor->setFocus();
}

// ---- the undo ring

SnapshotUndoRing::Snapshot TRTF_Editor::currentState() const
{
    // A state holds the text as RTF, in the form a save would write. An undo can thus bring back
    // only what the RTF writer and reader carry between them.
    return TextEditSnapshot::capture(*m_editor, RtfWriter::write(*m_editor->document()));
}

void TRTF_Editor::restore(const SnapshotUndoRing::Snapshot &state)
{
    // The flag lets EditorChange tell this replacement of the text from typing; otherwise the undo
    // under way would switch redo off. The view is restored last, once the text it belongs to is
    // in place.
    m_restoring = true;
    RtfReader::read(state.richText, m_editor->document());
    m_editor->document()->setDocumentMargin(HeaderTextEdit::kMargin);
    TextEditSnapshot::restoreView(*m_editor, state);
    m_restoring = false;
}

bool TRTF_Editor::documentEmpty() const
{
    return m_editor->document()->isEmpty();
}

void TRTF_Editor::undoFromEmpty(bool on)
{
    // The modified state keeps UndoBtn off while the undo runs.
    m_undoFromEmpty = on;
    // Lowering the flag does not light the button again; that is left to the next change of state.
    if (on)
        enable(this, "UndoBtn", false);
}

void TRTF_Editor::RAZ_Undo_Redo()
{
    // Lowering the flag along with the ring makes the next edit count as the first one of the
    // document again.
    DocumentEditor::RAZ_Undo_Redo();
    m_changedSinceOpen = false;
}

// ---- documents

QString TRTF_Editor::pathRTF() const
{
    return m_door.header.headerPathEdit()->text();
}

void TRTF_Editor::setPathRTF(const QString &path)
{
    m_door.header.headerPathEdit()->setText(path);
}

void TRTF_Editor::setTitle(const QString &path)
{
    setWindowTitle(path);
}

QString TRTF_Editor::paramFolder() const
{
    // No separator is added, so the program folder's path is expected to end with one.
    return ProgramFolder::path() + QStringLiteral("Param");
}

// On failure the user is told here, and callers just stop. Neither the title nor the modified
// state is touched, so a caller has to set the state that suits it after a success.
bool TRTF_Editor::writeTo(const QString &path)
{
    QString error;
    if (!FileOps::writeAtomically(path, RtfWriter::write(*m_editor->document()), &error)) {
        SoundCues::JoueSon004();
        Prompter::instance()->error(QString(),
                                    QStringLiteral("Le fichier %1 n'a pas pu être enregistré.\r\n%2").arg(path, error));
        return false;
    }
    return true;
}

bool TRTF_Editor::takeByLoading(const QString &path)
{
    // The file is tried on a separate document first. If it can't be loaded, the editor still has
    // its text, its title and its path.
    QTextDocument probe;
    QString error;
    if (!HeaderPrinting::load(path, &probe, &error)) {
        SoundCues::JoueSon004();
        Prompter::instance()->error(QString(), error);
        return false;
    }
    // While the flag is up, the incoming text does not mark the document as modified. The undo
    // ring and the buttons are not reset here; each caller does that in its own way.
    m_loading = true;
    QByteArray bytes;
    FileOps::read(path, &bytes);
    RtfReader::read(bytes, m_editor->document());
    m_editor->document()->setDocumentMargin(HeaderTextEdit::kMargin);
    m_editor->moveCursor(QTextCursor::Start);
    m_loading = false;
    setTitle(path);
    setPathRTF(path);
    SelectionChange();
    return true;
}

// The title and path move to the new file after it has been written, so a failed save leaves the
// document attached to the old one.
bool TRTF_Editor::takeBySaving(const QString &path)
{
    if (!writeTo(path))
        return false;
    setTitle(path);
    setPathRTF(path);
    return true;
}

std::optional<QString> TRTF_Editor::saveDialog(const QString &caption)
{
    return Prompter::instance()->saveFile({caption, paramFolder(), QString(), kFilters, QStringLiteral("RTF")});
}

std::optional<QString> TRTF_Editor::openDialogPath()
{
    return Prompter::instance()->openFile(
        {QStringLiteral("Ouvrir le document RTF souhaité"), paramFolder(), QString(), kFilters, QStringLiteral("RTF")});
}

// Loads the header named in the main window's field when the editor opens. An empty field loads
// nothing, and a missing file outside a Param folder is passed over without a message.
void TRTF_Editor::GetPathParam()
{
    const QString p = pathRTF();
    if (p.isEmpty())
        return;
    if (QFileInfo(p).isFile()) {
        EnabledLoad();
        takeByLoading(p);
        return;
    }
    const QString slashed = ProgramFolder::slashes(p);
    if (!slashed.contains(QStringLiteral("/Param/")))
        return;
    // The program's folder may have moved since the path was stored. Just the file name is kept:
    // D:/Old/Param/a/entete.rtf is looked for as entete.rtf directly in the present Param folder.
    const QString moved = paramFolder() + QStringLiteral("/") + fileName(slashed);
    if (QFileInfo(moved).isFile()) {
        EnabledLoad();
        takeByLoading(moved);
        return;
    }
    SoundCues::JoueAlarm10();
    Prompter::instance()->information(QString(), QStringLiteral("Oupsss, le fichier nommé %1 est absent suivant ce "
                                                                "chemin :\r\n\r\n%2")
                                                     .arg(fileName(slashed), p));
    setPathRTF(QString());
    setTitle(QString());
    EnabledLoad();
    m_status[1]->setText(kTypeOrOpen);
}

// Serves the cases where there were changes when the user asked to open. A cancelled dialog puts
// the modified state back, since the old text is still in the editor.
void TRTF_Editor::OpenDialog()
{
    if (const auto path = openDialogPath()) {
        if (takeByLoading(*path)) {
            EnabledNoModified();
            RAZ_Undo_Redo();
        }
    } else {
        EnabledModified();
    }
}

// Serves an unmodified text: a cancelled dialog changes nothing here, neither buttons nor undo
// ring.
void TRTF_Editor::plainOpen()
{
    if (const auto path = openDialogPath()) {
        RAZ_Undo_Redo();
        if (takeByLoading(*path))
            EnabledNoModified();
    }
}

// Four cases follow from two questions: does the path name an existing file, and has the text
// changed. Unsaved changes lead to a question first, and a cancel there ends the action with the
// text intact.
void TRTF_Editor::OpenRTFClick()
{
    const bool exists = QFileInfo(pathRTF()).isFile();
    if (exists && m_modified) {
        switch (ask(QStringLiteral("Avant d'ouvrir un document RTF :\r\n\r\ndésirez-vous sauvegarder les "
                                   "modifications de votre entête RTF ?"))) {
        case B::Yes:
            if (!SaveRTF())
                return;
            EnabledNoModified();
            OpenDialog();
            break;
        case B::No:
            OpenDialog();
            RAZ_Undo_Redo();
            break;
        default:
            return;
        }
    } else if (exists) {
        plainOpen();
        // Loading has left the formatting and cut buttons off; this state turns them on and allows
        // the test print.
        EnabledLoad();
    } else if (m_modified) {
        switch (ask(QStringLiteral("Avant d'ouvrir un document RTF :\r\ndésirez-vous sauvegarder la saisie de votre "
                                   "entête RTF ?"))) {
        case B::Yes: {
            const auto path = saveDialog(QStringLiteral("Veuillez nommer ce futur document RTF"));
            // The order matters: a name must be chosen, then an existing file of that name agreed
            // to, and only then is the text written. A failure at one of these steps skips the
            // rest, and the text stays open as modified.
            if (!path || !VerifEcrasement(*path) || !takeBySaving(*path)) {
                EnabledModified();
                return;
            }
            EnabledNoModified();
            OpenDialog();
            break;
        }
        case B::No:
            OpenDialog();
            RAZ_Undo_Redo();
            break;
        default:
            return;
        }
    } else {
        plainOpen();
    }
    showCaretPosition();
}

void TRTF_Editor::newDocumentStep()
{
    // Clearing the editor is a change of text like another, and without the flag it would mark the
    // empty document as modified. The path goes with the text, so a later save asks for a name
    // instead of overwriting the previous file.
    m_loading = true;
    m_editor->clear();
    m_loading = false;
    EnabledNoModified();
    setTitle(QString());
    setPathRTF(QString());
    m_status[1]->setText(kTypeOrOpen);
    RAZ_Undo_Redo();
}

// Sorts the cases by existing file and changed text as OpenRTFClick does. Here a yes with an
// existing file asks for a name too, instead of writing over that file. Without a file or changes
// there is nothing to clear, and just the hint is shown.
void TRTF_Editor::NewBtnClick()
{
    m_editor->setFocus();
    const bool exists = QFileInfo(pathRTF()).isFile();
    if (exists && m_modified) {
        switch (ask(QStringLiteral("Avant de créer un nouveau document RTF :\r\n\r\ndésirez-vous sauvegarder les "
                                   "modifications de votre entête RTF ?"))) {
        case B::Yes: {
            const auto path = saveDialog(QStringLiteral("Enregistrer votre document RTF"));
            if (!path || !VerifEcrasement(*path) || !takeBySaving(*path)) {
                EnabledModified();
                return;
            }
            EnabledNoModified();
            RAZ_Undo_Redo();
            newDocumentStep();
            break;
        }
        case B::No:
            newDocumentStep();
            break;
        default:
            return;
        }
    } else if (exists) {
        newDocumentStep();
        m_status[1]->clear();
    } else if (m_modified) {
        switch (ask(QStringLiteral("Avant d'effacer votre saisie :\r\ndésirez-vous la sauvegarder en créant un "
                                   "entête RTF ?"))) {
        case B::Yes:
            // The text is saved under a name of the user's choice, then the editor starts afresh.
            if (!SaveRTF())
                return;
            newDocumentStep();
            break;
        case B::No:
            newDocumentStep();
            break;
        default:
            return;
        }
    } else {
        m_status[1]->setText(kTypeOrOpen);
    }
}

// A plain save writes over the document's own file without a question and keeps the undo steps.
// Without such a file it goes on to SaveRTF, which asks for a name. The title takes the path first
// because it is what the lines below read.
void TRTF_Editor::SaveFile()
{
    setTitle(pathRTF());
    if (QFileInfo(title()).isFile()) {
        if (writeTo(title()))
            EnabledNoModified_EnCours();
        return;
    }
    SaveRTF();
}

// True means that the caller may go on and replace or close the text, which includes the case with
// nothing to save. False means that the save failed or was declined, and the caller must keep the
// text.
bool TRTF_Editor::SaveRTF()
{
    if (!m_modified)
        return true;
    if (!title().isEmpty() && QFileInfo(title()).isFile()) {
        if (!writeTo(title()))
            return false;
        EnabledNoModified();
        // Set after the change of state, which empties the status text.
        m_status[1]->setText(QStringLiteral("Fichier enregistré"));
        RAZ_Undo_Redo();
        return true;
    }
    const auto path = saveDialog(QStringLiteral("Enregistrer votre document RTF"));
    if (!path) {
        EnabledModified();
        setTitle(QString());
        setPathRTF(QString());
        return false;
    }
    if (!VerifEcrasement(*path) || !takeBySaving(*path))
        return false;
    EnabledNoModified();
    m_status[1]->setText(QStringLiteral("Fichier enregistré"));
    return true;
}

// ---- opening and closing

void TRTF_Editor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can be shown again after being hidden. Running FormShow a second time would load
    // the file over the text being edited.
    if (!m_shownOnce) {
        m_shownOnce = true;
        guarded([this] { FormShow(); })();
    }
}

void TRTF_Editor::FormShow()
{
    GetPathParam();
    const ChequeDraft cheque = m_door.currentDraft();
    const std::pair<const char *, QString> fields[] = {
        {"lieu_date", cheque.placeAndDate},
        {"benef", cheque.payeeAsTyped},
        {"somme", cheque.amountText},
        {"lieu", cheque.place},
        {"date", cheque.date},
        {"num_chq", cheque.chequeNumber},
        {"nom_bq", cheque.formatName},
        {"num_cpt", cheque.accountNumber},
        {"polit_1", m_door.header.closingFormulaEdit(1)->text()},
        {"polit_2", m_door.header.closingFormulaEdit(2)->text()},
        {"polit_3", m_door.header.closingFormulaEdit(3)->text()},
        {"polit_4", m_door.header.closingFormulaEdit(4)->text()},
        {"polit_5", m_door.header.closingFormulaEdit(5)->text()},
    };
    for (const auto &[field, value] : fields) {
        // Empty values are skipped, so a field keeps the content the layout gave it instead of
        // being blanked.
        if (!value.isEmpty())
            findChild<QLineEdit *>(QString::fromLatin1(field))->setText(value);
    }
    m_editor->setFocus();
}

// The main window's path field takes the title's path before the question, so that it names the
// document shown here when the window closes. SaveRTF's result tells the closing code whether the
// save went through.
bool TRTF_Editor::FormCloseQuery()
{
    setPathRTF(title());
    return closeQuery(
        m_modified,
        QStringLiteral("Avant de quitter :\r\ndésirez-vous sauvegarder les modifications de votre entête RTF ?"),
        [this] { return SaveRTF(); });
}

void TRTF_Editor::FormClose()
{
    // The constructor of the next editor reads this index back from the label. The five formulas
    // are written back even when emptied, whereas FormShow skips the empty ones.
    m_door.testPrinterIndexLabel->setText(QString::number(m_testPrinter));
    for (int k = 1; k <= 5; ++k) {
        const QString name = QStringLiteral("polit_%1").arg(k);
        m_door.header.closingFormulaEdit(k)->setText(findChild<QLineEdit *>(name)->text());
    }
}

// ---- the test print

std::optional<std::array<QString, 11>> TRTF_Editor::seriesValues()
{
    const QString sa = m_shell.seriesPathEdit()->text();
    QString path = sa;
    if (sa.isEmpty()) {
        path = ProgramFolder::file(QStringLiteral("Doc/Serie_Auto.txt"));
        if (!QFileInfo(path).isFile()) {
            Prompter::instance()->information(
                QString(), QStringLiteral("Le fichier Serie_Auto.txt situé en dossier Doc est introuvable."));
            return std::nullopt;
        }
    } else if (!QFileInfo(path).isFile()) {
        Prompter::instance()->information(
            QString(), QStringLiteral("Votre fichier de Série Automatique suivant ce chemin : \r\n %1\r\n\r\n est "
                                      "introuvable.")
                           .arg(sa));
        return std::nullopt;
    }
    QByteArray bytes;
    if (!FileOps::read(path, &bytes))
        return std::nullopt;
    QString text = TextFileEncoding::decode(bytes);
    // The pairs are replaced before the lone carriage returns. The other way round, each pair
    // would become two line ends and put an empty line between the lines.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\r', '\n');
    return HeaderTemplate::firstChequeValues(text.split('\n'));
}

// Collects the values in layers: the main window's cheque, then the series file if it can be had,
// then the fields of this window, so that what the user typed here is what gets printed. Without
// series values the test still goes ahead with the rest.
void TRTF_Editor::PrintTestBtnClick()
{
    HeaderValues values = HeaderPrinting::valuesOf(m_door.currentDraft(), m_door.header);
    if (const auto series = seriesValues()) {
        std::array<QString, 9> free;
        // Of the eleven values, positions 0 to 8 belong to $div_1$ to $div_9$, position 9 is the
        // payee and 10 the amount.
        std::copy_n(series->begin(), 9, free.begin());
        HeaderPrinting::setFreeValues(m_door.header, free);
        for (int k = 1; k <= 9; ++k)
            values.insert(QStringLiteral("$div_%1$").arg(k), free[std::size_t(k - 1)]);
        // The test shows the series' payee and amount without changing the cheque in the main window.
        values.insert(QStringLiteral("$ben$"), (*series)[9]);
        values.insert(QStringLiteral("$som$"), (*series)[10]);
        findChild<QLineEdit *>(QStringLiteral("benef"))->setText((*series)[9]);
        findChild<QLineEdit *>(QStringLiteral("somme"))->setText((*series)[10]);
    }
    const std::pair<const char *, const char *> own[] = {
        {"$date$", "date"},
        {"$lieu$", "lieu"},
        {"$lieu_date$", "lieu_date"},
        {"$formul_polit_1$", "polit_1"},
        {"$formul_polit_2$", "polit_2"},
        {"$formul_polit_3$", "polit_3"},
        {"$formul_polit_4$", "polit_4"},
        {"$formul_polit_5$", "polit_5"},
    };
    for (const auto &[variable, field] : own)
        values.insert(QString::fromLatin1(variable), findChild<QLineEdit *>(QString::fromLatin1(field))->text());

    // The variables are filled in on a copy, so the text being edited keeps its $...$ names. The
    // clone has no parent and is released by this pointer.
    const std::unique_ptr<QTextDocument> copy(m_editor->document()->clone());
    m_editor->moveCursor(QTextCursor::Start);
    std::unique_ptr<PrinterDevice> printer = Printers::openAt(m_testPrinter);
    // A remembered index may no longer match a printer; the default one then stands in, and with
    // neither there is no test.
    if (!printer)
        printer = Printers::openAt(Printers::defaultIndex());
    if (!printer)
        return;
    // The signature is read before the job, as for a cheque: a picture that is gone prints nothing.
    auto *sign = m_owner.findChild<SignatureSettings *>();
    // Without signature settings in the main window the header is printed alone, whatever the box
    // says.
    const bool withSign = sign && m_door.printSignatureBox->isChecked();
    if (withSign && !sign->prepare())
        return;
    printer->setLandscape(false);
    PrintJob::run(*printer, QStringLiteral("Test entête"), PrintJob::Told::CueAndBox, [&] {
        // The signature follows the header on the same canvas, so where they meet it is drawn on
        // top.
        HeaderPrinting::renderOn(*copy, values, *printer);
        if (withSign)
            sign->PrintSign(*printer->canvas(), m_door.capsOf(*printer), m_door.placement());
    });
}

void TRTF_Editor::lblClick()
{
    // This printer object just carries the choice through the dialog. Its name is taken from it
    // afterwards, while other settings made there end with this function.
    QPrinter printer;
    const QString current = Printers::nameAt(m_testPrinter);
    if (!current.isEmpty())
        printer.setPrinterName(current);
    if (!Prompter::instance()->print(&printer))
        return;
    const int index = Printers::indexOf(printer.printerName());
    // A printer that is not in the list leaves the former choice in force, and the message below
    // then names that one, as it reads the name back by index.
    if (index >= 0)
        m_testPrinter = index;
    SoundCues::JoueSon000();
    Prompter::instance()->information(QString(),
                                      QStringLiteral("  Votre choix d'imprimante %1  \n\r  est mémorisé pour "
                                                     "vos tests d'entête.\n\r")
                                          .arg(Printers::nameAt(m_testPrinter)));
}

void TRTF_Editor::InfoBtnClick()
{
    const QString dq = QStringLiteral("\"");
    // Each entry is one line of the message, with sentences broken by hand and continued after
    // four spaces; a reworded sentence needs its breaks set again.
    const QStringList lines{
        QStringLiteral("   PRINCIPE DE FONCTIONNEMENT MINI-ÉDITEUR RTF"),
        QString(),
        QStringLiteral("-  NOTA : pour éviter toute incompatibilité, éditez exclusivement tous vos"),
        QStringLiteral("    entêtes à l'aide de ce mini-éditeur RTF."),
        QString(),
        QStringLiteral("-  Le volet du tableau des variables et constantes se déplace à l'aide d'un clic"),
        QStringLiteral("    gauche maintenu sur les surfaces non écrites, tout en glissant cette surface."),
        QString(),
        QStringLiteral("-  La commande ") + dq + QStringLiteral("Imprimer") + dq +
            QStringLiteral(" permet de vérifier le résultat final après impression"),
        QStringLiteral("    de préférence sur une imprimante virtuelle PDF."),
        QStringLiteral("    (En cet éditeur RTF, vous pourrez retoucher autant de fois que souhaité)"),
        QString(),
        QStringLiteral("-  Les variables $ben$ et $som$ sont répercutées si en interface principale,"),
        QStringLiteral("    le chèque est rempli."),
        QString(),
        QStringLiteral("-  Posez un instant le curseur de votre souris sur chaque ligne du"),
        QStringLiteral("    tableau des variables et constantes, afin de lire les bulles de renseignement."),
        QString(),
        QStringLiteral("-  Les cinq champs de saisie des formules de politesse sont modifiables à souhait."),
        QStringLiteral("    Ces champs peuvent aussi bien êtres utilisés à d'autres fins."),
        QString(),
        QStringLiteral("-  Les variables $div_1$ à $div_9$ d'ici doivent être conjointement utilisées en"),
        QStringLiteral("    fichiers de ") + dq + QStringLiteral("Séries Automatiques") + dq +
            QStringLiteral(" sous la forme de balises <div_1> à <div_9>,"),
        QStringLiteral("    au même titre et syntaxe spécifique que les autres commandes en ") + dq +
            QStringLiteral("Séries Automatiques") + dq + QStringLiteral("."),
        QStringLiteral("    "),
        QStringLiteral(
            "    Si des variables $div_1$ à $div_9$ sont présentes ici et qu'aucune balise <div_1> à <div_9>"),
        QStringLiteral("    n'est présente en fichiers de ") + dq + QStringLiteral("Séries Automatiques") + dq +
            QStringLiteral(", il est logique qu'aucun traitement des"),
        QStringLiteral("    variables $div_1$ à $div_9$ d'ici ne pourra être effectué."),
        QStringLiteral("    "),
        QStringLiteral("    De même, sur édition UNITAIRE : le moteur de capture de balises sera basé sur le dernier"),
        QStringLiteral("    fichier de Séries Automatiques utilisé."),
        QString(),
        QStringLiteral("-  Vers le bas à gauche existe une zone matérialisée avec un liseré rouge."),
        QStringLiteral("    Cet indicateur signale la zone de commencement d'impression du chèque."),
        QString(),
        QStringLiteral("-  La commande du choix des imprimantes est située sur la troisième ligne dans le volet des "
                       "variables"),
        QStringLiteral("    et constantes. Pour ces tests, il est recommandé de choisir une imprimante virtuelle PDF."),
        QString(),
        QStringLiteral("-  IMPORTANT : si le mode de positionnement sélectionné est ") + dq +
            QStringLiteral("Impression basse A4 sur préimprimé") + dq + QStringLiteral(","),
        QStringLiteral("    tout document RTF chargé en cet éditeur sera imprimé en même temps que le ou les chèques."),
        QStringLiteral("    SI VOUS SOUHAITEZ QU'AUNCUN DOCUMENT RTF NE SOIT IMPRIMÉ : suffit simplement de créer un "),
        QStringLiteral("    document RTF et l'enregistrer en le laissant vierge."),
        QString(),
        QStringLiteral("-  Découvrez quelques exemples en ligne du principe (clic sur l'icône ") + dq +
            QStringLiteral("Ampoule") + dq + QStringLiteral(" juste à côté)."),
    };
    Prompter::instance()->information(QStringLiteral("Quillane"), lines.join(QStringLiteral("\r\n")));
}
