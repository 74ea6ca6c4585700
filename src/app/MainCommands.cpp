/*
 * Connects the main window's menu items, shortcut keys and pointer hovers to the areas that do the
 * work, and opens the help pages, notices and dialogs among them. The constructor adds the few
 * controls this class needs, creates one QAction per entry of the shortcut table, wires the items,
 * then installs itself as an application-wide event filter. Shortcut keys arrive through that
 * filter, which triggers the matching QAction, while menu items reach their handlers by signal.
 * Hover hints and the click on the logo come through the same filter. The areas are reached
 * through the references in m_door, which must outlive this object.
 */
#include "app/MainCommands.h"

#include "areas/face/FaceArea.h"
#include "areas/formats/FormatsArea.h"
#include "areas/formats/TModifNomBq.h"
#include "areas/formats/TRaccourcisBq.h"
#include "areas/printing/PrintingArea.h"
#include "areas/series/TSerieAutomatique.h"
#include "areas/stub_back/BackArea.h"
#include "areas/stub_back/StubBackArea.h"
#include "areas/supervision/InternetServices.h"
#include "core/program/AppFolders.h"
#include "frame/MainShell.h"
#include "frame/WindowFrame.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/PrinterDevice.h"
#include "platform/Printers.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "platform/SoundCues.h"
#include "platform/TransientNotice.h"

#include <QPushButton>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QMenu>
#include <QPalette>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>

// One entry per shortcut. The name becomes the QAction's object name and eventFilter finds the
// action again by it, so names must be unique in the window. Each sequence must be a single key
// combination, as actionOf looks at the first one only.
const MainCommands::Action MainCommands::kActions[] = {
    {"ActionRaccourQuitter", "Ctrl+Q", &MainCommands::ActionRaccourQuitter},
    {"ActionRaccourDivers", "Ctrl+D", &MainCommands::ActionRaccourDivers},
    {"ActionRaccourBanques", "Ctrl+B", &MainCommands::ActionRaccourBanques},
    {"ActionRaccourImprimantes", "Ctrl+I", &MainCommands::ActionRaccourImprimantes},
    {"ActionRaccourOrientation", "Ctrl+O", &MainCommands::ActionRaccourOrientation},
    {"ActionRaccourInformations", "Ctrl+Alt+I", &MainCommands::ActionRaccourInformations},
    {"ActionRaccourAide", "Ctrl+A", &MainCommands::ActionRaccourAide},
    {"ActionRaccourDosChq", "F2", &MainCommands::ActionRaccourDosChq},
    {"ActionRaccourVersoChq", "F3", &MainCommands::ActionRaccourVersoChq},
    {"ActionPrintRaccourci", "Ctrl+P", &MainCommands::ActionPrintRaccourci},
};

// The order matters: wireItems looks up by name the controls that buildFaceControls makes, and the
// filter goes in last, once the actions it triggers and the list of hovered widgets are ready.
MainCommands::MainCommands(const Door &door) : QObject(&door.window), m_door(door)
{
    buildFaceControls();
    buildActions();
    wireItems();
    qApp->installEventFilter(this);
}

void MainCommands::buildActions()
{
    for (const Action &a : kActions) {
        auto *action = new QAction(&m_door.window);
        action->setObjectName(QString::fromLatin1(a.name));
        action->setShortcut(QKeySequence(QString::fromLatin1(a.keys)));
        // The keys are taken before any control sees them (eventFilter); the action only runs
        // when triggered as such.
        action->setShortcutContext(Qt::WidgetShortcut);
        // Copied out of the table entry so that the lambda holds the member pointer itself.
        auto run = a.run;
        connect(action, &QAction::triggered, this, guarded([this, run] { (this->*run)(); }));
        m_door.window.addAction(action);
    }
}

// Passing this as the context ends the connection when this object is destroyed, so a menu item
// that lives longer cannot call into it.
void MainCommands::connectItem(QAction *item, void (MainCommands::*handler)())
{
    connect(item, &QAction::triggered, this, guarded([this, handler] { (this->*handler)(); }));
}

void MainCommands::buildFaceControls()
{
    // Each control is made only when the window has none of that name, so an existing one is
    // reused and not doubled. wireItems relies on the same names.
    QWidget *face = m_door.face.facePanel();
    if (!m_door.frame.findControl(QStringLiteral("LogoBrackenfold"))) {
        auto *logo = Controls::make<QLabel>(face, QStringLiteral("LogoBrackenfold"), 4, 4, 34, 32);
        logo->setPixmap(m_door.window.style()->standardIcon(QStyle::SP_DirHomeIcon).pixmap(32, 32));
        logo->setCursor(Qt::PointingHandCursor);
        Controls::hint(logo, QStringLiteral("Visitez le site web de l'éditeur..."));
    }
    if (!m_door.frame.findControl(QStringLiteral("BtnAideInterfacePrincipale"))) {
        // Placed from the right edge of the face at its present width: a face 600 wide gives a
        // left of 576, and the 18 wide button leaves 6 free beside it. The position is worked out
        // once, here.
        auto *help = Controls::make<QToolButton>(face, QStringLiteral("BtnAideInterfacePrincipale"), face->width() - 24,
                                                 4, 18, 18);
        help->setText(QStringLiteral("?"));
        help->setAutoRaise(true);
        Controls::hint(help, QStringLiteral("Aide de cette interface principale..."));
    }
    // The face's context menu items of this area.
    auto *context = m_door.face.contextMenu();
    if (!m_door.frame.findControl(QStringLiteral("Semaine")))
        Controls::item(context, QStringLiteral("Semaine"), QStringLiteral("Semaine courante"));
}

void MainCommands::wireItems()
{
    // The shell supplies its items directly, while those of the face are looked up by the names
    // given in buildFaceControls.
    const MainShell &shell = m_door.shell;
    connectItem(shell.faqItem(), &MainCommands::FAQClick);
    connectItem(shell.principlesItem(), &MainCommands::PrincipeFonctionnementClick);
    connectItem(shell.websiteItem(), &MainCommands::SurLeWebClick);
    connectItem(shell.bankNotesItem(), &MainCommands::NotesClick);
    connectItem(m_door.frame.ctl<QAction>(QStringLiteral("Semaine")), &MainCommands::SemaineClick);
    connectItem(shell.renameFormatItem(), &MainCommands::ModifierNomBq);
    connectItem(shell.formatShortcutsItem(), &MainCommands::ItemMemoryRaccourcisBqClick);
    connectItem(shell.seriesItem(), &MainCommands::SerieAutoClick);
    connect(m_door.frame.ctl<QToolButton>(QStringLiteral("BtnAideInterfacePrincipale")), &QToolButton::clicked, this,
            guarded([this] { BtnAideInterfacePrincipaleClick(); }));
    // Their mouse events come through the application-wide filter.
    m_hovered << m_door.frame.ctl<QWidget>(QStringLiteral("LogoBrackenfold")) << shell.printerButton()
              << shell.supervisionButton() << m_door.printing.printButton();
    // The print buttons show their hint in the status bar only.
    m_door.printing.printButton()->setToolTip(QString());
}

// ---- keyboard actions

const MainCommands::Action *MainCommands::actionOf(const QKeyCombination &key) const
{
    // Keypad and keyboard-layout flags do not make another key.
    const QKeyCombination plain(key.keyboardModifiers() &
                                    (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier),
                                key.key());
    for (const Action &a : kActions)
        if (QKeySequence(QString::fromLatin1(a.keys))[0] == plain)
            return &a;
    return nullptr;
}

// Called for the events of all objects in the application's main thread. A matching key is
// consumed by returning true, while mouse events are passed on, since the hints and the logo's
// click come on top of what the widget does itself.
bool MainCommands::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (t == QEvent::ShortcutOverride || t == QEvent::KeyPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // One key press can be delivered several times: to the window handle, which is no QWidget,
        // then to the focus widget, and to its parents when it ignores the key. Only the focus
        // widget counts, or the main window when nothing has the focus. Keys typed in another
        // window, such as a dialog, are left alone.
        if (!widget || widget->window() != &m_door.window ||
            widget != (QApplication::focusWidget() ? QApplication::focusWidget() : &m_door.window))
            return QObject::eventFilter(watched, event);
        const Action *a = actionOf(static_cast<QKeyEvent *>(event)->keyCombination());
        if (!a)
            return QObject::eventFilter(watched, event);
        // The window's keys come before the control's own (Ctrl+A is no select-all here): the
        // override is claimed so that no other shortcut takes the key, then the key press runs it.
        event->accept();
        // ShortcutOverride comes before KeyPress for the same stroke, so triggering on both would
        // run the command twice.
        if (t == QEvent::KeyPress)
            m_door.frame.ctl<QAction>(QString::fromLatin1(a->name))->trigger();
        return true;
    }
    // From here on only the widgets that wireItems listed matter; the rest of the application's
    // events leave by this line.
    if (!m_hovered.contains(watched))
        return QObject::eventFilter(watched, event);
    if (t == QEvent::Enter || t == QEvent::MouseMove) {
        HandlerGuard::run([&] { hover(watched); });
    } else if (t == QEvent::MouseButtonRelease && watched->objectName() == QLatin1String("LogoBrackenfold") &&
               static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        HandlerGuard::run([this] { LogoBrackenfoldClick(); });
    }
    return QObject::eventFilter(watched, event);
}

// QAbstractButton::click does nothing on a disabled button, so a shortcut that goes through here
// respects the button's state.
void MainCommands::clickButton(QAbstractButton *button)
{
    if (button)
        button->click();
}

void MainCommands::ActionRaccourQuitter()
{
    m_door.quit();
}

void MainCommands::ActionRaccourDivers()
{
    clickButton(m_door.shell.optionsButton());
}

void MainCommands::ActionRaccourBanques()
{
    m_door.formats.btnChoixBanqueClick();
}

void MainCommands::ActionRaccourImprimantes()
{
    m_door.printing.btnChoixPrinterClick();
}

void MainCommands::ActionRaccourOrientation()
{
    clickButton(m_door.shell.orientationButton());
}

void MainCommands::ActionRaccourInformations()
{
    clickButton(m_door.shell.informationButton());
}

void MainCommands::ActionRaccourAide()
{
    clickButton(m_door.shell.helpButton());
}

// F2 and F3 complement each other: this one acts only while the face is shown,
// ActionRaccourVersoChq only while it is not. The key that does not fit the side on show does
// nothing.
void MainCommands::ActionRaccourDosChq()
{
    if (m_door.frame.faceShown())
        m_door.stubBack.MontrerDosChequeClick();
}

void MainCommands::ActionRaccourVersoChq()
{
    if (!m_door.frame.faceShown())
        m_door.stubBack.RetournerChequeClick();
}

// Prints the side on show, and only while that side's own print button is offered. isHidden
// reports the button's own state, so a button that was merely covered by a hidden parent does not
// count as hidden.
void MainCommands::ActionPrintRaccourci()
{
    if (m_door.frame.faceShown() && !m_door.printing.printButton()->isHidden())
        m_door.printing.PrintChequeCondition();
    if (!m_door.frame.faceShown() && !m_door.stubBack.back().printButton()->isHidden())
        m_door.stubBack.BtnPrintDosChqClick();
}

// ---- help, notices and files

void MainCommands::FAQClick()
{
    openSitePage(QStringLiteral("faq_ql.html"));
}

void MainCommands::PrincipeFonctionnementClick()
{
    openSitePage(QStringLiteral("pf_ql.html"));
}

void MainCommands::SurLeWebClick()
{
    openSitePage(QStringLiteral("quillane.php"));
}

void MainCommands::LogoBrackenfoldClick()
{
    openSitePage(QString());
}

// The single way to the site for the three menu commands and the logo, so they all give the same
// second argument.
void MainCommands::openSitePage(const QString &path)
{
    InternetServices::openServerPage(path, QStringLiteral("Quillane"));
}

void MainCommands::BtnAideInterfacePrincipaleClick()
{
    SoundCues::JoueRing06();
    Prompter::instance()->information(
        QString(),
        QStringLiteral(
            "PRINCIPE DE FONCTIONNEMENT\r\n\r\n-  Pour imprimer, il est indispensable de remplir les quatre champs de "
            "saisie, de valider et apparaîtra ensuite le bouton \r\n    d'impression qui sera disponible à "
            "cliquer.\r\n\r\n-  Pensez au menu contextuel (clic droit) afin de découvrir les diverses possibilités de "
            "cette interface principale : liste de\r\n    bénéficiaires des sommes ; dos chèque ; etc.\r\n\r\n-  Sans "
            "oublier le menu contextuel spécifique dans le champ de saisie de la somme en chiffres afin de découvrir "
            "le Copier/Coller\r\n    filtrant et sélectif.\r\n\r\n-  Pour l'enregistrement de vos écritures "
            "complètes avec numéro de compte(s) et de chèque(s) : il suffit de cliquer ci-dessous\r\n    sur le "
            "numéro de chèque ou de compte.\r\n\r\n-  Un clic sur l'indicateur central bas \"Format en cours\" permet "
            "également d'appeler le menu des formats bancaires.\r\n    Un raccourci clavier direct existe sur chaque "
            "item."));
}

// Early January can belong to the last week of the year before: when 1 January is a Friday the
// number is 53, and the Monday after it gives 1. Taking the day as a parameter keeps the text
// independent of the clock, which SemaineClick reads.
QString MainCommands::weekNoticeText(const QDate &day)
{
    return QStringLiteral("\r\nSemaine en cours numéro %1").arg(day.weekNumber());
}

void MainCommands::SemaineClick()
{
    SoundCues::JoueSon011();
    TransientNotice::Timed n;
    n.text = weekNoticeText(QDate::currentDate());
    n.caption = QStringLiteral("Quillane");
    n.type = TransientNotice::Type::Information;
    n.width = 270;
    n.height = 110;
    n.rounds = 701;
    TransientNotice::showTimed(n);
}

void MainCommands::NotesClick()
{
    const QString notes = ProgramFolder::file(QStringLiteral("Doc/Notes.TXT"));
    // isFile is false for a missing file and for a folder of that name; both lead to the message
    // below, which tells where to create the file.
    if (QFileInfo(notes).isFile()) {
        Shell::instance()->openPathOrTell(notes);
        return;
    }
    SoundCues::JoueSon000();
    Prompter::Message m;
    // The folder and "Doc/" are joined with no separator between them, so the path from
    // DonneFolderAppli has to end with its own.
    m.text = QStringLiteral("LE FICHIER TEXTE NOMMÉ  \"Notes.txt\"  EST INTROUVABLE !\r\n\r\nVous pouvez le recréer "
                            "dans le dossier du chemin suivant :\r\n") +
             DonneFolderAppli() + QStringLiteral("Doc/");
    Prompter::instance()->message(m);
}

void MainCommands::ModifierNomBq()
{
    // Only the first account may rename, because the name belongs to the format and is shared by
    // its accounts. The refusal returns before any dialog is built.
    if (!m_door.formats.accountRadio(1)->isChecked()) {
        Prompter::Message m;
        m.caption = QStringLiteral("MODIFICATION REFUSÉE...");
        m.text = QStringLiteral(
            "-  Toute modification de format bancaire est seulement possible sur\r\n    le compte principal afin de "
            "posséder un seul nom par format.\r\n\r\n-  Pour modifier un format bancaire, suffit de se placer sur "
            "le\r\n    compte principal du format en cours, ou de votre choix.");
        m.icon = Prompter::Icon::Information;
        Prompter::instance()->message(m);
        return;
    }
    // The dialog receives functions and not the areas themselves: one finds a format's menu item,
    // one shows its new name, and the last sends hints to the status bar. They capture plain
    // pointers, which is enough because the dialog lives on the stack and ends with this call.
    TModifNomBq dialog(
        m_door.window,
        {*m_door.formats.noFormatItem(), [formats = &m_door.formats](int index) { return formats->formatItem(index); },
         [formats = &m_door.formats](const BankFormat &f, const QString &name) { formats->showDisplayName(f, name); }},
        [shell = &m_door.shell](const QString &hint) { shell->ShowHintInStatusBar(hint); });
    dialog.exec();
}

void MainCommands::ItemMemoryRaccourcisBqClick()
{
    // Gets the existing separator and shortcut buttons of the window, so the dialog works with
    // those and not with its own.
    TRaccourcisBq dialog(m_door.window, {m_door.shell.shortcutsSeparator(), m_door.formats.shortcutButtons()});
    dialog.exec();
}

// The start-up state is handed over as a function, so the runner reads it at the moment it asks
// and not when it is built.
void MainCommands::SerieAutoClick()
{
    // Not a child of the main window: its controls must not be taken for the window's own.
    TSerieAutomatique runner({m_door.shell, m_door.face, m_door.formats, m_door.printing, m_door.stubBack,
                              [this] { return m_door.frame.startupDone(); }});
    m_door.frame.execOwnWindow(runner);
}

// ---- hover hints

void MainCommands::hover(QObject *watched)
{
    // Runs on entry and again on each mouse move over a listed widget, so each branch must bear
    // being repeated. Building the texts anew each time keeps the printer's name current.
    const QString name = watched->objectName();
    auto *widget = qobject_cast<QWidget *>(watched);
    if (name == QLatin1String("btnChoixPrinter")) {
        bool ok = false;
        // toInt returns 0 for an empty or non-numeric text, and 0 is a real printer index, so ok
        // has to be tested. With three printers, 0 to 2 are accepted and 3 is not.
        const int index = m_door.printerIndexText.toInt(&ok);
        // An index that names no installed printer keeps the current one.
        if (ok && index >= 0 && index < Printers::count())
            Printers::setCurrentIndex(index);
        PrinterDevice *printer = Printers::current();
        Controls::hint(widget, QStringLiteral("Imprimante active : ") + (printer ? printer->name() : QString()) +
                                   QStringLiteral("      Ctrl + I"));
    } else if (watched == m_door.printing.printButton()) {
        // Without a current printer the sentence is still shown, with the name left blank.
        PrinterDevice *printer = Printers::current();
        widget->setStatusTip(QStringLiteral("Imprimer avec ") + (printer ? printer->name() : QString()) +
                             QStringLiteral(" le chèque d'un clic sur ce bouton, ou bien du raccourci : Ctrl + P"));
        m_door.shell.ShowHintInStatusBar(widget->statusTip());
    } else if (name == QLatin1String("btnSupervision")) {
        // QToolTip has one palette for the whole application, so the background is set before the
        // text is shown, and set again on each hover. The logo's branch does the same with its own
        // colour.
        QPalette p = QToolTip::palette();
        p.setColor(QPalette::ToolTipBase, QColor(0xF0, 0xFF, 0xFF));
        QToolTip::setPalette(p);
        Controls::hint(widget, QStringLiteral(" Module de supervision permettant une analyse spéciale\r\nde Quillane "
                                              "; une interaction ; une recherche ; etc."));
        // No delay, and 30 seconds on show.
        if (!QToolTip::isVisible())
            QToolTip::showText(QCursor::pos(), widget->toolTip(), widget, {}, 30000);
    } else if (name == QLatin1String("LogoBrackenfold")) {
        QPalette p = QToolTip::palette();
        p.setColor(QPalette::ToolTipBase, QColor(0xD9, 0xFE, 0xD3));
        QToolTip::setPalette(p);
        // The test keeps mouse moves from showing the tooltip again while one is up. With no
        // duration given, Qt derives the time on show from the length of the text.
        if (!QToolTip::isVisible())
            QToolTip::showText(QCursor::pos(), widget->toolTip(), widget);
    }
}
