/*
 * Lets the user tie a picture and a bank format to one of ten numbered shortcuts, or remove a
 * shortcut by clicking its picture. The constructor creates the widgets and then fills the cells
 * from the settings. Three choices, in whatever order, set the pending picture, number and format,
 * and together they enable the validation button. Validation puts the picture in the Param folder,
 * writes the two settings keys and then updates the toolbar and the cell. Labels have no click
 * signal, so their clicks arrive through the event filter and are told apart by object name.
 */
#include "areas/formats/TRaccourcisBq.h"

#include "areas/formats/BankShortcuts.h"
#include "core/formats/BankFormatTable.h"
#include "core/program/AppFolders.h"
#include "core/program/SettingsFile.h"
#include "platform/Controls.h"
#include "platform/FileOps.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/PictureFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/QuillaneError.h"
#include "platform/SoundCues.h"

#include <QToolButton>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>

using Controls::make;

// These strings are the object names of the cell labels: build() assigns them, cell() searches by
// them and eventFilter() compares against them. Entry n - 1 belongs to shortcut n, so shortcut 3
// is "ImageTrois".
const char *const TRaccourcisBq::kCells[10] = {"ImageUne", "ImageDeux", "ImageTrois", "ImageQuatre", "ImageCinq",
                                               "ImageSix", "ImageSept", "ImageHuit",  "ImageNeuf",   "ImageDix"};

namespace {
// Wording for the number list and the cell hints, in the same n - 1 order as kCells. The row order
// matters, because the row chosen becomes the shortcut number.
const char *const kNumbers[10] = {"une", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix"};

// A null image gives an empty pixmap, which blanks the label, and is never passed to the scaling.
QPixmap shown(const QImage &picture, int size)
{
    return picture.isNull() ? QPixmap() : QPixmap::fromImage(PictureFile::fitted(picture, size));
}
} // namespace

// build() has to come first: FormCreate() finds the group box and the cells by object name and
// uses the pointers unchecked.
TRaccourcisBq::TRaccourcisBq(QWidget &owner, const BankShortcuts::Bar &bar) : QDialog(&owner), m_bar(bar)
{
    setObjectName(QStringLiteral("RaccourcisBq"));
    setWindowTitle(QStringLiteral("Dix raccourcis aux formats bancaires"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(672, 301);
    build();
    HandlerGuard::run([this] { FormCreate(); });
}

void TRaccourcisBq::build()
{
    auto *search = make<QLabel>(this, QStringLiteral("Label3"), 20, 20, 520, 18);
    search->setText(QStringLiteral("Chercher une image BMB en 22x22 pixels, par exemple sur votre bureau..."));
    QFont underlined = search->font();
    underlined.setUnderline(true);
    search->setFont(underlined);
    search->setCursor(Qt::PointingHandCursor);
    Controls::hint(search,
                   QStringLiteral("Première étape : choisir une image BMP représentative du format bancaire choisi"));
    search->installEventFilter(this);

    m_number = make<QComboBox>(this, QStringLiteral("cbbNumero"), 20, 60, 250, 22);
    m_number->setPlaceholderText(QStringLiteral("choix raccourci"));
    for (const char *n : kNumbers)
        m_number->addItem(QStringLiteral("raccourci position ") + QString::fromLatin1(n));
    // No row is current at the start, so the placeholder shows and the user has to make a choice.
    m_number->setCurrentIndex(-1);
    Controls::hint(m_number, QStringLiteral("Deuxième étape : choisir l'ordre de raccourci de 1 à 7"));
    m_format = make<QComboBox>(this, QStringLiteral("cbbFormatBq"), 290, 60, 300, 22);
    m_format->setPlaceholderText(QStringLiteral("choix format bancaire"));
    // Items follow the table's row order, since the position chosen here is what gets saved as the
    // format's index.
    for (const BankFormat &f : BankFormatTable::rows())
        m_format->addItem(f.ShortcutItem);
    m_format->setCurrentIndex(-1);
    Controls::hint(m_format,
                   QStringLiteral("Troisième étape, choisir le format bancaire correspondant à ce raccourci"));
    for (QComboBox *c : {m_number, m_format})
        c->installEventFilter(this);
    // activated fires only on a user's choice, even of the row already current, so setting the
    // index in code never counts as a choice. Row 2 of the list, counted from zero, gives shortcut
    // 3.
    connect(m_number, &QComboBox::activated, this, guarded([this](int index) {
                ChosenShortcut = index + 1;
                ShortcutChosen = true;
                TesterSaisies();
            }));
    // Held counting from one, and brought back to the table's index when saved: row 4 is held as 5
    // and written as "4".
    connect(m_format, &QComboBox::activated, this, guarded([this](int index) {
                ChosenFormat = index + 1;
                FormatChosen = true;
                TesterSaisies();
            }));

    m_preview = make<QLabel>(this, QStringLiteral("ImageAffiche"), 610, 58, 25, 25);
    m_valider = make<QPushButton>(this, QStringLiteral("btnAfficheBMP"), 20, 110, 120, 26);
    m_valider->setText(QStringLiteral("Valider"));
    // Stays disabled until TesterSaisies() finds all three choices made.
    m_valider->setEnabled(false);
    m_valider->setAutoDefault(false);
    Controls::hint(m_valider, QStringLiteral("Dernière étape, celle de validation de ce raccourci ; l'image choisie "
                                             "sera affichée et mémorisée en barre des outils"));
    connect(m_valider, &QPushButton::clicked, this, guarded([this] { btnAfficheBMPClick(); }));

    auto *row = make<QGroupBox>(this, QStringLiteral("GroupBox1"), 20, 160, 630, 80);
    // Columns are 60 pixels apart: the tenth starts at 20 + 60 * 9 = 560 and ends at 585, inside
    // the 630-pixel group.
    for (int n = 1; n <= 10; ++n) {
        make<QLabel>(row, QStringLiteral("LabelNum%1").arg(n), 20 + 60 * (n - 1), 16, 25, 14)
            ->setText(QString::number(n));
        auto *c = make<QLabel>(row, QString::fromLatin1(kCells[n - 1]), 20 + 60 * (n - 1), 36, 25, 25);
        c->setCursor(Qt::PointingHandCursor);
        Controls::hint(c, QStringLiteral("Si l'image est visible, clic ici afin de supprimer ce raccourci numéro ") +
                              QString::fromLatin1(kNumbers[n - 1]));
        c->installEventFilter(this);
    }
    auto *help = make<QPushButton>(this, QStringLiteral("BtnAideInterfaceRacBq"), 646, 4, 18, 18);
    help->setText(QStringLiteral("?"));
    help->setFlat(true);
    help->setAutoDefault(false);
    Controls::hint(help, QStringLiteral("Aide de cette interface des raccourcis bancaires..."));
    connect(help, &QPushButton::clicked, this, guarded([this] { BtnAideInterfaceRacBqClick(); }));
}

// n runs from 1 to 10. The search is recursive, so it reaches the labels although their parent is
// the group box and not the dialog.
QLabel *TRaccourcisBq::cell(int n) const
{
    return findChild<QLabel *>(QString::fromLatin1(kCells[n - 1]));
}

void TRaccourcisBq::FormCreate()
{
    ShortcutChosen = false;
    FormatChosen = false;
    const IniFile ini(SettingsFile::path());
    // The row of cells is shown only if the settings already hold a shortcuts section.
    findChild<QGroupBox *>(QStringLiteral("GroupBox1"))->setVisible(ini.SectionExists(BankShortcuts::section()));
    for (int n = 1; n <= 10; ++n) {
        // Skipping leaves the stored path empty, which is how removeClick() knows that the cell
        // has nothing to remove.
        if (!ini.ValueExists(BankShortcuts::section(), BankShortcuts::pictureKey(n)))
            continue;
        StoredPicturePaths[n - 1] = ini.ReadString(BankShortcuts::section(), BankShortcuts::pictureKey(n), QString());
        // A picture that cannot be read leaves the cell empty; the shortcut can still be removed.
        cell(n)->setPixmap(
            shown(PictureFile::load(ProgramFolder::file(ProgramFolder::slashes(StoredPicturePaths[n - 1]))), 25));
    }
}

// Only records the paths and shows a preview; the file is copied at validation. Cancelling the
// file dialog keeps the picture chosen before.
void TRaccourcisBq::ChercherBMPClick()
{
    Prompter::FileChoice choice;
    choice.folder = SpecialFolder(0);
    choice.filters = QStringLiteral("Fichier image (*.bmp *.png *.jpg *.jpeg)");
    choice.defaultSuffix = QStringLiteral("BMP");
    const auto path = Prompter::instance()->openFile(choice);
    if (!path)
        return;
    SourcePicturePath = *path;
    TargetPicturePath = DonneFolderAppli() + QStringLiteral("Param/") + QFileInfo(*path).fileName();
    m_preview->setPixmap(shown(PictureFile::load(SourcePicturePath), 25));
    TesterSaisies();
}

// Called after each of the three choices, so the last one made enables the button, whichever it
// is.
void TRaccourcisBq::TesterSaisies()
{
    if (!SourcePicturePath.isEmpty() && ShortcutChosen && FormatChosen)
        m_valider->setEnabled(true);
}

// Every check and the copy come before the first settings write, so a refusal leaves the stored
// shortcut as it was.
void TRaccourcisBq::btnAfficheBMPClick()
{
    const QImage picture = PictureFile::load(SourcePicturePath);
    if (picture.isNull()) {
        SoundCues::JoueSon000();
        Prompter::instance()->warning(QString(), QStringLiteral("Le fichier « %1 » n'est pas une image lisible (BMP, "
                                                                "PNG ou JPEG) : le raccourci n'est pas enregistré.")
                                                     .arg(SourcePicturePath));
        return;
    }
    // The picture is in Param/ before any key names it; a different file of that name stays.
    const QFileInfo source(SourcePicturePath);
    const QFileInfo target(TargetPicturePath);
    // Canonical paths resolve links and relative parts, so a picture picked directly from Param is
    // recognised as its own target and is not copied. A target that does not exist yet has an
    // empty canonical path and goes on to the copy.
    if (source.canonicalFilePath() != target.canonicalFilePath()) {
        // A file of the same name is reused if its bytes are identical. One that cannot be read
        // counts as different.
        if (target.exists()) {
            QByteArray a, b;
            if (!FileOps::read(SourcePicturePath, &a) || !FileOps::read(TargetPicturePath, &b) || a != b) {
                SoundCues::JoueSon000();
                Prompter::instance()->warning(
                    QString(), QStringLiteral("Une autre image nommée « %1 » existe déjà dans le dossier Param : elle "
                                              "n'est pas remplacée.\r\n\r\nRenommez votre image puis validez à "
                                              "nouveau.")
                                   .arg(target.fileName()));
                return;
            }
        } else if (!FileOps::copy(SourcePicturePath, TargetPicturePath)) {
            SoundCues::JoueSon000();
            Prompter::instance()->warning(
                QString(), QStringLiteral("L'image ne peut pas être copiée dans le dossier Param : %1\r\n"
                                          "\r\nLe raccourci n'est pas enregistré.")
                               .arg(TargetPicturePath));
            return;
        }
    }
    m_bar.separator->show();
    // The key holds a path relative to the program folder, such as Param\logo.bmp, which
    // FormCreate() converts and resolves when it loads the picture.
    TargetPicturePath = QStringLiteral("Param\\") + target.fileName();
    {
        IniFile ini(SettingsFile::path());
        ini.WriteString(BankShortcuts::section(), BankShortcuts::pictureKey(ChosenShortcut), TargetPicturePath);
        ini.WriteString(BankShortcuts::section(), BankShortcuts::formatKey(ChosenShortcut),
                        QString::number(ChosenFormat - 1));
    }
    // The toolbar button takes the picture at 22 pixels, the dialog's cell at 25.
    BankShortcuts::showButton(m_bar, ChosenShortcut, picture, 22);
    cell(ChosenShortcut)->setPixmap(shown(picture, 25));
}

// Does nothing for a cell without a stored path, and asks for confirmation otherwise.
void TRaccourcisBq::removeClick(int n)
{
    if (StoredPicturePaths[n - 1].isEmpty())
        return;
    if (n == 1)
        SoundCues::JoueSon000();
    else
        SoundCues::JoueSon001();
    if (!Prompter::instance()->question(QStringLiteral("Quillane et ses 10 raccourcis..."),
                                        QStringLiteral("Souhaitez-vous supprimer ce raccourci numéro %1 ?").arg(n),
                                        Prompter::Button::No))
        return;
    IniFile ini(SettingsFile::path());
    // FormCreate() goes by this key, so without it the cell is empty at the next opening. The
    // image file itself stays in Param.
    ini.DeleteKey(BankShortcuts::section(), BankShortcuts::pictureKey(n));
    cell(n)->clear();
    m_bar.buttons[std::size_t(n - 1)]->hide();
    // With the path cleared, another click on the cell is ignored.
    StoredPicturePaths[n - 1].clear();
}

void TRaccourcisBq::BtnAideInterfaceRacBqClick()
{
    // No-break spaces indent the continuation lines of the numbered steps.
    const QString indent = QString(4, QChar(0xA0));
    Prompter::Message m;
    m.caption = QStringLiteral("Quillane");
    m.icon = Prompter::Icon::Information;
    m.text = QStringLiteral("PRINCIPE DE FONCTIONNEMENT\r\n\r\nPour ajouter un raccourci, effectuer ces quatre "
                            "opérations :\r\n\r\n1. cliquer sur la ligne vous invitant à chercher une image BMP\r\n") +
             indent +
             QStringLiteral("en 22x22 ;\r\n\r\n2. choisir l'ordre de votre raccourci en ouvrant la boîte de "
                            "ces\r\n") +
             indent + QStringLiteral("choix ;\r\n\r\n3. choisir votre format bancaire en ouvrant la boîte de ces\r\n") +
             indent +
             QStringLiteral("choix ;\r\n\r\n4. enfin, cliquer sur la bouton de validation devenant alors\r\n") +
             indent +
             QStringLiteral("visible.\r\n\r\nPour supprimer un raccourci, cliquer sur l'image "
                            "correspondante.\r\n\r\nCes images, sont enregistrées dans votre dossier Param.");
    Prompter::instance()->message(m);
}

bool TRaccourcisBq::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the key. Arrow keys carry no text and Enter carries a control
    // character, so both still reach the list.
    if (event->type() == QEvent::KeyPress && (watched == m_number || watched == m_format)) {
        // The lists are only chosen from: typed characters do nothing.
        if (!static_cast<QKeyEvent *>(event)->text().isEmpty() && static_cast<QKeyEvent *>(event)->text()[0].isPrint())
            return true;
    } else if (event->type() == QEvent::MouseButtonRelease &&
               static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // Acts on the release of the left button. Releases on the two lists also pass here, but
        // their names match nothing below.
        const QString name = watched->objectName();
        if (name == QLatin1String("Label3"))
            HandlerGuard::run([this] { ChercherBMPClick(); });
        for (int n = 1; n <= 10; ++n)
            if (name == QLatin1String(kCells[n - 1]))
                HandlerGuard::run([this, n] { removeClick(n); });
    }
    // Clicks handled above are still passed on to the base class.
    return QDialog::eventFilter(watched, event);
}
