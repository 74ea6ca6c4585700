/*
 * Drives a window that produces tagged text files of cheques in one of two modes, chosen in the
 * constructor: a wizard that writes the text step by step, or free editing with snapshots for
 * undo. In the wizard each button handler appends its piece through write and shows the next
 * button, so the visible buttons are the state, and Enter runs the same handlers. In edit mode
 * FormCreate takes over the path and FormShow loads and colours the file. m_quiet marks the
 * program's own text changes. Both modes save through SaveBtnClick, which the question on closing
 * uses too.
 */
#include "areas/series/TExpertSA.h"

#include "areas/face/FaceArea.h"
#include "areas/printing/TextEditSnapshot.h"

#include "areas/series/SeriesEditorDialogs.h"
#include "areas/series/SeriesTextPrint.h"
#include "frame/MainShell.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/FileOps.h"
#include "platform/HandlerGuard.h"
#include "platform/PrintJob.h"
#include "platform/PrinterDevice.h"
#include "platform/Printers.h"
#include "platform/Prompter.h"
#include "platform/SoundCues.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

using B = Prompter::Button;

namespace {

const QColor kDarkNavy(0x00, 0x00, 0x6F);
const QColor kRed(Qt::red);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kBenColour(0xC6, 0xC6, 0xFF);
const QColor kSomColour(0xA8, 0xFF, 0xA8);
const QColor kDivColour(0xFF, 0xA4, 0xFF);
const QColor kPrintColour(0xFF, 0x00, 0x00);

const QString kAskPayee = QStringLiteral("Veuillez saisir le bénéficiaire et ensuite valider sur le bouton ci-dessous");
const QString kAskAmount = QStringLiteral("Veuillez saisir la somme et ensuite valider sur le bouton ci-dessous");
const QString kChoose = QStringLiteral("Choisir...");

// The colour of every tag of a series file; what is not a tag stays yellow.
struct TagColour {
    QString tag;
    QColor colour;
};

// Eight fixed marks plus an opening and a closing tag for each of nine variables, 26 entries in
// all. ColorBalises searches the text for each entry, so a new tag is coloured in a loaded file
// only if it is listed here; the wizard hands its colours to write directly.
QList<TagColour> tagColours()
{
    QList<TagColour> tags{{QStringLiteral("<START>"), kWhite},       {QStringLiteral("</END>"), kWhite},
                          {QStringLiteral("<BEN>"), kBenColour},     {QStringLiteral("</BEN>"), kBenColour},
                          {QStringLiteral("<SOM>"), kSomColour},     {QStringLiteral("</SOM>"), kSomColour},
                          {QStringLiteral("<PRINT>"), kPrintColour}, {QStringLiteral("//"), kWhite}};
    for (int k = 1; k <= 9; ++k) {
        tags.append({QStringLiteral("<div_%1>").arg(k), kDivColour});
        tags.append({QStringLiteral("</div_%1>").arg(k), kDivColour});
    }
    return tags;
}

// Text fields paint their background with the Base role, whereas labels draw their text with
// WindowText, which the next function sets.
void setBackground(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
}

void setTextColour(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

QString countPhrase(int lines)
{
    static const char *const words[] = {"un seul chèque.", "deux chèques.", "trois chèques.", "quatre chèques.",
                                        "cinq chèques.",   "six chèques.",  "sept chèques.",  "huit chèques.",
                                        "neuf chèques.",   "dix chèques."};
    // Only 1 to 10 have words, at index lines - 1; any other count is written in digits, so 11
    // gives "11 chèques.".
    if (lines >= 1 && lines <= 10)
        return QString::fromUtf8(words[lines - 1]);
    return QString::number(lines) + QStringLiteral(" chèques.");
}

} // namespace

QTextCharFormat TExpertSA::textFormat(const QColor &colour)
{
    QTextCharFormat f;
    f.setForeground(colour);
    f.setFontWeight(QFont::Bold);
    return f;
}

// Turns the editor's raw text into the text of the file: paragraph and line separators become line
// feeds, a missing final one is added, and each is then widened to CR LF. Two paragraphs "a" and
// "b" give "a\r\nb\r\n", and empty text stays empty. The input must hold no CR of its own, since
// one before a line feed would end up doubled; load removes them for that reason.
QString TExpertSA::fileText(const QString &editorText)
{
    QString text = editorText;
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
    if (text.isEmpty())
        return text;
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    return text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

TExpertSA::TExpertSA(MainShell &shell, const FaceArea &face, const std::function<bool()> &startupDone, QWidget *parent)
    : DocumentEditor(parent), m_shell(shell), m_face(face)
{
    // The mode is settled before anything else, because FormCreate and the handlers branch on it.
    m_edit = shell.seriesModeEdit()->text() == QLatin1String("EDIT");
    buildLayout();

    connect(m_btnStart, &QPushButton::clicked, this, guarded([this] { btnStartClick(); }));
    connect(m_btnBen, &QPushButton::clicked, this, guarded([this] { btnBenClick(); }));
    connect(m_btnSom, &QPushButton::clicked, this, guarded([this] { btnSomClick(false); }));
    for (int k = 1; k <= 9; ++k)
        connect(m_btnDiv[k - 1], &QPushButton::clicked, this, guarded([this, k] { btnDivClick(k); }));
    connect(m_btnPrint, &QPushButton::clicked, this, guarded([this] { btnPrintClick(); }));
    connect(m_btnSpecialFocus, &QPushButton::clicked, this, guarded([this] { btnSpecialFocusClick(); }));
    connect(m_entry, &QLineEdit::textChanged, this, guarded([this] { edtSaisieChange(); }));
    connect(m_saveBtn, &QToolButton::clicked, this, guarded([this] { SaveBtnClick(); }));
    connect(m_printBtn, &QToolButton::clicked, this, guarded([this] { PrintBtnClick(); }));
    connect(m_codeBtn, &QToolButton::clicked, this, guarded([this] { CodeBtnClick(); }));
    connect(m_undoBtn, &QToolButton::clicked, this, guarded([this] { UndoBtnClick(); }));
    connect(m_redoBtn, &QToolButton::clicked, this, guarded([this] { RedoBtnClick(); }));
    connect(m_infoBtn, &QToolButton::clicked, this, guarded([this] { InfoBtnClick(); }));
    // A change the keys did not announce (a paste from the context menu) still counts.
    connect(m_text->document(), &QTextDocument::contentsChange, this, guarded([this](int, int removed, int added) {
                // load, write, restore and ColorBalises set m_quiet while they touch the document,
                // so their changes are not taken for the user's edits. In the wizard the handlers
                // call setModified themselves.
                if (!m_quiet && editMode() && (removed || added))
                    setModified(true);
            }));

    // The keys of every control pass here first.
    installEventFilter(this);
    // The search is recursive and so also reaches the viewport of the text, whose mouse moves
    // eventFilter needs. It finds only what exists now: it must follow buildLayout, and a control
    // created later needs its own filter.
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);

    // When startup is not done, the window keeps the state buildLayout gave it, with no mode set
    // up and no path taken over.
    if (startupDone())
        FormCreate();
}

TExpertSA::~TExpertSA() = default;

// ---- creation and opening

void TExpertSA::FormCreate()
{
    resize(870, 500);
    // The wizard's whole state goes back to the start: no step begun, no answer about the
    // variables, no line counted.
    AmountStep = WizardStarted = UseVariables = SkipVariables = RememberChoice = false;
    LinesWritten = 0;
    ProgressPhrase.clear();
    info(QStringLiteral("Pour commencer, veuillez cliquer sur le bouton <START>"));
    for (QWidget *w : {static_cast<QWidget *>(m_entry), static_cast<QWidget *>(m_btnBen),
                       static_cast<QWidget *>(m_btnSom), static_cast<QWidget *>(m_btnPrint)})
        w->hide();
    for (QPushButton *b : m_btnDiv)
        b->hide();
    if (!editMode()) {
        m_mode->setText(QStringLiteral("Mode Création"));
        m_undoBtn->hide();
        m_redoBtn->hide();
        m_printBtn->setEnabled(false);
        m_codeBtn->setEnabled(false);
        m_saveBtn->setEnabled(false); // until "<START>" is written
        m_text->setReadOnly(true);    // the wizard alone writes
        m_text->setEnabled(false);
        // A focused push button answers the space bar, so the wizard can be started from the
        // keyboard through btnSpecialFocusClick.
        m_btnSpecialFocus->setFocus();
        setModified(false);
        return;
    }
    m_mode->setText(QStringLiteral("Mode Édition"));
    m_btnStart->hide();
    m_info->hide();
    m_text->setReadOnly(false);
    m_text->setEnabled(true);
    m_saveBtn->setEnabled(false);
    KeepExisting = false;
    setBackground(m_text, kNavy);
    m_text->resize(m_text->width(), 300);
    const QString path = m_shell.seriesPathEdit()->text();
    // Only the path is taken here, and only if the file exists; the text is read at the first
    // show. Without a path, saving asks for a name.
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        m_path = path;
        setWindowTitle(path);
    }
    m_text->setFocus();
}

void TExpertSA::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can be shown more than once, and FormShow loads the file again, which would replace
    // unsaved text. The flag is set before the call, so a show event arriving while FormShow runs
    // does not start it a second time.
    if (!m_shownOnce) {
        m_shownOnce = true;
        guarded([this] { FormShow(); })();
    }
}

void TExpertSA::FormShow()
{
    if (!editMode()) {
        m_btnSpecialFocus->setFocus();
        return;
    }
    // A file that cannot be read is never overwritten by the empty text: the save asks for a name.
    if (!m_path.isEmpty() && (!QFileInfo(m_path).isFile() || !load(m_path))) {
        m_path.clear();
        setWindowTitle(QStringLiteral("Séries Automatiques"));
    }
    ColorBalises();
    // The text just loaded is the starting point, so there is nothing to undo or save yet. This
    // comes after the loading and colouring, which must not leave the file marked as changed.
    m_undoBtn->setEnabled(false);
    m_redoBtn->setEnabled(false);
    setModified(false);
    m_saveBtn->setEnabled(false);
    m_text->setFocus();
}

bool TExpertSA::load(const QString &path)
{
    QByteArray bytes;
    QString error;
    // The file is read before the editor is touched, so a failed read leaves the present text as
    // it was.
    if (!FileOps::read(path, &bytes, &error)) {
        SoundCues::JoueSon004();
        Prompter::instance()->error(QString(), error);
        return false;
    }
    // Kept for writeTo, which writes the file back in the encoding it was found in.
    m_encoding = TextFileEncoding::of(bytes);
    QString text = TextFileEncoding::decode(bytes);
    // Pairs go first: replacing the lone CR before them would turn "\r\n" into two line breaks.
    // "a\r\nb\rc" becomes "a\nb\nc".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_quiet = true;
    m_text->clear();
    QTextCursor c(m_text->document());
    // Everything goes in as yellow; ColorBalises then recolours the tags alone.
    c.insertText(text, textFormat(kYellow));
    m_text->moveCursor(QTextCursor::Start);
    m_quiet = false;
    return true;
}

void TExpertSA::ColorBalises()
{
    m_quiet = true;
    QTextDocument *doc = m_text->document();
    for (const TagColour &t : tagColours()) {
        // Each hit comes back as a cursor that selects the tag, so the merge touches those
        // characters only, and the next search starts after that selection until a null cursor
        // ends it. The search ignores case by default, so "<ben>" is coloured like "<BEN>".
        for (QTextCursor c = doc->find(t.tag); !c.isNull(); c = doc->find(t.tag, c))
            c.mergeCharFormat(textFormat(t.colour));
    }
    m_quiet = false;
}

// ---- states

void TExpertSA::setModified(bool modified)
{
    m_modified = modified;
    // The strip shows the flag, red for changed and blue for unchanged, so the flag should change
    // only through this method.
    m_strip->setPalette(QPalette(modified ? kRed : QColor(Qt::blue)));
}

void TExpertSA::info(const QString &text, const QColor &colour)
{
    setTextColour(m_info, colour);
    m_info->setText(text);
}

void TExpertSA::resetEntryWidth()
{
    m_entry->resize(kEntryWidth, m_entry->height());
}

void TExpertSA::write(const QString &text, const QColor &colour)
{
    // The wizard's single way into the text. The cursor works on the document itself, so it
    // appends at the end wherever the caret stands and even while the editor is read-only. As the
    // change is made quietly, the caller has to call setModified.
    m_quiet = true;
    QTextCursor c(m_text->document());
    c.movePosition(QTextCursor::End);
    c.insertText(text, textFormat(colour));
    m_text->setTextCursor(c);
    m_text->ensureCursorVisible();
    m_quiet = false;
}

void TExpertSA::lineBreak()
{
    write(QStringLiteral("\n"), kYellow);
}

// ---- the wizard

void TExpertSA::btnSpecialFocusClick()
{
    // Does nothing once the start button is hidden, so a later press on this button cannot write a
    // second "<START>".
    if (visible(m_btnStart))
        btnStartClick();
}

void TExpertSA::btnStartClick()
{
    m_entry->show();
    m_entry->setEnabled(true);
    m_text->setEnabled(true);
    WizardStarted = true;
    UseVariables = false;
    m_btnStart->hide();
    // From here on there is text worth saving, even if the wizard is left before its end.
    m_saveBtn->setEnabled(true);
    setBackground(m_entry, kDarkNavy);
    setBackground(m_text, kDarkNavy);
    QPalette ep = m_entry->palette();
    ep.setColor(QPalette::Text, kYellow);
    m_entry->setPalette(ep);
    m_btnBen->show();
    info(kAskPayee);
    write(QStringLiteral("<START>"), kWhite);
    lineBreak();
    setModified(true);
    m_entry->setFocus();
}

// Opens the payee step for each further line of the file. It does what btnStartClick does for the
// entry and its button, but writes nothing, because "<START>" stands only once at the top.
void TExpertSA::NoBaliseSTART()
{
    m_entry->show();
    m_entry->setEnabled(true);
    AmountStep = false;
    m_btnStart->hide();
    setBackground(m_entry, kDarkNavy);
    m_btnBen->show();
    info(kAskPayee);
    m_entry->setFocus();
}

void TExpertSA::btnBenClick()
{
    const QString payee = m_entry->text();
    // An empty entry is refused before the first write, so no half-finished pair of tags gets into
    // the text.
    if (payee.isEmpty()) {
        info(QStringLiteral("Ce champ \"Bénéficiaire\" ne peut rester vide"), kRed);
        m_entry->setFocus();
        return;
    }
    write(QStringLiteral("<BEN>"), kBenColour);
    write(payee, kYellow);
    write(QStringLiteral("</BEN>"), kBenColour);
    m_entry->clear();
    // The message must follow the clearing of the entry: clear fires textChanged, and
    // edtSaisieChange then blanks the message line. The other steps keep the same order.
    info(kAskAmount);
    m_btnBen->hide();
    m_btnSom->show();
    // Switches on the numeric filter in edtSaisieKeyPress, which stays active until the amount is
    // accepted.
    AmountStep = true;
    resetEntryWidth();
    m_printBtn->setEnabled(true);
    m_codeBtn->setEnabled(true);
    m_saveBtn->setEnabled(true);
    setModified(true);
    m_entry->setFocus();
}

void TExpertSA::btnSomClick(bool byEnter)
{
    QString amount = m_entry->text();
    if (amount.isEmpty()) {
        // Enter on an empty entry merely repeats the prompt, while a click on the button gets the
        // red message. validateStep passes true and the button's connection false.
        if (byEnter)
            info(kAskAmount);
        else
            info(QStringLiteral("Ce champ \"Somme\" ne peut rester vide"), kRed);
        m_entry->setFocus();
        return;
    }
    const int decimals = m_face.decimals() == AmountDecimals::Three ? 3 : 2;
    const qsizetype comma = amount.indexOf(QLatin1Char(','));
    if (comma < 0)
        amount += QLatin1Char(',');
    const qsizetype typed = amount.size() - amount.indexOf(QLatin1Char(',')) - 1;
    // Pads the amount to the fixed number of decimals. With two of them, "12" has become "12," and
    // ends as "12,00"; in "12,5" one digit is counted after the comma, so one zero is added for
    // "12,50". With three, "12,5" gives "12,500".
    if (typed < decimals)
        amount += QString(decimals - typed, QLatin1Char('0'));
    write(QStringLiteral("<SOM>"), kSomColour);
    write(amount, kYellow);
    write(QStringLiteral("</SOM>"), kSomColour);
    AmountStep = false;
    m_entry->clear();
    m_btnSom->hide();
    info(QString());
    m_saveBtn->setEnabled(true);
    setModified(true);
    // Once the choice is remembered the question is left out, and the two flags keep the last
    // answer for every further line.
    if (!RememberChoice)
        BoxDivChoix();
    if (UseVariables) {
        for (QPushButton *b : m_btnDiv)
            b->show();
        resetEntryWidth();
        info(QStringLiteral("Veuillez saisir le contenu de votre première variable <div_x>. Vous pouvez cliquer sur "
                            "n'importe laquelle, peut importe l'ordre"));
        m_entry->setFocus();
    } else if (SkipVariables) {
        // Without variables the line is complete after the amount, so it is closed at once. The
        // entry was cleared above, so btnPrintClick has no typing to ask about.
        btnPrintClick();
    }
}

void TExpertSA::BoxDivChoix()
{
    const SeriesEditorDialogs::Choice choice = SeriesEditorDialogs::askHeaderVariables(this);
    // After an answer exactly one of these two flags is true; both are false only before the first
    // question.
    UseVariables = choice.yes;
    SkipVariables = !choice.yes;
    RememberChoice = choice.remember;
}

void TExpertSA::btnDivClick(int k)
{
    m_saveBtn->setEnabled(true);
    AmountStep = false;
    const QString value = m_entry->text();
    if (value.isEmpty()) {
        info(QStringLiteral("Vous avez cliqué pour ajouter une variable, mais votre saisie est absente"), kRed);
        m_entry->setFocus();
        return;
    }
    write(QStringLiteral("<div_%1>").arg(k), kDivColour);
    write(value, kYellow);
    write(QStringLiteral("</div_%1>").arg(k), kDivColour);
    // A hidden button marks a variable as used, so each one can appear once per line. They are
    // shown again after the next line's amount if variables are in use.
    m_btnDiv[k - 1]->hide();
    m_entry->clear();
    resetEntryWidth();
    // One variable is enough to close the line, so "<PRINT>" is offered from the first one on.
    m_btnPrint->show();
    info(QStringLiteral("Vous pouvez ajouter d'autres variables <div_x>, ou bien cliquer sur le bouton <PRINT> afin "
                        "de poursuivre l'édition de ce fichier"));
    m_entry->setFocus();
    // Must come after this variable's button is hidden and "<PRINT>" is shown, as both are tested
    // there, and after the message above, which it replaces when no variable is left.
    SiResteAucuneDiv();
    setModified(true);
}

void TExpertSA::SiResteAucuneDiv()
{
    if (!visible(m_btnPrint))
        return;
    for (QPushButton *b : m_btnDiv)
        if (visible(b))
            return;
    // The hidden entry together with the visible "<PRINT>" button is the state by which
    // FormKeyDown recognises that the line only waits to be closed.
    m_entry->hide();
    info(QStringLiteral("Pour continuer, veuillez cliquer sur le bouton <PRINT>"));
    m_btnSpecialFocus->setFocus(); // any key now closes the line
}

void TExpertSA::btnPrintClick()
{
    // Text typed but not validated would be lost, so it is dropped only after a Yes. With No, the
    // preselected answer, nothing has been written or counted yet and the step goes on.
    if (!m_entry->text().isEmpty()) {
        if (Prompter::instance()->message({kChoose,
                                           QStringLiteral("Souhaitez-vous abandonner la saisie existante ?"),
                                           Prompter::Icon::Warning,
                                           {B::Yes, B::No},
                                           B::No}) != B::Yes)
            return;
        m_entry->clear();
    }
    ++LinesWritten;
    // The closing bracket belongs to the one opened in the question below, which then ends, for
    // example, in "(Vous en êtes à 3 lignes de chèques)".
    ProgressPhrase = LinesWritten == 1 ? QStringLiteral("une ligne de chèque)")
                                       : QString::number(LinesWritten) + QStringLiteral(" lignes de chèques)");
    m_btnPrint->hide();
    for (QPushButton *b : m_btnDiv)
        b->hide();
    m_entry->hide();
    info(QString());
    write(QStringLiteral("<PRINT>"), kPrintColour);
    const bool another = Prompter::instance()->message(
                             {kChoose,
                              QStringLiteral("Souhaitez-vous ajouter une autre ligne \r\net ainsi continuer ce "
                                             "fichier programmé ?\r\n\r\n(Vous en êtes à ") +
                                  ProgressPhrase,
                              Prompter::Icon::Question,
                              {B::Yes, B::No},
                              B::Yes}) == B::Yes;
    if (another) {
        // "<PRINT>" is already in the text whatever the answer. The line break puts the next
        // cheque on its own line, and the wizard goes back to the payee; a No ends the file
        // through AddEnd.
        lineBreak();
        m_entry->show();
        resetEntryWidth();
        NoBaliseSTART();
    } else {
        AddEnd();
        m_entry->hide();
        m_btnStart->hide();
        m_btnSpecialFocus->setFocus();
    }
    setModified(true);
}

void TExpertSA::AddEnd()
{
    // Closes the line that ended in "<PRINT>", then writes "</END>" and "//" on lines of their
    // own. As the text now ends in a line break, fileText adds no other.
    lineBreak();
    write(QStringLiteral("</END>"), kWhite);
    lineBreak();
    write(QStringLiteral("//"), kWhite);
    lineBreak();
    for (QWidget *w :
         {static_cast<QWidget *>(m_entry), static_cast<QWidget *>(m_btnStart), static_cast<QWidget *>(m_btnPrint)})
        w->hide();
    for (QPushButton *b : m_btnDiv)
        b->hide();
    SoundCues::JoueSon001();
    // This waits about three seconds while events are still handled, so the closing tags are
    // written and the buttons hidden before it.
    BoxTempoFelicit();
    info(QStringLiteral("Vous venez de réaliser une programmation sur ") + countPhrase(LinesWritten) +
         QStringLiteral("\r\n\r\n") + QStringLiteral("     Par précaution avant l'impression directe,") +
         QStringLiteral("\r\n") + QStringLiteral("     Faudra passer ce fichier en mode DEBUG."));
}

void TExpertSA::BoxTempoFelicit()
{
    SeriesEditorDialogs::congratulate(this);
}

void TExpertSA::edtSaisieChange()
{
    // Any change to the entry blanks the message, so an error disappears with the next accepted
    // character. Clearing the entry from code counts as a change as well.
    info(QString());
}

// Enter validates the step whose button shows: payee, amount, or the first variable left.
void TExpertSA::validateStep()
{
    if (visible(m_btnBen)) {
        btnBenClick();
        return;
    }
    if (visible(m_btnSom)) {
        btnSomClick(true);
        return;
    }
    for (int k = 1; k <= 9; ++k)
        if (visible(m_btnDiv[k - 1])) {
            btnDivClick(k);
            return;
        }
}

// Sees each key before the entry does. True means the key is used up or refused and never reaches
// the entry; false lets the entry handle it as usual.
bool TExpertSA::edtSaisieKeyPress(QKeyEvent *key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        validateStep();
        return true;
    }
    // The right arrow closes the line from the keyboard as soon as "<PRINT>" is offered. At the
    // other steps it moves the caret.
    if (key->key() == Qt::Key_Right && visible(m_btnPrint)) {
        btnPrintClick();
        return true;
    }
    const QString typed = key->text();
    // Esc closes the window at every step; it is no typed character for the amount filter.
    if (typed.isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Escape)
        return false;
    QChar ch = typed.at(0);
    const bool widens = ch.isLetterOrNumber();
    if (AmountStep) {
        const QChar sep(QLatin1Char(','));
        // A point counts as the comma, so either key can be used for the decimals.
        if (ch == QLatin1Char('.'))
            ch = sep;
        const bool backspace = key->key() == Qt::Key_Backspace;
        // Backspace carries a control character as its text, which the digit test below would
        // refuse.
        if (backspace)
            return false;
        if (!(ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) && ch != sep) {
            info(QStringLiteral("Veuillez saisir une valeur numérique"), kRed);
            return true;
        }
        const QString text = m_entry->text();
        const int caret = m_entry->cursorPosition();
        // An amount that begins with a zero or a separator can only be a fraction, so either key
        // gives "0," with the caret after the comma.
        if (text.isEmpty() && (ch == sep || ch == QLatin1Char('0'))) {
            m_entry->setText(QStringLiteral("0,"));
            m_entry->setCursorPosition(2);
            return true;
        }
        const qsizetype p = text.indexOf(sep); // the separator's index; p + 1 counted from 1
        if (ch == sep && p >= 0) {
            info(QStringLiteral("Un séparateur décimal existe déjà"), kRed);
            return true;
        }
        const int decimals = m_face.decimals() == AmountDecimals::Three ? 3 : 2;
        // With two decimals, "12,50" has its comma at index 2 and a size of 5 = 2 + 1 + 2. A digit
        // is refused from caret 3 on, but still accepted at 0 to 2, where it lengthens the whole
        // part.
        if (p >= 0 && text.size() == p + 1 + decimals && caret > p)
            return true; // the decimals are complete
        // A comma put inside existing digits turns those behind it into decimals. With two
        // allowed, "12345" takes it at caret 3, giving "123,45", but not at caret 2, where three
        // would follow.
        if (ch == sep && text.size() - caret > decimals)
            return true; // more decimals than the amount may hold would follow
        // The two differ only if a point was typed. The comma is then inserted from here and the
        // key used up, since the entry would insert the point itself.
        if (ch != typed.at(0)) {
            m_entry->insert(QString(ch));
            return true;
        }
    }
    // Reached only by keys that are let through, so a refused character does not widen the entry.
    // resetEntryWidth takes the growth back at the next step.
    if (widens)
        m_entry->resize(m_entry->width() + 2, m_entry->height());
    return false;
}

void TExpertSA::OutCursor()
{
    // While the wizard runs, the text is not for typing: moving the mouse over it hides its caret
    // and gives the focus back to the entry.
    m_text->setCursorWidth(0);
    if (visible(m_entry))
        m_entry->setFocus();
}

// ---- keys

bool TExpertSA::FormKeyDown(QKeyEvent *key)
{
    // Once every variable is used the entry is gone and any key closes the line.
    if (!editMode() && WizardStarted && visible(m_btnPrint) && !visible(m_entry) && key->key() != Qt::Key_Escape &&
        key->key() != Qt::Key_Shift && key->key() != Qt::Key_Control && key->key() != Qt::Key_Alt &&
        key->key() != Qt::Key_Meta) {
        // Esc and the modifier keys are left out above, so the window can still be closed, and
        // pressing Shift alone does not end the line.
        btnPrintClick();
        return true;
    }
    return false;
}

bool TExpertSA::RichEditSAKeyPress(QKeyEvent *key)
{
    if (key->modifiers() & Qt::ControlModifier) {
        if (key->key() == Qt::Key_S) {
            SaveBtnClick();
            return true;
        }
        // Of the other Ctrl combinations only paste and cut are treated as changes; the rest, such
        // as Ctrl+C, go to the editor without a snapshot.
        if (key->key() != Qt::Key_V && key->key() != Qt::Key_X)
            return false;
    } else {
        const int k = key->key();
        const bool editingKey = k == Qt::Key_Space || k == Qt::Key_Backspace || k == Qt::Key_Clear ||
                                k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Delete;
        // Arrow and function keys have no printable text and change nothing, so they must not fill
        // the undo ring with equal states.
        if (!editingKey && (key->text().isEmpty() || !key->text().at(0).isPrint()))
            return false;
    }
    if (m_text->isReadOnly())
        return false;
    // The key has not acted yet, so the snapshot holds the text from before the change, which is
    // what undo must bring back. Returning false afterwards lets the editor carry the key out.
    snapshot();
    m_undoBtn->setEnabled(true);
    m_saveBtn->setEnabled(true);
    setModified(true);
    return false;
}

bool TExpertSA::eventFilter(QObject *watched, QEvent *event)
{
    bool handled = false;
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        guarded([&] {
            handled = FormKeyDown(key);
            // The window's own rule comes first, and the handler of the watched control sees only
            // what that left over. A handled key stops here and reaches no control.
            if (!handled && watched == m_entry)
                handled = edtSaisieKeyPress(key);
            else if (!handled && watched == m_text)
                handled = RichEditSAKeyPress(key);
        })();
        if (handled)
            return true;
    } else if (event->type() == QEvent::MouseMove && watched == m_text->viewport() && WizardStarted) {
        // Mouse events of a text editor arrive at its viewport, not at the editor widget, hence
        // the comparison above.
        guarded([this] { OutCursor(); })();
    } else if (event->type() == QEvent::MouseMove && watched == m_infoBtn) {
        m_infoBtn->setToolTip(QStringLiteral(" Informations de fonctionnement en cette \r\n interface d'édition de "
                                             "Séries Automatiques "));
    }
    return QDialog::eventFilter(watched, event);
}

// ---- undo and redo

SnapshotUndoRing::Snapshot TExpertSA::currentState() const
{
    // Taken as HTML, so that colours and bold type come back with the text.
    return TextEditSnapshot::capture(*m_text, m_text->document()->toHtml().toUtf8());
}

void TExpertSA::restore(const SnapshotUndoRing::Snapshot &state)
{
    m_quiet = true;
    m_text->document()->setHtml(QString::fromUtf8(state.richText));
    // setHtml replaces the whole content and with it the caret and scroll position, so the view
    // can only be restored afterwards.
    TextEditSnapshot::restoreView(*m_text, state);
    m_quiet = false;
}

bool TExpertSA::documentEmpty() const
{
    return m_text->document()->isEmpty();
}

void TExpertSA::afterUndoRedoStep()
{
    // A step back or forward counts as a change to be saved, even when it leads to the text that
    // is already in the file.
    m_saveBtn->setEnabled(true);
    setModified(true);
    Clock::processEvents();
}

// ---- saving

bool TExpertSA::writeTo(const QString &path)
{
    QString error;
    // The raw text keeps no-break spaces, which toPlainText would turn into ordinary ones;
    // fileText deals with the separators it contains.
    const QString text = fileText(m_text->document()->toRawText());
    // A Windows-1252 file cannot hold every character: written as "?", it would print a payee
    // nobody typed.
    if (const QString bad = Cp1252::firstUnencodable(text);
        m_encoding == TextFileEncoding::Kind::Windows1252 && !bad.isEmpty()) {
        // An empty result means that every character fits. The test applies to Windows-1252 alone,
        // and it stops before anything is written, so the file on disk stays as it was.
        SoundCues::JoueSon004();
        Prompter::instance()->error(
            QString(), QStringLiteral("Le fichier %1 n'a pas été enregistré : le caractère \"%2\" ne peut pas être "
                                      "écrit dans ce fichier (alphabet occidental, Windows-1252).")
                           .arg(path, bad));
        return false;
    }
    const QByteArray bytes = TextFileEncoding::encode(text, m_encoding);
    if (!FileOps::writeAtomically(path, bytes, &error)) {
        SoundCues::JoueSon004();
        Prompter::instance()->error(QString(),
                                    QStringLiteral("Le fichier %1 n'a pas pu être enregistré.\r\n%2").arg(path, error));
        return false;
    }
    // Only a successful write clears the mark; after either failure above the text still counts as
    // changed.
    m_saveBtn->setEnabled(false);
    setModified(false);
    return true;
}

bool TExpertSA::SaveBtnClick()
{
    // A file that is still there is written without a question. If it has since been moved or
    // deleted, the user is asked for a name as for a new file.
    if (!m_path.isEmpty() && QFileInfo(m_path).isFile())
        return writeTo(m_path);
    const auto path = Prompter::instance()->saveFile(
        {QStringLiteral("Enregistrer votre fichier de Séries Automatiques en extension .TXT"), QDir::currentPath(),
         QString(), QStringLiteral("Fichiers TXT (*.txt *.TXT)"), QStringLiteral("TXT")});
    if (!path) {
        m_saveBtn->setEnabled(true);
        setModified(true);
        return false;
    }
    // VerifEcrasement returning false means that the chosen file must be kept, so nothing is
    // written and the former path stays in force.
    KeepExisting = !VerifEcrasement(*path);
    if (KeepExisting)
        return false;
    // The write comes before the new path is adopted: if it fails, the path, the title and the
    // shell's field still name the former file.
    if (!writeTo(*path))
        return false;
    m_path = *path;
    setWindowTitle(*path);
    m_shell.seriesPathEdit()->setText(*path);
    Q_EMIT savedAs(*path);
    return true;
}

// ---- closing

bool TExpertSA::FormCloseQuery()
{
    return closeQuery(
        m_modified,
        QStringLiteral("Avant de quitter :\r\ndésirez-vous sauvegarder les modifications de votre fichier de "
                       "\"Séries Automatiques\" ?"),
        [this] { return SaveBtnClick(); });
}

// ---- printing and showing

void TExpertSA::PrintBtnClick()
{
    QPrinter dialogPrinter;
    const QString current = Printers::nameAt(Printers::currentIndex());
    if (!current.isEmpty())
        dialogPrinter.setPrinterName(current);
    if (!Prompter::instance()->print(&dialogPrinter))
        return; // a cancelled dialog prints nothing
    // The dialog only serves to choose: the name is looked up in the list of printers, and the job
    // runs on the device opened from that index. A name that is not in the list falls back to the
    // current printer.
    int index = Printers::indexOf(dialogPrinter.printerName());
    if (index < 0)
        index = Printers::currentIndex();
    const std::unique_ptr<PrinterDevice> printer = Printers::openAt(index);
    if (!printer)
        return;
    PrintJob::run(*printer, QStringLiteral("Séries_Automatiques"), PrintJob::Told::CueAndBox,
                  [&] { SeriesTextPrint::print(*m_text->document(), *printer); });
}

void TExpertSA::CodeBtnClick()
{
    // Shows the same text that writeTo would encode, with the final line break added.
    Prompter::instance()->information(QString(), fileText(m_text->document()->toRawText()));
}

void TExpertSA::InfoBtnClick()
{
    const QString dq = QStringLiteral("\"");
    const QString print = QStringLiteral("-  L'impression en couleurs du code n'a pas d'utilité particulière : une "
                                         "imprimante virtuelle PDF est conseillée.");
    const QString header = QStringLiteral("-  Le dernier fichier de Séries Automatiques enregistré est lié à "
                                          "l'entête (variables $div_1$ à $div_9$).");
    QStringList lines;
    QString caption;
    // The two help texts differ in their first paragraphs and share the last two, print and
    // header.
    if (!editMode()) {
        caption = QStringLiteral("Quillane - Séries Automatiques mode création");
        lines = {QStringLiteral("   PRINCIPE DE FONCTIONNEMENT MODE CRÉATION"),
                 QString(),
                 QStringLiteral("-  Cette interface est conçue pour être la plus ergonomique et agréable possible."),
                 QString(),
                 QStringLiteral("-  Pour commencer, cliquez sur le bouton START."),
                 QString(),
                 QStringLiteral("-  Une erreur de saisie constatée pendant la création se corrige, une fois le "
                                "fichier enregistré, en le rouvrant en mode édition (bouton ") +
                     dq + QStringLiteral("Modifier") + dq + QStringLiteral(" de la fenêtre des Séries Automatiques)."),
                 QString(),
                 print,
                 QString(),
                 header};
    } else {
        caption = QStringLiteral("Quillane - Séries Automatiques mode édition");
        lines = {QStringLiteral("   PRINCIPE DE FONCTIONNEMENT MODE ÉDITION"),
                 QString(),
                 QStringLiteral("-  Cet éditeur fonctionne comme tout éditeur de texte."),
                 QString(),
                 QStringLiteral("-  Le chemin choisi à l'enregistrement est transmis à la fenêtre des Séries "
                                "Automatiques."),
                 QString(),
                 print,
                 QString(),
                 header};
    }
    Prompter::instance()->information(caption, lines.join(QStringLiteral("\r\n")));
}
