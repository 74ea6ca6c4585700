#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QDialog;
class QMessageBox;
class QPrinter;
class QWidget;

// The one way the program asks the user anything: message boxes, questions, file and folder
// choosers, colour, font and print dialogs. The process-wide instance is this real one, which
// shows Qt dialogs with French button texts; tests install a scripted one that answers instead.
class Prompter
{
public:
    enum class Icon { None, Information, Warning, Error, Question };
    // Wait, Withdraw and UseNext answer the question about a print job that may still print.
    enum class Button { Ok, Cancel, Yes, No, Abort, Retry, Ignore, YesToAll, NoToAll, Wait, Withdraw, UseNext };
    using Buttons = QList<Button>;

    struct Message {
        QString caption; // empty: the application name
        QString text;    // line breaks may be "\r\n", as stored
        Icon icon = Icon::None;
        Buttons buttons;                   // empty: OK alone
        Button defaultButton = Button::Ok; // not among the buttons: the first button
        // False: only a button answers it; Esc and the close box leave it open.
        bool escapable = true;
    };

    struct FileChoice {
        QString caption;       // empty: "Ouvrir", "Enregistrer sous" or "Rechercher un dossier"
        QString folder;        // where the chooser starts
        QString fileName;      // name suggested by a save chooser
        QString filters;       // Qt form: "Fichiers RTF (*.rtf);;Tous les fichiers (*)"
        QString defaultSuffix; // added to a typed name that has none ("RTF")
    };

    static Prompter *instance();
    // nullptr puts the real prompter back.
    static void setInstance(Prompter *prompter);

    virtual ~Prompter();

    // The button pressed. Esc and the close box give escapeButton(), unless the message is not
    // escapable.
    virtual Button message(const Message &m);
    // The chosen path; nothing when cancelled. A save chooser never asks about replacing a file:
    // the program asks its own question.
    virtual std::optional<QString> openFile(const FileChoice &choice);
    virtual std::optional<QString> saveFile(const FileChoice &choice);
    virtual std::optional<QString> chooseFolder(const FileChoice &choice);
    virtual std::optional<QColor> chooseColor(const QColor &initial, const QString &caption = {});
    virtual std::optional<QFont> chooseFont(const QFont &initial, const QString &caption = {});
    // The print dialog for the printer, which takes the user's settings; true when confirmed.
    virtual bool print(QPrinter *printer, const QString &caption = {});
    // A one-line input box with OK and Cancel; nothing when cancelled.
    virtual std::optional<QString> inputText(const QString &caption, const QString &prompt, const QString &initial);

    void information(const QString &caption, const QString &text);
    void warning(const QString &caption, const QString &text);
    void error(const QString &caption, const QString &text);
    // Yes and No; true when the answer is Yes.
    bool question(const QString &caption, const QString &text, Button defaultButton, Icon icon = Icon::Question);

    // The message as shown: caption, buttons and default filled in as documented above.
    static Message normalized(Message m);
    // Esc answers Cancel when offered, else No when offered, else the default button. A message
    // that is not escapable has none: this gives its default button, for a box that must go.
    static Button escapeButton(const Message &normalizedMessage);
    static QString buttonText(Button b);

    // The real message box, configured but not run; each button holds its Button (as an int) in
    // the property "promptButton".
    static std::unique_ptr<QMessageBox> buildMessageBox(const Message &m, QWidget *parent = nullptr);
    // The answer of a box built above once it has run.
    static Button answerOf(const QMessageBox &box);
    // French texts on the standard buttons of a Qt dialog (colour, font, print).
    static void frenchButtons(QDialog *dialog);

protected:
    static QWidget *dialogParent();
};
