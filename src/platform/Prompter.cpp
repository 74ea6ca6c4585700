/*
 * Asks the user through modal Qt dialogs and turns their outcome into plain values. A message is
 * first normalised, then built into a box whose buttons carry their enum value as a property, run,
 * and read back from that property. The choosers each build a dialog on the stack, set its French
 * texts, run it and return nothing unless it was accepted. Callers reach all this through
 * instance(), which gives the installed prompter when there is one, so its overrides also serve
 * the short forms such as question().
 */
#include "platform/Prompter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

namespace {
// Holds the installed prompter without owning it; null means that the real one answers.
Prompter *&current()
{
    static Prompter *p = nullptr;
    return p;
}

// Written by buildMessageBox() and read by answerOf(), which must agree on it.
const char *const buttonProperty = "promptButton";

QMessageBox::Icon qtIcon(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Error:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    case Prompter::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The role only tells Qt how to place and treat the button. The answer comes from the button's
// property, so several buttons may share a role, as Yes and YesToAll do.
QMessageBox::ButtonRole roleOf(Prompter::Button b)
{
    switch (b) {
    case Prompter::Button::Ok:
        return QMessageBox::AcceptRole;
    case Prompter::Button::Cancel:
    case Prompter::Button::Abort:
        return QMessageBox::RejectRole;
    case Prompter::Button::Yes:
    case Prompter::Button::YesToAll:
        return QMessageBox::YesRole;
    case Prompter::Button::No:
    case Prompter::Button::NoToAll:
        return QMessageBox::NoRole;
    case Prompter::Button::Retry:
    case Prompter::Button::Ignore:
    case Prompter::Button::Wait:
    case Prompter::Button::Withdraw:
    case Prompter::Button::UseNext:
        return QMessageBox::ActionRole;
    }
    return QMessageBox::ActionRole;
}

// A box that only its buttons answer: Esc and the close box leave it open.
class ButtonsOnlyMessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;

protected:
    // Qt's own handler would turn Esc into a click on the escape button or a close. Other keys
    // still reach it, so Enter and the shortcuts keep working.
    void keyPressEvent(QKeyEvent *e) override
    {
        if (e->key() == Qt::Key_Escape) {
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    void closeEvent(QCloseEvent *e) override { e->ignore(); }
};

QString captionOr(const QString &caption, const QString &fallback)
{
    return caption.isEmpty() ? fallback : caption;
}

// The common end of the three file choosers. Qt's own dialog is forced because a native one need
// not honour the label texts.
std::optional<QString> runFileDialog(QFileDialog &dialog, const QString &acceptText)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setLabelText(QFileDialog::LookIn, QStringLiteral("Regarder dans :"));
    dialog.setLabelText(QFileDialog::FileName, QStringLiteral("Nom du fichier :"));
    dialog.setLabelText(QFileDialog::FileType, QStringLiteral("Type :"));
    dialog.setLabelText(QFileDialog::Accept, acceptText);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Annuler"));
    // An accepted dialog without a selection counts as cancelled, which also keeps constFirst()
    // off an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}
} // namespace

Prompter *Prompter::instance()
{
    static Prompter real;
    return current() ? current() : &real;
}

// The caller keeps ownership: the prompter must outlive its installation, and nullptr must be set
// before it is destroyed.
void Prompter::setInstance(Prompter *prompter)
{
    current() = prompter;
}

Prompter::~Prompter() = default;

// A modal dialog comes first, so that a prompt raised from within it stands above it and not
// behind. The result is null when no window of the program is active, and the dialog then has no
// parent.
QWidget *Prompter::dialogParent()
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return QApplication::activeWindow();
}

Prompter::Message Prompter::normalized(Message m)
{
    if (m.caption.isEmpty()) {
        m.caption = QCoreApplication::applicationName();
        if (m.caption.isEmpty())
            m.caption = QStringLiteral("Quillane");
    }
    // The buttons are filled in before the default is checked, since the check takes the first
    // button and needs a list that is not empty. With Yes and No and the default left at Ok, the
    // default becomes Yes.
    if (m.buttons.isEmpty())
        m.buttons = {Button::Ok};
    if (!m.buttons.contains(m.defaultButton))
        m.defaultButton = m.buttons.constFirst();
    return m;
}

// Expects a normalised message, whose default is among its buttons. Yes, No and Cancel give
// Cancel; Retry and Abort with Retry as default give Retry, because Abort is not looked for
// although its role is a rejecting one.
Prompter::Button Prompter::escapeButton(const Message &m)
{
    if (!m.escapable)
        return m.defaultButton;
    if (m.buttons.contains(Button::Cancel))
        return Button::Cancel;
    if (m.buttons.contains(Button::No))
        return Button::No;
    return m.defaultButton;
}

QString Prompter::buttonText(Button b)
{
    switch (b) {
    case Button::Ok:
        return QStringLiteral("OK");
    case Button::Cancel:
        return QStringLiteral("Annuler");
    case Button::Yes:
        return QStringLiteral("Oui");
    case Button::No:
        return QStringLiteral("Non");
    case Button::Abort:
        return QStringLiteral("Abandonner");
    case Button::Retry:
        return QStringLiteral("Réessayer");
    case Button::Ignore:
        return QStringLiteral("Ignorer");
    case Button::YesToAll:
        return QStringLiteral("Oui pour tout");
    case Button::NoToAll:
        return QStringLiteral("Non pour tout");
    case Button::Wait:
        return QStringLiteral("Attendre");
    case Button::Withdraw:
        return QStringLiteral("Retirer le travail");
    case Button::UseNext:
        return QStringLiteral("Numéro suivant");
    }
    return {};
}

// The box has both a parent and an owning pointer, so the pointer must let go of it before the
// parent is destroyed; deleting the box takes it off the parent's list of children.
std::unique_ptr<QMessageBox> Prompter::buildMessageBox(const Message &given, QWidget *parent)
{
    const Message m = normalized(given);
    std::unique_ptr<QMessageBox> box =
        m.escapable ? std::make_unique<QMessageBox>(parent) : std::make_unique<ButtonsOnlyMessageBox>(parent);
    box->setWindowTitle(m.caption);
    box->setIcon(qtIcon(m.icon));
    // Stored texts are plain and break lines with CR LF; never let Qt guess rich text.
    box->setTextFormat(Qt::PlainText);
    QString text = m.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    box->setText(text);
    const Button escape = escapeButton(m);
    for (Button b : m.buttons) {
        QPushButton *button = box->addButton(buttonText(b), roleOf(b));
        // For buttons with custom texts the result of exec() is not one of our values, hence the
        // property.
        button->setProperty(buttonProperty, static_cast<int>(b));
        if (b == m.defaultButton)
            box->setDefaultButton(button);
        // A box that is not escapable gets no escape button from here. Qt may still pick one by
        // itself, for instance a lone OK, which is why ButtonsOnlyMessageBox also blocks the key
        // and the close event.
        if (m.escapable && b == escape)
            box->setEscapeButton(button);
    }
    return box;
}

// Takes only boxes from buildMessageBox(): a button without the property would read as 0, which is
// Button::Ok. The escape button stands in when the box ended without a click, and Cancel when
// there is no escape button either.
Prompter::Button Prompter::answerOf(const QMessageBox &box)
{
    if (QAbstractButton *clicked = box.clickedButton())
        return static_cast<Button>(clicked->property(buttonProperty).toInt());
    if (QAbstractButton *escape = box.escapeButton())
        return static_cast<Button>(escape->property(buttonProperty).toInt());
    return Button::Cancel;
}

void Prompter::frenchButtons(QDialog *dialog)
{
    const std::pair<QDialogButtonBox::StandardButton, const char *> texts[] = {
        {QDialogButtonBox::Ok, "OK"},  {QDialogButtonBox::Cancel, "Annuler"}, {QDialogButtonBox::Yes, "Oui"},
        {QDialogButtonBox::No, "Non"}, {QDialogButtonBox::Close, "Fermer"},
    };
    // Reaches only the button boxes that exist at the time of the call, so the dialog must be set
    // up first. Standard buttons that a box lacks are skipped.
    for (QDialogButtonBox *buttons : dialog->findChildren<QDialogButtonBox *>()) {
        for (const auto &[which, text] : texts) {
            if (QPushButton *b = buttons->button(which))
                b->setText(QString::fromUtf8(text));
        }
    }
}

Prompter::Button Prompter::message(const Message &m)
{
    const auto box = buildMessageBox(m, dialogParent());
    box->exec();
    return answerOf(*box);
}

std::optional<QString> Prompter::openFile(const FileChoice &choice)
{
    QFileDialog dialog(dialogParent(), captionOr(choice.caption, QStringLiteral("Ouvrir")), choice.folder,
                       choice.filters);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(choice.defaultSuffix);
    if (!choice.fileName.isEmpty())
        dialog.selectFile(choice.fileName);
    return runFileDialog(dialog, QStringLiteral("Ouvrir"));
}

std::optional<QString> Prompter::saveFile(const FileChoice &choice)
{
    QFileDialog dialog(dialogParent(), captionOr(choice.caption, QStringLiteral("Enregistrer sous")), choice.folder,
                       choice.filters);
    // Accepts a name that does not exist yet, as a new document needs.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(choice.defaultSuffix);
    if (!choice.fileName.isEmpty())
        dialog.selectFile(choice.fileName);
    return runFileDialog(dialog, QStringLiteral("Enregistrer"));
}

// Of the choice only the caption and the folder matter here; the file name, filters and suffix are
// not read.
std::optional<QString> Prompter::chooseFolder(const FileChoice &choice)
{
    QFileDialog dialog(dialogParent(), captionOr(choice.caption, QStringLiteral("Rechercher un dossier")),
                       choice.folder);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return runFileDialog(dialog, QStringLiteral("Choisir"));
}

std::optional<QColor> Prompter::chooseColor(const QColor &initial, const QString &caption)
{
    QColorDialog dialog(initial, dialogParent());
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.setWindowTitle(captionOr(caption, QStringLiteral("Couleur")));
    frenchButtons(&dialog);
    // The colour is read only after acceptance, so a cancelled dialog never passes for a choice.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

std::optional<QFont> Prompter::chooseFont(const QFont &initial, const QString &caption)
{
    QFontDialog dialog(initial, dialogParent());
    dialog.setOption(QFontDialog::DontUseNativeDialog);
    dialog.setWindowTitle(captionOr(caption, QStringLiteral("Police")));
    frenchButtons(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

bool Prompter::print(QPrinter *printer, const QString &caption)
{
    QPrintDialog dialog(printer, dialogParent());
    dialog.setWindowTitle(captionOr(caption, QStringLiteral("Imprimer")));
    frenchButtons(&dialog);
    // Must follow frenchButtons(), which has just put "OK" on this same button and would overwrite
    // "Imprimer" if it ran later.
    for (QDialogButtonBox *buttons : dialog.findChildren<QDialogButtonBox *>()) {
        if (QPushButton *b = buttons->button(QDialogButtonBox::Ok))
            b->setText(QStringLiteral("Imprimer"));
    }
    return dialog.exec() == QDialog::Accepted;
}

// This and the next three go through the virtual message(), so a prompter that overrides it
// answers them too.
void Prompter::information(const QString &caption, const QString &text)
{
    message({caption, text, Icon::Information, {Button::Ok}, Button::Ok});
}

void Prompter::warning(const QString &caption, const QString &text)
{
    message({caption, text, Icon::Warning, {Button::Ok}, Button::Ok});
}

void Prompter::error(const QString &caption, const QString &text)
{
    message({caption, text, Icon::Error, {Button::Ok}, Button::Ok});
}

// Anything but Yes counts as a refusal. Esc answers No here, since there is no Cancel. A default
// other than Yes or No is replaced by Yes, the first button.
bool Prompter::question(const QString &caption, const QString &text, Button defaultButton, Icon icon)
{
    return message({caption, text, icon, {Button::Yes, Button::No}, defaultButton}) == Button::Yes;
}

std::optional<QString> Prompter::inputText(const QString &caption, const QString &prompt, const QString &initial)
{
    QInputDialog dialog(dialogParent());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annuler"));
    // Accepting an empty field gives an empty string, which callers can tell from the nothing of a
    // cancelled box.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}
