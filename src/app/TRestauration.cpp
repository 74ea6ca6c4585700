/*
 * Lets the user choose a backup from Param/ and puts it in place of the settings file. The path
 * travels from a list item's data to the single row of the drop zone when a drag of this dialog
 * lands there; droppedName() cuts it to a file name and btnRestaurClick() builds the source path
 * from that. The restore works on a copy, renames it over the settings file last and then restarts
 * the program. The name written into the copy is what FormCreate() shows the next time the dialog
 * opens. Renames and deletions go to the disk first, and the list is then read again from there.
 */
#include "app/TRestauration.h"

#include "app/ProgramRestart.h"
#include "app/RestoredNumbers.h"
#include "areas/formats/FormatsArea.h"
#include "core/cheque/PendingJobs.h"
#include "core/formats/BankFormatTable.h"
#include "core/program/SettingsFile.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/FileOps.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/QuillaneError.h"
#include "platform/Shell.h"
#include "platform/SoundCues.h"

#include <QDateTime>
#include <QDir>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegion>
#include <QTimer>
#include <QToolButton>

using Controls::make;

namespace {
// The data under this format is only the token of the dialog. Which file is meant is read from the
// list when the drop arrives, not from the drag.
const QString kDragFormat = QStringLiteral("application/x-quillane-backup");
// The path as it was when the folder was read. Editing an item changes its text but not this role,
// which is how renameItem() still knows the old name.
constexpr int kPathRole = Qt::UserRole;
constexpr int kFolderRole = Qt::UserRole + 1;

// The list of Param/: its drags carry the dialog that made them, so that the drop zone can tell
// them from any other.
class BackupList : public QListWidget
{
public:
    explicit BackupList(TRestauration *owner) : QListWidget(owner), m_owner(owner) {}

protected:
    // Replaces the item data a list widget would normally put in a drag. The items are ignored
    // because ListBox1DragDrop() asks the list for its current item itself. The caller takes over
    // the returned object.
    QMimeData *mimeData(const QList<QListWidgetItem *> &) const override { return m_owner->dragData(); }

private:
    // Not owned. The same dialog is also the Qt parent of the list, so it outlives this pointer's
    // use.
    TRestauration *m_owner;
};

// The yellow drop zone.
class DropZone : public QListWidget
{
public:
    explicit DropZone(TRestauration *owner) : QListWidget(owner), m_owner(owner)
    {
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DropOnly);
    }

protected:
    // QDragEnterEvent derives from QDragMoveEvent, so both handlers share accept(). Both are
    // overridden because the base class would judge the drag by the item formats of its model, and
    // this drag carries none of them.
    void dragEnterEvent(QDragEnterEvent *e) override { accept(e); }
    void dragMoveEvent(QDragMoveEvent *e) override { accept(e); }
    void dropEvent(QDropEvent *e) override
    {
        // Tested again at the drop itself, since ListBox1DragDrop() receives no data and relies on
        // the drag having come from this dialog's list.
        if (!m_owner->ListBox1DragOver(e->mimeData())) {
            e->ignore();
            return;
        }
        // The base dropEvent() is not called: it would try to decode items from the data. The row
        // is filled by ListBox1DragDrop() alone.
        e->acceptProposedAction();
        HandlerGuard::run([this] { m_owner->ListBox1DragDrop(); });
    }

private:
    void accept(QDragMoveEvent *e)
    {
        if (m_owner->ListBox1DragOver(e->mimeData()))
            e->acceptProposedAction();
        else
            e->ignore();
    }
    TRestauration *m_owner;
};

// The dialog's address in decimal, for instance 4096 for address 0x1000. Two dialogs alive at once
// in the program have different addresses, so neither takes the other's drags.
QString token(const TRestauration *d)
{
    return QString::number(reinterpret_cast<quintptr>(d));
}

// Gives a label the look of a link under the mouse (bold, underlined, blue) or plain black text.
// Font and palette are copied, changed and set back, as a widget hands them out read-only.
void linkStyle(QLabel *l, bool over)
{
    QFont f = l->font();
    f.setBold(over);
    f.setUnderline(over);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, over ? Qt::blue : Qt::black);
    l->setPalette(p);
}
} // namespace

// Builds the widgets at fixed coordinates and runs FormCreate() last, because that fills the list,
// the indicator and the led. frame and formats are kept as references and must outlive the dialog.
TRestauration::TRestauration(QWidget &window, WindowFrame &frame, const FormatsArea &formats,
                             std::function<void()> endWithoutSaving)
    : QDialog(&window), m_frame(frame), m_formats(formats), m_endWithoutSaving(std::move(endWithoutSaving))
{
    setObjectName(QStringLiteral("Restauration"));
    setWindowTitle(QStringLiteral("Restauration non exclusive..."));
    setFixedSize(660, 451);

    auto *title = make<QLabel>(this, QStringLiteral("RbPanel1"), 8, 8, 644, 34);
    title->setText(QStringLiteral("Gestion de la restauration de fichiers de configuration"));
    title->setAlignment(Qt::AlignCenter);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPixelSize(14);
    title->setFont(bold);
    title->setFrameShape(QFrame::StyledPanel);

    m_led = make<ColorPanel>(this, QStringLiteral("shLed"), 16, 55, 10, 10);
    // Clips the square panel to a disc, so that it looks like a round lamp.
    m_led->setMask(QRegion(0, 0, 10, 10, QRegion::Ellipse));
    // ClignoTimerlTimer() compares with this same value, so the first tick turns the led dark. A
    // different start colour here would need the same change there.
    m_led->setColor(0x00FF00);
    m_indicator = make<QLabel>(this, QStringLiteral("lblIndicFichRestaur"), 32, 52, 610, 16);
    m_indicator->setText(QStringLiteral("Le fichier..."));
    QPalette navy = m_indicator->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    m_indicator->setPalette(navy);
    make<QLabel>(this, QStringLiteral("lblInfoManip"), 16, 76, 630, 16)
        ->setText(QStringLiteral("Effectuez un glisser-déposer du fichier de votre choix dans la zone jaune"));

    m_list = new BackupList(this);
    m_list->setObjectName(QStringLiteral("ShellListView1"));
    m_list->setGeometry(16, 98, 628, 220);
    m_list->setDragEnabled(true);
    m_list->setDragDropMode(QAbstractItemView::DragOnly);
    // With one selected row at most, the current item that ListBox1DragDrop() reads is the one
    // being dragged.
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // itemChanged comes for any change of an item's data or flags, not only for an edited name.
    // renameItem() therefore ignores what refreshList() causes while it fills the list.
    connect(m_list, &QListWidget::itemChanged, this, guarded([this](QListWidgetItem *item) { renameItem(item); }));
    connect(m_list, &QWidget::customContextMenuRequested, this, guarded([this](const QPoint &at) {
                // Null when the click falls below the last row: no menu then.
                QListWidgetItem *item = m_list->itemAt(at);
                if (!item)
                    return;
                QMenu menu(this);
                QAction *rename = menu.addAction(QStringLiteral("Renommer"));
                QAction *remove = menu.addAction(QStringLiteral("Supprimer"));
                // Waits until the menu closes and gives null if it was dismissed, in which case
                // neither branch below runs. The position is in viewport coordinates, hence the
                // mapping from the viewport and not from the list.
                QAction *chosen = menu.exec(m_list->viewport()->mapToGlobal(at));
                // Only opens the editor. The rename itself comes later through itemChanged, by the
                // same path as an edit started from the keyboard or by a click on the selected
                // row.
                if (chosen == rename)
                    m_list->editItem(item);
                else if (chosen == remove)
                    deleteItem(item);
            }));

    m_drop = new DropZone(this);
    m_drop->setObjectName(QStringLiteral("ListBox1"));
    m_drop->setGeometry(16, 328, 628, 22);
    QPalette yellow = m_drop->palette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    m_drop->setPalette(yellow);

    m_properties = make<QLabel>(this, QStringLiteral("lblProprietes"), 16, 360, 300, 16);
    m_properties->setText(QStringLiteral("Consulter  les propriétés de ce fichier"));
    m_reading = make<QLabel>(this, QStringLiteral("lblLecture"), 340, 360, 300, 16);
    m_reading->setText(QStringLiteral("Ouverture et lecture de ce fichier"));
    // A QLabel has no clicked signal, so eventFilter() makes links of these two. They stay
    // disabled until a first drop.
    for (QLabel *l : {m_properties, m_reading}) {
        l->setEnabled(false);
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }

    m_restore = make<QPushButton>(this, QStringLiteral("btnRestaur"), 140, 390, 380, 30);
    m_restore->setText(QStringLiteral("Validation de la restauration du fichier choisi"));
    // Puts the icon to the right of the text.
    m_restore->setLayoutDirection(Qt::RightToLeft);
    m_restore->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    m_restore->setEnabled(false);
    // Push buttons in a QDialog are auto-default otherwise, and Enter could then start a restore
    // without a click on this button.
    m_restore->setAutoDefault(false);
    connect(m_restore, &QPushButton::clicked, this, guarded([this] { btnRestaurClick(); }));

    auto *help = make<QToolButton>(this, QStringLiteral("BtnAideInterfaceRestau"), 630, 425, 22, 22);
    help->setText(QStringLiteral("?"));
    Controls::hint(help, QStringLiteral("Aide de cette interface de restauration à choix multiple"));
    connect(help, &QToolButton::clicked, this, guarded([this] { BtnAideInterfaceRestauClick(); }));

    m_blink = new QTimer(this);
    m_blink->setObjectName(QStringLiteral("ClignoTimerl"));
    // One colour change per tick: 250 ms lit and 250 ms dark, so two flashes a second.
    m_blink->setInterval(250);
    connect(m_blink, &QTimer::timeout, this, guarded([this] { ClignoTimerlTimer(); }));
    m_blink->start();

    HandlerGuard::run([this] { FormCreate(); });
}

// Sets the folder before refreshList() reads it, then shows which backup the present settings came
// from.
void TRestauration::FormCreate()
{
    m_root = ProgramFolder::file(QStringLiteral("Param\\"));
    refreshList();
    IniFile ini(SettingsFile::path());
    // The key is written by btnRestaurClick() into the copy that becomes the settings file. After
    // a restore of "A.bak" and the restart, it holds "A.bak" and the led blinks beside that name;
    // without the key the led is hidden.
    if (ini.ValueExists(QStringLiteral("SHOW"), QStringLiteral("BakIni"))) {
        m_indicator->setText(QStringLiteral("Le fichier ") +
                             ini.ReadString(QStringLiteral("SHOW"), QStringLiteral("BakIni"), QString()) +
                             QStringLiteral(" est restauré dans le fichier Quilpar.ini en cours de lecture"));
        m_led->show();
    } else {
        m_led->hide();
        m_indicator->setText(QStringLiteral("Aucun fichier en cours de restauration."));
    }
}

bool TRestauration::ShellListView1AddFolder(const QString &path, bool isFolder)
{
    if (isFolder)
        return true;
    // The restore's own transient copy is no backup of the user's.
    const QFileInfo info(path);
    // suffix() is the part after the last dot: "A.ini.bak" is listed, "A.bak.ini" is not.
    return info.suffix().compare(QLatin1String("bak"), Qt::CaseInsensitive) == 0 &&
           info.fileName().compare(TransientCopyName, Qt::CaseInsensitive) != 0;
}

// Clears the list and fills it from the disk. Clearing deletes the items, so no QListWidgetItem
// pointer taken before this call may be used after it.
void TRestauration::refreshList()
{
    // The setData() and setFlags() calls below raise itemChanged. Without this flag renameItem()
    // would take them for edits by the user.
    m_refreshing = true;
    m_list->clear();
    const QFileInfoList entries = QDir(m_root).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                                             QDir::DirsFirst | QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &info : entries) {
        if (!ShellListView1AddFolder(info.filePath(), info.isDir()))
            continue;
        // Giving m_list as the parent appends the item and makes the list its owner.
        auto *item = new QListWidgetItem(info.isDir() ? style()->standardIcon(QStyle::SP_DirIcon)
                                                      : style()->standardIcon(QStyle::SP_FileIcon),
                                         info.fileName(), m_list);
        item->setData(kPathRole, info.absoluteFilePath());
        item->setData(kFolderRole, info.isDir());
        item->setFlags(item->flags() | Qt::ItemIsEditable | Qt::ItemIsDragEnabled);
    }
    m_refreshing = false;
}

QMimeData *TRestauration::dragData() const
{
    auto *data = new QMimeData;
    data->setData(kDragFormat, token(this).toLatin1());
    return data;
}

// False for null data, for a drag without the format, and for one that bears another dialog's
// token.
bool TRestauration::ListBox1DragOver(const QMimeData *data) const
{
    return data && data->hasFormat(kDragFormat) && data->data(kDragFormat) == token(this).toLatin1();
}

// Makes the dragged file the only row of the drop zone. A folder leaves the zone empty, yet the
// button and the links are enabled in either case: their handlers deal with an empty zone
// themselves.
void TRestauration::ListBox1DragDrop()
{
    // takeItem() removes the row from the widget but hands over its ownership, hence the delete.
    if (m_drop->count() > 0)
        delete m_drop->takeItem(0);
    QListWidgetItem *item = m_list->currentItem();
    if (item && item->isSelected() && !item->data(kFolderRole).toBool())
        m_drop->addItem(ProgramFolder::slashes(item->data(kPathRole).toString()));
    m_restore->setEnabled(true);
    m_properties->setEnabled(true);
    m_reading->setEnabled(true);
}

// The file name at the end of the dropped path, so "D:/Param/A.bak" gives "A.bak". Empty when
// nothing is in the zone.
QString TRestauration::droppedName() const
{
    if (m_drop->count() == 0)
        return {};
    return QFileInfo(m_drop->item(0)->text().trimmed()).fileName().trimmed();
}

// Asks for confirmation, then restores in three steps whose numbers appear in the error messages:
// 1 checks and copies the backup, 2 completes the copy, 3 renames it over the settings file. A
// failure is thrown and ends the handler, so the restart is reached only when all three succeeded.
void TRestauration::btnRestaurClick()
{
    const QString name = droppedName();
    SoundCues::JoueSon001();
    Prompter::Message m;
    m.caption = QStringLiteral("Confirmation");
    m.text =
        QStringLiteral("DEMANDE DE CONFIRMATION\r\n\r\nVous venez de choisir le fichier nommé \"%1\".\r\n\r\nCe "
                       "fichier va directement remplacer le fichier de configuration\r\nde Quillane, nommé "
                       "\"Quilpar.ini\", étant actuellement  utilisé.\r\n\r\nQuillane va se fermer et se relancer "
                       "automatiquement,\r\nafin de prendre en compte ce remplacement de fichier.\r\n\r\nVALIDEZ-VOUS "
                       "CE CHOIX ?")
            .arg(name);
    m.icon = Prompter::Icon::Question;
    m.buttons = {Prompter::Button::Yes, Prompter::Button::No};
    m.defaultButton = Prompter::Button::Yes;
    if (Prompter::instance()->message(m) != Prompter::Button::Yes)
        return;
    Patientez();

    // The chosen backup goes in through a copy, marked with its name and then renamed over the
    // settings file in one step: the program is never without a settings file, a failed step
    // leaves the old one whole, and the backup itself stays as it is.
    const QString param = ProgramFolder::file(QStringLiteral("Param\\"));
    // Built again from the folder and the bare name. This is the file that was dropped, because
    // the list shows only direct entries of Param/.
    const QString source = param + name;
    const QString copy = param + TransientCopyName;
    const QString settings = SettingsFile::path();
    // Only builds the exception; the throw stays at the place of the failure. The reason is
    // inserted last, so a percent sign in a file name inside it is not taken for a place marker.
    const auto failed = [](int step, const QString &why) {
        return QuillaneError(
            QStringLiteral("Échec sur opération %1/3 de restauration du fichier Quilpar.ini.\r\n\r\n%2")
                .arg(step)
                .arg(why));
    };
    // With an empty name the source would be the Param/ folder itself.
    if (name.isEmpty())
        throw failed(1, QStringLiteral("Aucun fichier n'a été déposé dans la zone jaune."));
    if (const QString what = FileOps::notAFileMessage(source); !what.isEmpty())
        throw failed(1, what);
    // The drop zone keeps its row when the file is renamed or deleted in the list afterwards, so
    // the path may no longer exist by now. isFile() is also false for a folder.
    if (!QFileInfo(source).isFile())
        throw failed(1, QStringLiteral("Le fichier %1 est introuvable.").arg(QDir::toNativeSeparators(source)));
    // The copy is this dialog's own: one left by a restore that was stopped is replaced.
    QString error;
    if (!FileOps::copy(source, copy, true, &error))
        throw failed(1, error);
    // The jobs that may still print stay in the records, whatever the backup holds.
    if (!PendingJobs::carryOver(settings, copy))
        throw failed(2, FileWriteError(copy).text());
    // The ini object lives only inside this block and is gone before the rename below. A write
    // that fails here is reported as step 2, with the settings file still untouched.
    try {
        IniFile ini(copy);
        // Works on the copy, so a changed number never reaches the backup. With nothing found no
        // question is asked, and any answer but Yes leaves the copy's numbers as they are.
        const std::vector<RestoredNumbers::Reused> reused = RestoredNumbers::find(ini, knownNames());
        if (!reused.empty() && Prompter::instance()->question(QStringLiteral("Numéros de chèques..."),
                                                              RestoredNumbers::question(name, reused),
                                                              Prompter::Button::Yes, Prompter::Icon::Warning))
            RestoredNumbers::takeProposed(ini, reused);
        // The mark goes only into a copy that already has the section; none is created for it.
        if (ini.SectionExists(QStringLiteral("SHOW")))
            ini.WriteString(QStringLiteral("SHOW"), QStringLiteral("BakIni"), name);
    } catch (const FileWriteError &e) {
        throw failed(2, e.text());
    }
    // Last of the file operations: up to here only the copy was written, and
    // PendingJobs::carryOver() above still needed the old settings file.
    if (!FileOps::renameReplacing(copy, settings, &error))
        throw failed(3, error);
    // The callback goes along because the main window's normal save on closing would write the old
    // values, still in memory, over the file just restored.
    ProgramRestart::restart(m_frame, m_endWithoutSaving);
}

RestoredNumbers::Names TRestauration::knownNames() const
{
    // The journals follow the menu's names at once, also when a rename of this session has not
    // reached the settings file yet.
    RestoredNumbers::Names names;
    // Menu texts mark their shortcut letter with an ampersand: "&Banque" becomes "Banque". Rows
    // that share a BankFormatIndex add their names to the same entry. An item is needed in
    // m_formats for the index of every row.
    for (const BankFormat &f : BankFormatTable::rows())
        names[f.BankFormatIndex] << QString(m_formats.formatItem(f.BankFormatIndex)->text()).remove(QLatin1Char('&'));
    return names;
}

// Shows the waiting notice once the user has agreed, before any file is touched. The notice works
// with the address of noticePace, a member of this dialog.
void TRestauration::Patientez()
{
    TransientNotice::Timed notice;
    notice.text = QStringLiteral("Veuillez patienter durant cette procédure \r\nde remplacement de votre fichier INI.");
    notice.caption = QStringLiteral("Restauration en cours...");
    notice.height = 130;
    notice.rounds = 101;
    notice.pace = &noticePace;
    notice.okTop = 60;
    notice.okLeft = 80;
    TransientNotice::showTimed(notice);
}

void TRestauration::lblProprietesClick()
{
    if (m_drop->count() == 0)
        return;
    // The desktop has no property sheet to show: the facts of the file in a box of our own.
    const QFileInfo info(m_drop->item(0)->text());
    const QLocale fr(QLocale::French, QLocale::France);
    // The four values go in with one arg() call, so a "%1" in a file name is not replaced by a
    // later value. The French locale groups the digits of the size by thousands.
    Prompter::instance()->information(
        QStringLiteral("Propriétés de %1").arg(info.fileName()),
        QStringLiteral("Nom : %1\r\nEmplacement : %2\r\nTaille : %3 octets\r\nModifié le : %4")
            .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()), fr.toString(info.size()),
                 fr.toString(info.lastModified(), QStringLiteral("dd/MM/yyyy HH:mm:ss"))));
}

void TRestauration::lblLectureClick()
{
    if (m_drop->count() == 0)
        return;
    Prompter::Message m;
    m.caption = QStringLiteral("Consultation d'un fichier de sauvegarde...");
    m.text = QStringLiteral("  MISE EN GARDE\r\n\r\n  Toute modification apportée à ce fichier \"%1\", peut\r\n  nuire "
                            "gravement, au bon fonctionnement de Quillane.\r\n\r\n  Vous pouvez consulter ce fichier, "
                            "mais sans le modifier.")
                 .arg(droppedName());
    m.icon = Prompter::Icon::Information;
    // The warning has to be closed before the file is opened. Its answer is not used: the file
    // opens in any case.
    Prompter::instance()->message(m);
    Shell::instance()->openPathOrTell(m_drop->item(0)->text());
}

void TRestauration::BtnAideInterfaceRestauClick()
{
    SoundCues::JoueRing06();
    Prompter::Message m;
    m.icon = Prompter::Icon::Information;
    // The closing warning matters because ShellListView1AddFolder() lists files by this extension:
    // "A.bak" renamed to "A.txt" disappears from the list while staying on the disk.
    m.text = QStringLiteral(
        "  PRINCIPE DE FONCTIONNEMENT\r\n\r\n1. Choisissez le fichier de sauvegarde souhaité, à être "
        "restauré.\r\n\r\n2. Maintenez un clic gauche dessus, à l'aide de  votre souris.\r\n    En même temps : "
        "déplacer ce fichier, jusqu'en zone jaune.\r\n    A ce moment précis ; relâcher le doigt du clic "
        "gauche.\r\n\r\n3. Son chemin entier sera alors inscrit en cette zone jaune.\r\n\r\n4. Vérifiez que cela "
        "correspond effectivement à votre choix.\r\n    Sinon, n'hésitez pas et recommencez cette "
        "manipulation.\r\n\r\n5. Enfin, cliquez sur le bouton de validation situé tout au bas.\r\n\r\n-  Le fichier "
        "choisi ne sera pas supprimé ; il restera toujours présent.\r\n\r\n-  Le nom du fichier sera mémorisé et "
        "visible en haut de cette interface.\r\n   (Un petit clignotant indiquera cette information)\r\n\r\n-  Cette "
        "option de sauvegarde, peut recevoir un nombre illimité de fichiers, toujours disponibles à être restaurés "
        "automatiquement.\r\n\r\n-  Vous pouvez, à l'aide d'un clic droit ; renommer ou bien\r\n    effacer un "
        "fichier, sous cette même interface de restauration.\r\n\r\n-  Lors d'une prochaine sauvegarde ; ce numéro "
        "de fichier sera recréé.\r\n\r\n-  ATTENTION : ne surtout pas changer l'extension \".bak\" !!!");
    Prompter::instance()->message(m);
}

void TRestauration::ClignoTimerlTimer()
{
    // The led's own colour is the only record of the blink state. repaint() draws at once instead
    // of waiting for the next update.
    m_led->setColor(m_led->color() == 0x00FF00 ? 0x000000 : 0x00FF00);
    m_led->repaint();
}

// Called after the item's text has changed, so the old name comes from the stored path. With
// "Param/A.bak" stored and "B.bak" typed, the file moves to "Param/B.bak". Spaces around the typed
// name are dropped, and an unchanged name ends here.
void TRestauration::renameItem(QListWidgetItem *item)
{
    if (m_refreshing)
        return;
    const QString from = item->data(kPathRole).toString();
    const QString oldName = QFileInfo(from).fileName();
    const QString newName = item->text().trimmed();
    if (newName == oldName)
        return;
    const QString to = QFileInfo(from).absolutePath() + QLatin1Char('/') + newName;
    // A separator or a dot name could lead out of the file's folder, and an empty name would point
    // at the folder itself.
    const bool safe = !newName.isEmpty() && !newName.contains(QLatin1Char('/')) &&
                      !newName.contains(QLatin1Char('\\')) && newName != QLatin1String("..") &&
                      newName != QLatin1String(".");
    QString error;
    // A refused name stops at the first operand: the disk is not touched, and it is reported like
    // a rename that failed.
    const bool renamed = safe && FileOps::renameNoReplace(from, to, &error);
    // The list is still committing the edited item: it is listed again, and a refusal told,
    // only once that is over, so that no box's own loop frees the item under the editor.
    QTimer::singleShot(
        0, this, guarded([this, renamed, oldName, newName] {
            // Reading the folder again also brings back the old name after a refusal. The names
            // were captured by value because this call frees the item they came from.
            refreshList();
            if (!renamed)
                Prompter::instance()->error(
                    QString(), QStringLiteral("Le fichier %1 n'a pas pu être renommé en %2.").arg(oldName, newName));
        }));
}

void TRestauration::deleteItem(QListWidgetItem *item)
{
    // Copied before the question opens, as nothing below uses the item again. A folder is left
    // alone without a message.
    const QString path = item->data(kPathRole).toString();
    if (item->data(kFolderRole).toBool())
        return;
    if (!Prompter::instance()->question(
            QStringLiteral("Supprimer ?"),
            QStringLiteral("Désirez-vous vraiment supprimer le fichier \"%1\" ?").arg(QFileInfo(path).fileName()),
            Prompter::Button::No))
        return;
    if (!FileOps::remove(path))
        Prompter::instance()->error(
            QString(), QStringLiteral("Le fichier %1 n'a pas pu être supprimé.").arg(QFileInfo(path).fileName()));
    // Also after a failure, so that the list shows what is really on the disk. The item passed in
    // is freed here.
    refreshList();
}

// Watches the two link labels and passes every event on to the base class, so nothing is withheld
// from them.
bool TRestauration::eventFilter(QObject *watched, QEvent *event)
{
    auto *label = qobject_cast<QLabel *>(watched);
    // A disabled label's events still come through a filter, which is why the click below tests
    // isEnabled() itself. The cast gives null for an object that is no label.
    if (label && (label == m_properties || label == m_reading)) {
        if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
            linkStyle(label, true);
        else if (event->type() == QEvent::Leave)
            linkStyle(label, false);
        else if (event->type() == QEvent::MouseButtonRelease && label->isEnabled())
            HandlerGuard::run([this, label] {
                if (label == m_properties)
                    lblProprietesClick();
                else
                    lblLectureClick();
            });
    }
    return QDialog::eventFilter(watched, event);
}
