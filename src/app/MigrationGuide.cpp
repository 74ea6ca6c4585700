/*
 * Leads the user through converting seven print offsets from pixels, as version 4 stored them, to
 * millimetres. GetMigr4To5 announces the migration and opens the settings tab; a double-click on
 * the panel there fills the memo with the steps, or closes the migration at once when the old
 * values are all defaults. The user types the millimetres into the fields, then btnValid4To5Click
 * saves the memo as a report and has Valid4To5 check the fields. The values, the texts and the
 * rounding come from PrintOffsetMigration, whose step list sets the order used throughout. Once
 * migr4To5Done is 1, the guide no longer starts.
 */
#include "app/MigrationGuide.h"

#include "areas/face/FaceArea.h"
#include "areas/printing/PrintingArea.h"
#include "areas/supervision/InternetServices.h"
#include "core/program/AppFolders.h"
#include "core/program/PrintOffsetMigration.h"
#include "core/program/PublisherSite.h"
#include "core/program/SettingsFile.h"
#include "frame/MainShell.h"
#include "frame/SettingsPanel.h"
#include "frame/WindowFrame.h"
#include "platform/Cp1252.h"
#include "platform/FileOps.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/PrintJob.h"
#include "platform/PrinterDevice.h"
#include "platform/Printers.h"
#include "platform/Prompter.h"
#include "platform/QuillaneError.h"
#include "platform/Shell.h"
#include "platform/SoundCues.h"

#include <QGroupBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>


namespace {
constexpr int CSIDL_DESKTOP = 0;
const QString kCaption = QStringLiteral("Migration Quillane...");

// The parent owns the control, so the pointers kept in the members are valid only as long as the
// group box.
template <typename T> T *place(QWidget *parent, const char *name, int left, int top, int width, int height)
{
    auto *c = new T(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setGeometry(left, top, width, height);
    return c;
}
} // namespace

MigrationGuide::MigrationGuide(const Door &door) : QObject(&door.window), m_door(door)
{
    // of() searches the window's direct children for this name, so both the name and the parent
    // given above have to stay.
    setObjectName(QStringLiteral("MigrationGuide"));
    QWidget *gbPA = door.printing.a4Group();
    auto *panel = place<QFrame>(gbPA, "pnlBUTTON", 8, 14, 94, 100);
    panel->setFrameShape(QFrame::NoFrame);
    // A QFrame has no click signal, so its double-click is caught by eventFilter.
    panel->installEventFilter(this);
    m_button = panel;

    m_memo = place<QPlainTextEdit>(gbPA, "mm4To5", 207, 8, 280, 106);
    // The user may add notes. Printing and the report read the memo through lines(), so they
    // include what was typed.
    m_memo->setReadOnly(false);
    m_memo->setFrameShape(QFrame::NoFrame);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette pink = m_memo->palette();
    pink.setColor(QPalette::Base, QColor(0xFF, 0xE1, 0xFF));
    m_memo->setPalette(pink);
    const QString memoHint = QStringLiteral("Double-clic ici afin d'imprimer ces précieuses indications de migration, "
                                            "et d'ainsi mémoriser et paramétrer cette nouvelle version");
    m_memo->setToolTip(memoHint);
    m_memo->setStatusTip(memoHint);
    // Mouse events of a text edit go to its viewport, so a filter on the memo itself would not see
    // the double-click.
    m_memo->viewport()->installEventFilter(this);
    m_memo->hide();

    m_valid = place<QPushButton>(gbPA, "btnValid4To5", 415, 88, 50, 22);
    m_valid->setText(QStringLiteral("Valider"));
    const QString validHint = QStringLiteral(
        "Une fois cette migration version 4 vers version 5, validation en cliquanr sur \"Valider\"");
    m_valid->setToolTip(validHint);
    m_valid->setStatusTip(validHint);
    m_valid->hide();
    connect(m_valid, &QPushButton::clicked, this, guarded([this] { btnValid4To5Click(); }));
}

// Gives null when the window has no guide among its direct children.
MigrationGuide *MigrationGuide::of(const QObject &window)
{
    return window.findChild<MigrationGuide *>(QStringLiteral("MigrationGuide"), Qt::FindDirectChildrenOnly);
}

bool MigrationGuide::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_button) {
            HandlerGuard::run([this] { pnlBUTTONDblClick(); });
            return true;
        }
        // Returning true keeps the double-click from the memo, which would otherwise select the
        // word under the pointer.
        if (watched == m_memo->viewport()) {
            HandlerGuard::run([this] { mm4To5DblClick(); });
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Only informs and leads to the tab: nothing is converted until the user double-clicks the panel.
void MigrationGuide::GetMigr4To5()
{
    if (m_door.migr4To5Done == 1)
        return;
    SoundCues::JoueSon000();
    Prompter::Message m;
    m.caption = QStringLiteral("Service de migration version 4 vers versions suivantes de Quillane...");
    m.icon = Prompter::Icon::Information;
    m.text = QStringLiteral(
        "Votre attention s'il vous plaît.\r\n\r\nÀ partir de la version 5, Quillane est désormais entièrement "
        "configurable en millimètres ; ce, quelque soit la résolution DPI de votre imprimante.\r\n\r\nCela facilitera "
        "les cas de réglages liés à la particularité de certains modèles d'imprimantes, interfacées par des pilotes "
        "plus ou moins spéciaux.\r\n\r\nPuisque votre version de Quillane possède encore des paramètres à certains "
        "endroits en pixels, vous devez obligatoirement passer par une petite étape de migration.\r\n\r\nL'auteur "
        "vous remercie de votre confiance, et vous souhaite bonne migration.\r\n\r\nUne page va s'ouvrir afin de "
        "vous expliquer clairement les instructions de migration...");
    Prompter::instance()->message(m);
    InternetServices::openServerPage(QStringLiteral("migr_ql_4to5.php"), m.caption);
    GetOngletMigr4To5();
}

void MigrationGuide::GetOngletMigr4To5()
{
    m_door.panel.toggle(m_door.shell.tab(MainShell::Tab::Printing2));
}

// Uses the resolution of the printer that is current at the call. The steps and the later check
// each convert anew, so their results agree only when both see the same resolution.
int MigrationGuide::PixelsToMillimetres(int pixels) const
{
    PrinterDevice *printer = Printers::current();
    if (!printer)
        throw QuillaneError(QStringLiteral("Aucune imprimante n'est choisie."));
    return PrintOffsetMigration::PixelsToMillimetres(static_cast<std::uint16_t>(pixels), printer->dpiX());
}

// One text per step, in the order of steps(), so step k is at index k - 1. A missing key yields
// its default word for word, which lets pnlBUTTONDblClick recognise untouched settings by
// comparing texts.
QStringList MigrationGuide::readV4Values() const
{
    IniFile ini(SettingsFile::path());
    QStringList values;
    for (const auto &s : PrintOffsetMigration::steps())
        values << ini.ReadString(QStringLiteral("PRINT"), QString::fromLatin1(s.v4Key), QString::fromLatin1(s.v4Default));
    return values;
}

QString MigrationGuide::fieldText(const char *field) const
{
    return m_door.frame.ctl<QLineEdit>(QString::fromLatin1(field))->text();
}

int MigrationGuide::fieldValue(const char *field) const
{
    return PrintOffsetMigration::wholeNumber(fieldText(field));
}

// In the raw text Qt separates paragraphs with U+2029 and not with a line feed, hence the split on
// that character.
QStringList MigrationGuide::lines() const
{
    // The raw text keeps the no-break spaces that the plain text turns into blanks.
    return m_memo->document()->toRawText().split(QChar(0x2029));
}

// Rebuilds the memo from m_written, which does not hold what the user typed, so this is meant for
// the time before the memo is handed over.
void MigrationGuide::append(const QStringList &lines)
{
    // Set as a whole: appending to an empty memo would swallow the guide's leading empty line.
    m_written += PrintOffsetMigration::indented(lines);
    m_memo->setPlainText(m_written.join(QLatin1Char('\n')));
}

// Ends in one of three ways: an error when a field no longer has its default, immediate closing
// when the old values are all defaults, or the list of steps with the Valider button.
void MigrationGuide::pnlBUTTONDblClick()
{
    if (m_door.migr4To5Done == 1)
        return;
    const QString version = m_door.window.windowTitle().remove(QStringLiteral(" Quillane version"), Qt::CaseSensitive);
    m_memo->show();
    m_memo->raise();
    m_memo->clear();
    m_written.clear();
    m_button->hide();
    // The laser and low A4 groups move apart to make room for the memo. DirectValid4To5 sets them
    // to 107 and 398 when the migration closes.
    m_door.printing.laserGroup()->move(17, m_door.printing.laserGroup()->y());
    m_door.printing.lowA4Group()->move(487, m_door.printing.lowA4Group()->y());

    const QStringList v4 = readV4Values();
    const auto &steps = PrintOffsetMigration::steps();
    // The test runs in the order the fields lie on the tabs: laser, low A4, then the verticals.
    for (int k : {5, 4, 6, 7, 1, 2, 3}) {
        // Steps are numbered from 1 and the list from 0: the first one tested, k = 5, is steps[4].
        const auto &s = steps[k - 1];
        if (fieldValue(s.field) != s.fieldDefault) {
            append(PrintOffsetMigration::startErrorLines());
            Prompter::Message m;
            m.caption = kCaption;
            m.icon = Prompter::Icon::Error;
            m.text = PrintOffsetMigration::startErrorText();
            Prompter::instance()->message(m);
            return;
        }
    }
    // The comparison is between texts, not numbers: "00" stored where the default is "0" counts as
    // changed and leads to the steps.
    bool allDefault = true;
    for (int k = 0; k < 7; ++k)
        allDefault = allDefault && v4[k] == QString::fromLatin1(steps[k].v4Default);
    if (allDefault) {
        append(PrintOffsetMigration::autoValidatedLines(version));
        Prompter::Message m;
        m.caption = QStringLiteral("Version ") + version + QStringLiteral(" de Quillane opérationnelle...");
        m.icon = Prompter::Icon::Information;
        m.text = QStringLiteral("Félicitations, la migration est terminée !\r\n\r\nAvant de cliquer sur le bouton "
                                "\"OK\",\r\nmerci de lire le résumé ci-dessous en zone rose.");
        Prompter::instance()->message(m);
        DirectValid4To5();
        if (m_door.frame.faceShown())
            m_door.face.amountEdit()->setFocus();
        return;
    }
    // The button lies inside the memo's rectangle, which spans 207 to 487 across and 8 to 114
    // down. The memo was raised earlier, so the button has to be raised after it to stay visible.
    m_valid->show();
    m_valid->raise();
    for (int k = 1; k <= 7; ++k) {
        const auto &s = steps[k - 1];
        const int mm = PixelsToMillimetres(PrintOffsetMigration::wholeNumber(v4[k - 1]));
        append(PrintOffsetMigration::stepLines(k, v4[k - 1], fieldText(s.field), mm));
    }
    append(PrintOffsetMigration::closingLines(QStringLiteral("Les développeurs de Quillane - ") +
                                              PublisherSite::address()));
    // Brings the first step into view, with the cursor moved first because ensureCursorVisible
    // scrolls to wherever it stands.
    QTextCursor c = m_memo->textCursor();
    c.movePosition(QTextCursor::Start);
    m_memo->setTextCursor(c);
    m_memo->ensureCursorVisible();
    m_memo->verticalScrollBar()->setValue(0);
    m_memo->setFocus();
}

// With no printer chosen the question shows a blank name, and the error comes from
// PrintMigrationLines after a Yes. No is the default button, so pressing Enter prints nothing.
void MigrationGuide::mm4To5DblClick()
{
    SoundCues::JoueSon001();
    PrinterDevice *printer = Printers::current();
    Prompter::Message m;
    m.caption = QStringLiteral("Indications de réglage...");
    m.icon = Prompter::Icon::Question;
    m.buttons = {Prompter::Button::Yes, Prompter::Button::No};
    m.defaultButton = Prompter::Button::No;
    m.text = QStringLiteral("Désirez-vous imprimer ces indications de réglage sur l'imprimante\r\n") +
             (printer ? printer->name() : QString()) + QStringLiteral(" ?") + QStringLiteral("\r\n\r\n") +
             QStringLiteral("Si oui, n'oubliez pas de placer une feuille A4 dans votre imprimante.");
    if (Prompter::instance()->message(m) != Prompter::Button::Yes)
        return;
    PrintMigrationLines(lines());
}

void MigrationGuide::PrintMigrationLines(const QStringList &lines)
{
    PrinterDevice *printer = Printers::current();
    if (!printer)
        throw QuillaneError(QStringLiteral("Aucune imprimante n'est choisie."));
    PrintJob::run(*printer, QStringLiteral("ReglageMigration"), PrintJob::Told::Thrown, [&] {
        QPainter *p = printer->canvas();
        // At 600 dpi the size is 11 * 600 / 72, cut to 91 pixels. The lower bound of 1 is there
        // because setPixelSize does not accept 0.
        QFont font(QStringLiteral("Liberation Sans"));
        // 11 points on the printer's own resolution.
        font.setPixelSize(std::max(1, 11 * printer->dpiY() / 72));
        p->setFont(font);
        const QFontMetrics metrics(font, p->device());
        const int height = metrics.height();
        int y = 0;
        for (const QString &line : lines) {
            // drawText places the baseline, so the ascent is added to the top of the line.
            p->drawText(0, y + metrics.ascent(), line);
            y += height;
            // Tested after moving down: with lines of 100 on a height of 1000, the tenth brings y
            // to 1000 and the eleventh starts the next page at 0.
            if (y >= printer->printableHeight()) {
                printer->newPage();
                y = 0;
            }
        }
    });
}

void MigrationGuide::btnValid4To5Click()
{
    SoundCues::JoueSon001();
    Prompter::Message m;
    m.caption = QStringLiteral("Migration version 4 vers versions suivantes de Quillane...");
    m.icon = Prompter::Icon::Question;
    m.buttons = {Prompter::Button::Yes, Prompter::Button::No};
    m.defaultButton = Prompter::Button::Yes;
    m.text = QStringLiteral("Avez-vous terminé ces sept étapes de migration ?\r\n\r\nSi oui, souhaitez-vous valider et "
                            "clôturer cette migration.\r\n\r\nNota :\r\nCette migration sera automatiquement clôturée "
                            "si tout est correct.");
    if (Prompter::instance()->message(m) != Prompter::Button::Yes)
        return;
    // The report is saved before the check, so it exists even when a step is found wrong. An
    // exception while saving leaves the migration open.
    RapportMigr();
    Valid4To5();
}

void MigrationGuide::RapportMigr()
{
    const QString desktop = SpecialFolder(CSIDL_DESKTOP);
    if (desktop.isEmpty())
        throw QuillaneError(QStringLiteral("Le dossier du bureau est introuvable : le rapport de migration n'a pas "
                                           "été enregistré"));
    // Joining puts line ends between the lines only; the last line gets its own when the text is
    // encoded.
    const QString text = lines().join(QStringLiteral("\r\n"));
    QString error;
    if (!FileOps::writeAtomically(desktop + QStringLiteral("/Rapport_Migr.txt"), Cp1252::encode(text + QStringLiteral("\r\n")), &error))
        throw QuillaneError(error);
}

// Converts the stored pixels again and compares them with the fields. The first step that differs
// is named and ends the check, so errors are met one at a time, and the migration is closed only
// when all seven agree.
void MigrationGuide::Valid4To5()
{
    const QStringList v4 = readV4Values();
    const auto &steps = PrintOffsetMigration::steps();
    for (int k = 1; k <= 7; ++k) {
        const int mm = PixelsToMillimetres(PrintOffsetMigration::wholeNumber(v4[k - 1]));
        if (mm != fieldValue(steps[k - 1].field)) {
            Prompter::Message m;
            m.caption = kCaption;
            m.icon = Prompter::Icon::Error;
            m.text = PrintOffsetMigration::stepErrorText(k);
            Prompter::instance()->message(m);
            return;
        }
    }
    DirectValid4To5();
}

// Closes the migration without checking the fields, so callers must have settled that: either the
// old values were all defaults or Valid4To5 found each step right. The settings entry records it
// for later starts, the flag for this run.
void MigrationGuide::DirectValid4To5()
{
    IniFile(SettingsFile::path()).WriteBool(QStringLiteral("PRINT"), QStringLiteral("Migr4To5"), true);
    m_memo->hide();
    m_button->hide();
    m_door.printing.laserGroup()->move(107, m_door.printing.laserGroup()->y());
    m_door.printing.lowA4Group()->move(398, m_door.printing.lowA4Group()->y());
    m_door.migr4To5Done = 1;
    m_valid->hide();
}
