/*
 * Lets the user pick two programs and name them, for launching from the main window. Both rows are
 * built by one loop and handled by methods that take the row number k, 1 or 2, while the widget
 * arrays are indexed by k - 1. FormShow loads paths and names from the PATH section of the
 * settings file, the buttons edit the widgets, and the first call of done() has FormClose write
 * the non-empty values back. Names are also copied to the launcher labels of the shell, so the
 * main window follows without a reload.
 */
#include "app/TLiensProgrLance.h"

#include "core/program/SettingsFile.h"
#include "frame/MainShell.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/Cp1252Field.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "platform/SoundCues.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using Controls::make;

namespace {
const QString kPath = QStringLiteral("PATH");

// Settings key of a program's path: keyOf(2) is "Progr2".
QString keyOf(int k)
{
    return QStringLiteral("Progr%1").arg(k);
}
// Settings key of a program's name: nameKeyOf(2) is "Progr2Name".
QString nameKeyOf(int k)
{
    return QStringLiteral("Progr%1Name").arg(k);
}
} // namespace

TLiensProgrLance::TLiensProgrLance(QWidget *window, MainShell &shell,
                                   std::function<void(ColorPanel *)> paintInFaceColour)
    : QDialog(window), m_shell(shell), m_paintInFaceColour(std::move(paintInFaceColour))
{
    setObjectName(QStringLiteral("LiensProgrLance"));
    setWindowTitle(QStringLiteral("Programmes à mémoriser pour ensuite lancer..."));
    setFixedSize(690, 294);

    auto *panel = make<ColorPanel>(this, QStringLiteral("Panel1"), 8, 8, 674, 250);
    auto *title = make<QLabel>(panel, QStringLiteral("lblTitre"), 8, 6, 658, 22);
    title->setText(QStringLiteral("Chemin des programmes à mémoriser"));
    title->setAlignment(Qt::AlignCenter);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);

    // These are plain char literals with accented letters, so they go through fromUtf8 below; a
    // Latin-1 conversion would garble them.
    const char *pathCaptions[2] = {"Chemin complet du premier programme à mémoriser :",
                                   "Chemin complet du second programme à mémoriser :"};
    const char *nameCaptions[2] = {"Nommer ce premier programme à mémoriser :",
                                   "Nommer ce second programme à mémoriser :"};
    const char *searchHints[2] = {"Chercher le chemin de votre premier programme à mémoriser...",
                                  "Chercher le chemin de votre second programme à mémoriser..."};
    for (int i = 0; i < 2; ++i) {
        const int k = i + 1;
        // The rows start at 36 and 36 + 106 = 142. The second name field then ends at 142 + 64 +
        // 21 = 227, inside the panel's height of 250; a third row would not fit.
        const int top = 36 + i * 106;
        make<QLabel>(panel, QStringLiteral("lblChemin%1").arg(k), 10, top, 560, 16)
            ->setText(QString::fromUtf8(pathCaptions[i]));
        // The path is a label, not an edit field, so the user can change it only with the search
        // and erase buttons.
        m_path[i] = make<QLabel>(panel, QStringLiteral("EditLienProgr%1").arg(k), 10, top + 18, 540, 21);
        m_path[i]->setFrameShape(QFrame::StyledPanel);
        m_path[i]->setAutoFillBackground(true);
        auto *search = make<QPushButton>(panel, QStringLiteral("BtnChemin%1").arg(k), 556, top + 17, 80, 23);
        search->setText(QStringLiteral("Chercher..."));
        Controls::hint(search, QString::fromUtf8(searchHints[i]));
        auto *erasePath = make<QToolButton>(panel, QStringLiteral("GommeProgr%1").arg(k), 640, top + 17, 23, 23);
        erasePath->setText(QStringLiteral("X"));
        make<QLabel>(panel, QStringLiteral("lblNom%1").arg(k), 10, top + 46, 560, 16)
            ->setText(QString::fromUtf8(nameCaptions[i]));
        m_name[i] = make<QLineEdit>(panel, QStringLiteral("EditNameLien%1").arg(k), 10, top + 64, 540, 21);
        m_name[i]->setFrame(false);
        Cp1252Field::install(m_name[i]);
        auto *eraseName = make<QToolButton>(panel, QStringLiteral("GommeProgrName%1").arg(k), 556, top + 63, 23, 23);
        eraseName->setText(QStringLiteral("X"));
        // k is captured by value because the loop variable is gone by the time a button is
        // clicked.
        connect(search, &QPushButton::clicked, this, guarded([this, k] { BtnCheminClick(k); }));
        connect(erasePath, &QToolButton::clicked, this, guarded([this, k] { GommeProgrClick(k); }));
        connect(eraseName, &QToolButton::clicked, this, guarded([this, k] { GommeProgrNameClick(k); }));
    }
    auto *help = make<QToolButton>(this, QStringLiteral("BtnAideInterfaceLancProgr"), 660, 266, 22, 22);
    help->setText(QStringLiteral("?"));
    Controls::hint(help, QStringLiteral("Aide de cette interface de mémorisation de programmes à lancer..."));
    connect(help, &QToolButton::clicked, this, guarded([this] { BtnAideInterfaceLancProgrClick(); }));
}

void TLiensProgrLance::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    HandlerGuard::run([this] { FormShow(); });
}

// Runs at each showing and takes the values from the settings file again, so text in the widgets
// is replaced wherever a key exists.
void TLiensProgrLance::FormShow()
{
    m_paintInFaceColour(findChild<ColorPanel *>(QStringLiteral("Panel1")));
    for (QLabel *l : m_path) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor(128, 128, 0));
        l->setPalette(p);
    }
    IniFile ini(SettingsFile::path());
    for (int k = 1; k <= 2; ++k) {
        // A missing key leaves the widget's text alone instead of blanking it; the name below
        // follows the same rule.
        if (ini.ValueExists(kPath, keyOf(k)))
            m_path[k - 1]->setText(ini.ReadString(kPath, keyOf(k), QString()));
        if (ini.ValueExists(kPath, nameKeyOf(k)))
            m_name[k - 1]->setText(ini.ReadString(kPath, nameKeyOf(k), QString()));
    }
}

// Asks for the program of row k and puts the answer in the path label. The settings file is not
// touched here; FormClose writes the label's text when the dialog ends.
void TLiensProgrLance::BtnCheminClick(int k)
{
    Prompter::FileChoice c;
    const QString programFiles = qEnvironmentVariable("ProgramFiles");
    // ProgramFiles is a Windows variable; where it is unset or empty the search starts in the home
    // folder.
    c.folder = programFiles.isEmpty() ? QDir::homePath() : programFiles;
    c.fileName = m_path[k - 1]->text();
    c.filters = QStringLiteral("Fichier d'exécution  (*.EXE *.exe);;Fichier Excel [*.XLS] (*.xls);;Fichier tableur "
                               "StarOffice  (*.SDC) (*.sdc);;Fichier page Web  (*.HTM ; *.HTML) (*.htm *.html *.HTM "
                               "*.HTML);;Tous les fichiers (*)");
    // No default suffix: a program here has no extension, and one added would name a file that
    // does not exist.
    const std::optional<QString> chosen = Prompter::instance()->openFile(c);
    // No value means the dialog was cancelled, and the previous path stays.
    if (!chosen)
        return;
    m_path[k - 1]->setText(*chosen);
    if (!chosen->isEmpty())
        Prompter::instance()->information(QStringLiteral("Quillane"),
                                          k == 1 ? QStringLiteral("Le chemin de ce premier programme à lancer est "
                                                                  "enregistré.")
                                                 : QStringLiteral("Le chemin de ce second programme à lancer est "
                                                                  "enregistré."));
}

// Forgets program k after a confirmation, clearing its path and name fields together.
void TLiensProgrLance::GommeProgrClick(int k)
{
    // With no path there is nothing to confirm, so the question is skipped and the name field
    // keeps its text.
    if (m_path[k - 1]->text().isEmpty())
        return;
    if (!Prompter::instance()->question(QStringLiteral("Effacer ?"),
                                        QStringLiteral("Désirez-vous vraiment effacer ce chemin de lancement ?"),
                                        Prompter::Button::Yes))
        return;
    m_path[k - 1]->clear();
    m_name[k - 1]->clear();
    SoundCues::JoueSon003();
    // The key has to be deleted here because FormClose skips empty paths: clearing the label alone
    // would leave the old path in the file, to return at the next showing.
    IniFile(SettingsFile::path()).DeleteKey(kPath, keyOf(k));
}

void TLiensProgrLance::GommeProgrNameClick(int k)
{
    m_name[k - 1]->clear();
    // The shell's label is cleared at once, since FormClose updates it only for a non-empty name.
    m_shell.launcherNameLabel(k)->clear();
}

// Saves both rows. Empty fields are passed over, so this method never blanks or removes a stored
// key; it only adds or overwrites.
void TLiensProgrLance::FormClose()
{
    IniFile ini(SettingsFile::path());
    for (int k = 1; k <= 2; ++k) {
        const QString path = m_path[k - 1]->text();
        if (!path.isEmpty())
            ini.WriteString(kPath, keyOf(k), path);
        const QString name = m_name[k - 1]->text();
        if (!name.isEmpty()) {
            ini.WriteString(kPath, nameKeyOf(k), name);
            // Pushes the name to the main window straight away, in step with the value just
            // written.
            m_shell.launcherNameLabel(k)->setText(name);
        }
    }
}

// QDialog sends accept, reject and the window's close button through done(), which makes this the
// one place that catches each way of ending the dialog.
void TLiensProgrLance::done(int result)
{
    if (!m_closed) {
        // Raised before FormClose runs, so a nested call of done() cannot start a second save.
        m_closed = true;
        HandlerGuard::run([this] { FormClose(); });
    }
    // The base call comes last: the values are saved before the dialog hides and emits its
    // finished signal.
    QDialog::done(result);
}

// Only displays a fixed explanation; paths, names and settings stay as they are.
void TLiensProgrLance::BtnAideInterfaceLancProgrClick()
{
    Prompter::instance()->information(
        QStringLiteral("Quillane"),
        QStringLiteral(
            "   PRINCIPE DE FONCTIONNEMENT\r\n\r\n-  Cliquez sur \"Chercher\" afin de chercher et mémoriser le "
            "programme souhaité. Ce programme pourra ensuite être lancé directement en interface "
            "principale.\r\n\r\n-  Il est conseillé de nommer ce programme sur la ligne prévue à cet effet. "
            "Ce sera très pratique pour vous repérer.\r\n\r\n-  Ensuite en interface principale, un clic sur "
            "un bouton invisible situé au bas et à droite (en marge), vous permettra de lancer directement "
            "le programme choisi."));
}
