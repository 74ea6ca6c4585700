/*
 * Runs the supervision console: a query typed or picked from the list is cleaned, matched to a
 * Query value and carried out by one handler, which writes its answer into the report pane.
 * Handlers write through add(), which shares two pieces of state: m_format, the colour and size of
 * the text to come, and m_reportHasLines, which tells an empty report from one holding a blank
 * line. A change in the pane refreshes the save button, which writes the report to the desktop as
 * RTF. Two queries go further and act on files or on the program itself: the renaming of
 * "Adaptable" journals and the portability procedure.
 */
#include "areas/supervision/TSupervision.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QSysInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include <cmath>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include "areas/face/FaceArea.h"
#include "areas/formats/FormatsArea.h"
#include "areas/printing/PrintingArea.h"
#include "areas/supervision/InternetServices.h"
#include "areas/supervision/IpLookup.h"
#include "core/cheque/ChequeDraft.h"
#include "core/printing/JournalEntry.h"
#include "core/printing/JournalFile.h"
#include "core/printing/PrintPosition.h"
#include "core/program/AppFolders.h"
#include "core/program/PublisherSite.h"
#include "core/program/SettingsFile.h"
#include "core/supervision/QueryDispatch.h"
#include "core/supervision/SupervisionReports.h"
#include "frame/MainShell.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/Cp1252.h"
#include "platform/FileOps.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/Printers.h"
#include "platform/Prompter.h"
#include "platform/RtfWriter.h"
#include "platform/Shell.h"
#include "platform/SoundCues.h"

using Controls::make;
using QueryDispatch::Query;
namespace R = SupervisionReports;

namespace {
const QColor kNavy(0, 0, 128);
constexpr const char *kEngineCaption = "Supervision de Quillane - Moteur de requêtes";

QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Worked out afresh at each call from the printing area's current draft and switches, so the
// journal name built from it follows what is chosen in the main window at that moment.
JournalSelection currentSelection(const PrintingArea &printing)
{
    return JournalEntry::selectionOf(printing.currentDraft(), printing.journalSwitches());
}

QStringList comboItems(const QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}
} // namespace

// The base class takes its parent from context before the member initialiser moves it; bases are
// initialised first, so the order is sound. buildLayout comes before connectHandlers because the
// connections need the widgets to exist.
TSupervision::TSupervision(SupervisionContext context) : QDialog(&context.window), m_context(std::move(context))
{
    buildLayout();
    m_format.setForeground(kNavy);
    connectHandlers();
    FormCreate();
}

void TSupervision::connectHandlers()
{
    // activated fires on a choice made by the user, even when the same entry is picked again, so a
    // query can be rerun from the list. The textChanged signals below differ: they also fire when
    // the code itself calls setText, which several handlers rely on.
    connect(m_list, &QComboBox::activated, this, guarded([this](int index) { cbbListRequeteChange(index); }));
    connect(m_help, &QPushButton::clicked, this, guarded([this] { BtnAideRequeteClick(); }));
    connect(m_query, &QLineEdit::textChanged, this, guarded([this] { edtRequeteChange(); }));
    connect(m_run, &QPushButton::clicked, this, guarded([this] { btnRequeteClick(); }));
    connect(m_code, &QLineEdit::textChanged, this, guarded([this] { edtAdaptableChange(); }));
    connect(m_adaptButton, &QPushButton::clicked, this, guarded([this] { btnAdaptableClick(); }));
    connect(m_report, &QTextEdit::textChanged, this, guarded([this] { redRequeteChange(); }));
    connect(m_save, &QPushButton::clicked, this, guarded([this] { btnSaveClick(); }));
    connect(m_bannerTimer, &QTimer::timeout, this, guarded([this] { tmrTransTimer(); }));
}

void TSupervision::FormCreate()
{
    // While the main window is still starting, the fixed size, the paragraph indent and the banner
    // text are all left unset.
    if (!m_context.startupDone())
        return;
    setFixedSize(854, 465);
    m_report->document()->setIndentWidth(10);
    QTextBlockFormat indent;
    indent.setTextIndent(10);
    // The indent is set on the document's first block; insertBlock in add() then hands the format
    // of the current block on to the next one.
    QTextCursor(m_report->document()).setBlockFormat(indent);
    BannerText = QStringLiteral("0100000101001101010001000011001101010101000101101001001101100001010");
}

void TSupervision::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // guarded() returns a callable, and the trailing parentheses run it at once. The base class
    // handles the event first, then the query field takes the focus, at each showing of the
    // dialog.
    guarded([this] { FormShow(); })();
}

void TSupervision::FormShow()
{
    m_query->setFocus();
}

// Returning true swallows the event, so neither the watched widget nor the dialog sees it. Enter
// is swallowed on release as well as on press in the two text fields, but only the press starts
// the work, so one keystroke cannot run a query twice.
bool TSupervision::eventFilter(QObject *watched, QEvent *event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if (press && watched == m_run) {
        // Enter on the focused button clicks it, as Space does: the focus lands there after a
        // pick in the list. Not a default button, so Enter elsewhere in the window stays inert.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_run->click();
            return true;
        }
    }
    if ((press || event->type() == QEvent::KeyRelease) && (watched == m_query || watched == m_code)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Enter runs the query (or the conversion) even while its button is hidden.
            if (press)
                guarded([this, watched] {
                    if (watched == m_query)
                        btnRequeteClick();
                    else
                        btnAdaptableClick();
                })();
            return true;
        }
        if (press && watched == m_code) {
            auto *k = static_cast<QKeyEvent *>(event);
            const QString typed = k->text().toUpper();
            // Arrows give an empty text and Backspace a control character, so both fail this test
            // and reach the field as usual. Only printable characters are replaced by their upper
            // case: typing "h" inserts "H".
            if (!typed.isEmpty() && typed.at(0).isPrint()) {
                // Upper case forced.
                m_code->insert(typed);
                return true;
            }
        }
        // The check of the code waits for the release, when the character is already in the field.
        // The event then goes on to the base class.
        if (!press && watched == m_code)
            guarded([this] { edtAdaptableKeyUp(); })();
    }
    return QDialog::eventFilter(watched, event);
}

// ---- Report pane ----

void TSupervision::add(const QString &line)
{
    // A cursor of its own is used, so the user's selection and caret in the pane are not what
    // decides where text lands: it is always appended at the end.
    QTextCursor cursor(m_report->document());
    cursor.movePosition(QTextCursor::End);
    QString text = line;
    // The pair is replaced before the lone carriage return; the other way round, each "\r\n" would
    // become two line breaks. The text may thus hold several lines, and insertText makes a block
    // of each.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // An empty document already has one block, which the first line fills; only later lines open a
    // new one. The flag is raised before insertText because the change signal runs
    // redRequeteChange, which reads it.
    if (m_reportHasLines)
        cursor.insertBlock();
    m_reportHasLines = true;
    cursor.insertText(text, m_format);
}

void TSupervision::add(const QStringList &lines)
{
    for (const QString &line : lines)
        add(line);
}

void TSupervision::clearReport()
{
    // Lowered before the pane is emptied, so that the redRequeteChange set off by clear() sees an
    // empty report and hides the save button.
    m_reportHasLines = false;
    m_report->clear();
}

QStringList TSupervision::reportLines() const
{
    if (!m_reportHasLines)
        return {};
    QStringList out;
    for (QTextBlock b = m_report->document()->begin(); b.isValid(); b = b.next())
        out << b.text();
    return out;
}

// A text document has at least one block even when empty, so blockCount alone would give 1 for a
// report with nothing in it; the flag makes that 0.
int TSupervision::reportLineCount() const
{
    return m_reportHasLines ? m_report->document()->blockCount() : 0;
}

void TSupervision::redRequeteChange()
{
    m_save->setVisible(m_reportHasLines);
    const QString caption =
        R::formatThousands(reportLineCount()) + QStringLiteral(" lignes à enregistrer directement sur votre bureau");
    m_save->setText(caption);
    const int width = BtnAutosize(caption);
    // Keeps the button centred under the report as its caption grows. With a report at x = 10, 800
    // wide, and a button 300 wide, the left edge is 10 + (800 - 300) / 2 = 260.
    m_save->setGeometry(m_report->x() + (m_report->width() - width) / 2, m_save->y(), width, m_save->height());
}

// Text width plus 40 pixels, which leaves 20 on each side of a centred caption. The measure uses
// the dialog's font, so a different font on the button would need its own metrics.
int TSupervision::BtnAutosize(const QString &caption) const
{
    return fontMetrics().horizontalAdvance(caption) + 40;
}

// ---- Helpers ----

void TSupervision::AddReportHeader()
{
    add(QString());
    // One call that gives two lines, since add() splits at the line break: the date with the
    // version, then the query. No blank is put before the version because GetVersionText keeps the
    // one in the window title.
    add(R::longDateStamp(QDateTime::currentDateTime()) + QStringLiteral("\r\nQuillane version") + GetVersionText() +
        u(" > Supervision > Requête :") + QStringLiteral("\r\n") + GetQueryText());
    add(QString());
}

void TSupervision::header()
{
    AddReportHeader();
    add(QString());
}

// Takes the version from the main window's title by cutting out the fixed words: " Quillane
// version 9" would leave " 9". Anything else in the title stays in the result, so a change to the
// title's wording shows up in the report headers.
QString TSupervision::GetVersionText() const
{
    QString caption = m_context.window.windowTitle();
    return caption.remove(QStringLiteral(" Quillane version"));
}

QString TSupervision::GetQueryText() const
{
    return m_query->text();
}

// The blanks at both ends belong to the result: callers join it directly to the words around it. A
// missing radio button is skipped, and with none checked the label is empty.
QString TSupervision::GetAccountLabel() const
{
    QString label;
    for (int n = 1; n <= 9; ++n)
        if (QAbstractButton *b = m_context.formats.accountRadio(n))
            if (b->isChecked())
                label = n == 1 ? QStringLiteral(" compte principal ") : QStringLiteral(" compte %1 ").arg(n);
    return label;
}

QString TSupervision::GetWindowsUserName() const
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    if (name.isEmpty()) {
        // A session without those variables still runs under an account the system names.
        long size = sysconf(_SC_GETPW_R_SIZE_MAX);
        // sysconf returns -1 when the system sets no limit, hence the fallback of 16384 bytes. The
        // strings of entry point into this buffer, so the name is converted to a QString while the
        // buffer still exists.
        std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
        passwd entry{};
        passwd *found = nullptr;
        // getpwuid_r also returns 0 when the account has no entry, leaving found null, so both are
        // tested. If that happens the name stays empty.
        if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
            name = QString::fromLocal8Bit(found->pw_name);
    }
    return name;
}

// Writes the field only when cleaning changed something, because setText fires textChanged and so
// runs edtRequeteChange again.
void TSupervision::CleanQueryText()
{
    const QString clean = QueryDispatch::cleaned(m_query->text());
    if (clean != m_query->text())
        m_query->setText(clean);
}

// ---- Query field and list ----

void TSupervision::edtRequeteChange()
{
    const QString text = m_query->text();
    // Under three characters the console goes back to its idle look: no run button, no report, no
    // echo. Deleting a query down to two characters therefore also discards the report on show.
    if (text.size() < 3) {
        m_run->hide();
        clearReport();
        m_echo->hide();
    } else {
        m_run->show();
    }
    if (text.contains(QLatin1Char(')'))) {
        const QString cut = QueryDispatch::CutParenthesized(text);
        // setText runs this same handler again, nested, before returning. The comparison above
        // ends that: once cutting leaves the text as it is, nothing more is written.
        if (cut != text)
            m_query->setText(cut);
    }
    // Reads the field again rather than text, which is out of date if the cut has just replaced
    // it.
    m_run->setEnabled(!m_query->text().isEmpty());
}

void TSupervision::cbbListRequeteChange(int index)
{
    clearReport();
    m_echo->hide();
    // Comes before the focus change: through edtRequeteChange it shows the run button, and a
    // hidden widget cannot take the focus. With the focus there, Enter runs the chosen query by
    // way of eventFilter.
    m_query->setText(m_list->itemText(index));
    m_run->setFocus();
}

// Carries out the query in the field. The text is read only after CleanQueryText, so the echo line
// shows exactly what is matched. The report is emptied first, and each case writes its own header,
// since not all of them want one.
void TSupervision::btnRequeteClick()
{
    clearReport();
    CleanQueryText();
    const QString q = m_query->text();
    m_echo->setText(QStringLiteral("Requête --->") + q + QStringLiteral("<---"));
    m_echo->show();

    switch (QueryDispatch::match(q)) {
    case Query::Ini:
        INI();
        break;
    case Query::IniSections:
        INI_Sections();
        break;
    case Query::IniBanques:
        INI_BANQUES();
        break;
    case Query::IniSouchesup:
        INI_SOUCHESUP();
        break;
    case Query::IniSgGlobal:
        INI_SG_Global();
        break;
    case Query::IniSgOld:
        INI_SG_Old();
        break;
    case Query::IniSoGe:
        INI_SoGe();
        break;
    case Query::IniAdaptablesOld:
        INI_Adaptables_Old();
        break;
    case Query::PathUser:
        openFolder(u("Voici le chemin de votre dossier personnel de Quillane :"), JournalFile::folder());
        break;
    case Query::PathInstal:
        openFolder(u("Voici le chemin du dossier de Quillane :"), JournalFile::folder());
        break;
    case Query::PathTempo:
        openFolder(u("Voici le chemin du dossier temporaire de Windows :"), FileOps::userTempFolder());
        break;
    case Query::JournauxTestNames:
        Journaux_TestNames();
        break;
    case Query::JournauxAdaptConv:
        Journaux_AdaptConv();
        break;
    case Query::Pardon:
        SoundCues::JoueSon001();
        AddReportHeader();
        add(QStringLiteral("Mais de rien voyons..."));
        break;
    case Query::Merci:
        SoundCues::JoueSon001();
        AddReportHeader();
        add(u("C'est très gentil à vous."));
        break;
    case Query::Swearing: {
        SoundCues::JoueSon004();
        header();
        QString processor = qEnvironmentVariable("PROCESSOR_IDENTIFIER");
        if (processor.isEmpty())
            processor = QSysInfo::currentCpuArchitecture();
        add(GetWindowsUserName() + u(", je vous prie d'être courtois, je suis une puissante machine architecturée ") +
            processor + u(" et mon langage natif est exclusivement le binaire."));
        break;
    }
    case Query::SaveDirectINI:
        // The backup of the settings file on the desktop, the same command as its menu item.
        m_context.shell.desktopBackupItem()->trigger();
        break;
    case Query::Amour: {
        SoundCues::JoueSon001();
        header();
        QString processor = qEnvironmentVariable("PROCESSOR_IDENTIFIER");
        if (processor.isEmpty())
            processor = QSysInfo::currentCpuArchitecture();
        add(GetWindowsUserName() + u(" je suis désolée, mais étant votre machine ") + processor +
            u(" je suis totalement incapable d'éprouver le moindre sentiment humain."));
        break;
    }
    case Query::CacheIE:
        AddReportHeader();
        // The header is already written and the intro is empty, so openFolder adds only the path
        // below it.
        openFolder(QString(), QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation));
        break;
    case Query::IpPcr:
        AddReportHeader();
        add(QStringLiteral("L'IP locale de votre réseau est : ") + IpLookup::GetLocalIp());
        add(QString());
        // Starts no download: it reads the page left by the last lookup of IpLookup, so the
        // address may date from then, and without any such page the line ends in "échoué".
        add(QStringLiteral("L'IP Internet de votre PC est : ") + IpLookup::GetPublicIp());
        break;
    case Query::Faq:
        openPage(QStringLiteral("faq_ql.html"));
        break;
    case Query::Auteur:
        openPage(QStringLiteral("contact.php"));
        break;
    case Query::InfosPrint:
        GetPixels_Infos();
        break;
    case Query::PartagePrint:
        PartagePrint();
        break;
    case Query::JournauxOld:
        GetList_Journaux_Old();
        break;
    case Query::Journaux:
        GetList_Journaux();
        break;
    case Query::ListBenef:
        GetListBenef();
        break;
    case Query::ListSom:
        GetListSom();
        break;
    case Query::Portability:
        Portability();
        break;
    case Query::Unknown:
        MsgFugRequeteNonReconnue();
        break;
    }
}

// An empty intro drops the report header too, for a caller that has written it itself. The path is
// listed before the folder is opened, so the report holds it even if the opening fails.
void TSupervision::openFolder(const QString &intro, const QString &folder)
{
    if (!intro.isEmpty()) {
        AddReportHeader();
        add(intro);
    }
    add(folder);
    Shell::instance()->openPathOrTell(folder);
}

void TSupervision::openPage(const QString &path)
{
    AddReportHeader();
    // The address is listed only when there is one. The call below is made in both cases, because
    // openServerPage is what tells the user that no server is set.
    if (InternetServices::serverIsSet())
        add(InternetServices::serverPage(path).toString());
    InternetServices::openServerPage(path, u(kEngineCaption));
}

// ---- Saving, help, transient boxes, banner ----

void TSupervision::btnSaveClick()
{
    // The name takes the query from the field as it stands at the click, not as it was when the
    // report was made.
    const QString fileName = QStringLiteral("Supervision_") + GetQueryText() + QLatin1Char('_') +
                             R::fileStamp(QDateTime::currentDateTime()) + QStringLiteral(".rtf");
    // The query is free text and becomes part of a file name, so this test must come before any
    // path is built: a query holding a slash would otherwise point to another folder.
    if (!JournalFile::isSafeDisplayName(fileName)) {
        SoundCues::JoueSon000();
        Prompter::instance()->warning(
            QString(), u("Ce rapport ne peut pas être enregistré sous le nom de cette requête : il ne doit contenir ni "
                         "barre oblique (/ ou \\), ni deux points de suite (..), ni caractère de contrôle."));
        return;
    }
    const QString desktop = SpecialFolder(0);
    if (desktop.isEmpty()) {
        Prompter::instance()->error(QString(),
                                    u("Le dossier du bureau est introuvable : le rapport n'est pas enregistré."));
        return;
    }
    const QString path = desktop + QLatin1Char('/') + fileName;
    if (QFileInfo::exists(path)) {
        SoundCues::JoueSon000();
        // No is the default answer, so an Enter pressed too quickly keeps the existing file.
        if (!Prompter::instance()->question(u("Demande de confirmation..."),
                                            QStringLiteral("Le fichier ") + fileName +
                                                u(" existe déjà sur votre bureau.\r\n\r\nVoulez-vous le remplacer ?"),
                                            Prompter::Button::No))
            return;
    }
    QString error;
    if (!FileOps::writeAtomically(path, RtfWriter::write(*m_report->document()), &error)) {
        SoundCues::JoueSon004();
        Prompter::instance()->error(QString(),
                                    u("Le rapport n'a pas pu être enregistré sur votre bureau.\r\n") + error);
        return;
    }
    MsgFugRequeteEnregistree(fileName);
}

void TSupervision::BtnAideRequeteClick()
{
    SoundCues::JoueRing06();
    Prompter::instance()->information(
        QString(),
        u("PRINCIPE DE FONCTIONNEMENT DU MODULE DE SUPERVISION\r\n\r\n\r\n-  Afin de se renseigner ; rechercher ; "
          "tester tel ou tel point précis :\r\n\r\n1.  saisir ou choisir en liste déroulante votre requête ;\r\n\r\n2. "
          " "
          "cliquer sur le bouton de validation afin de lancer cette requête.\r\n\r\n\r\nNOTA :\r\n\r\nAu fil des "
          "années "
          "de développement, il arrive que l'on doive modifier certaines  nominations ou portions \r\nde code pour des "
          "raisons d'amélioration ; d'ajout ; de lisibilité de maintenance ; etc. \r\n\r\nTelle est l'une des raisons "
          "de ce module et de son moteur spécifique d'analyse.\r\n\r\nLa liste établie des commandes n'est nullement "
          "exhaustive.\r\n\r\nIl en existe d'autres spécifiques que l'auteur peut vous fournir lors de tests afin de "
          "vous aider, ou permettre\r\nd'améliorer ce produit."));
}

void TSupervision::MsgFugRequeteNonReconnue()
{
    TransientNotice::WithOk notice;
    notice.text = u("Requête non reconnue");
    notice.caption = u("Moteur de requêtes");
    notice.width = 220;
    notice.height = 127;
    notice.okTop = 60;
    notice.pauseMs = 2;
    notice.rounds = 251;
    notice.cue = SoundCues::JoueSon000;
    TransientNotice::showWithOk(pace, notice);
}

void TSupervision::MsgFugRequeteEnregistree(const QString &fileName)
{
    TransientNotice::WithOk notice;
    notice.text = u("Requête enregistrée avec succès sur votre bureau.\r\n\r\n(Ce fichier se nomme : ") + fileName +
                  QStringLiteral(")");
    notice.caption = u(kEngineCaption);
    notice.width = 520;
    notice.height = 147;
    notice.okTop = 80;
    notice.pauseMs = 1;
    notice.rounds = 1001;
    notice.cue = SoundCues::JoueSon011;
    TransientNotice::showWithOk(pace, notice);
}

void TSupervision::tmrTransTimer()
{
    m_banner->setText(BannerText);
    // Turns the text one place to the left at each tick, "0100" becoming "1000", so it comes back
    // to its start after as many ticks as it has characters. The test for an empty text is needed
    // because at(0) requires a character.
    if (!BannerText.isEmpty())
        BannerText = BannerText.mid(1) + BannerText.at(0);
}

// ---- Settings file and lists ----

void TSupervision::INI()
{
    const QString path = SettingsFile::path();
    // This branch writes its error without the usual header; the report then holds that single
    // line.
    if (!QFileInfo::exists(path)) {
        QApplication::beep();
        add(u("ERREUR : chemin fichier INI non reconnu."));
        return;
    }
    header();
    add(u("Poids fichier Quilpar.ini : ") + R::formatThousands(R::fileSizeOf(path)) + QStringLiteral(" octets."));
    add(QString());
    QByteArray bytes;
    FileOps::read(path, &bytes);
    QString text = Cp1252::decode(bytes);
    // Drops the one line break that ends the file, which would otherwise show as an extra blank
    // line and be counted on the save button.
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2);
    add(text);
    redRequeteChange();
}

void TSupervision::INI_Sections()
{
    AddReportHeader();
    IniFile ini(SettingsFile::path());
    add(ini.ReadSections());
}

// Lists one section of the settings file under a header, whole when filter is empty, else only the
// lines that hold it. INI_SG_Global and INI_SoGe are thus two views of the same BANQUES section.
void TSupervision::iniSection(const QString &section, const QString &filter)
{
    AddReportHeader();
    const QStringList lines = R::sectionLines(IniFile(SettingsFile::path()), section);
    add(filter.isEmpty() ? lines : R::linesHolding(lines, filter));
}

void TSupervision::INI_BANQUES()
{
    iniSection(QStringLiteral("BANQUES"));
}

void TSupervision::INI_SOUCHESUP()
{
    iniSection(QStringLiteral("SOUCHESUP"));
}

void TSupervision::INI_SG_Global()
{
    iniSection(QStringLiteral("BANQUES"), QStringLiteral("SG"));
}

void TSupervision::INI_SoGe()
{
    iniSection(QStringLiteral("BANQUES"), QStringLiteral("SoGe"));
}

// Both old-key queries read the BANQUES section; the flag alone decides which family of keys
// oldKeyBlocks reports.
void TSupervision::oldKeys(bool adaptables)
{
    header();
    add(R::oldKeyBlocks(adaptables, R::sectionLines(IniFile(SettingsFile::path()), QStringLiteral("BANQUES"))));
}

void TSupervision::INI_Adaptables_Old()
{
    oldKeys(true);
}

void TSupervision::INI_SG_Old()
{
    oldKeys(false);
}

void TSupervision::GetListBenef()
{
    header();
    // Read from the main window's list as it is now, not from a file, so the count and the entries
    // match what the user sees there.
    const QStringList items = comboItems(m_context.face.payeeListCombo());
    add(R::countLine(items.size(), {"(Cette liste ne comporte encore aucun bénéficiaire)",
                                    "(Cette liste comporte un seul bénéficiaire)", " bénéficiaires)"}));
    add(items);
}

void TSupervision::GetListSom()
{
    header();
    const QStringList items = comboItems(m_context.face.amountListCombo());
    add(R::countLine(items.size(), {"(Cette liste ne comporte encore aucune somme)",
                                    "(Cette liste comporte une seule somme)", " sommes)"}));
    add(items);
}

// Gathers what the printing area shows: the offsets are the raw text of their fields, including
// values just typed. The device measures are not filled in here; GetPixels_Infos adds them, while
// PartagePrint goes without.
SupervisionReports::PrinterFacts TSupervision::printerFacts() const
{
    using Offset = PrintingArea::Offset;
    const PrintingArea &printing = m_context.printing;
    R::PrinterFacts f;
    f.name = Printers::nameAt(Printers::currentIndex());
    const PrintPosition *checked = printing.checkedPosition();
    // No position may be checked, in which case the pointer is null and the report gets None.
    f.position = checked ? checked->position : PrintPlacement::Position::None;
    f.positionText = printing.IndicOrientPrint();
    f.stdX = printing.offsetEdit(Offset::StdX)->text();
    f.vertical2 = printing.offsetEdit(Offset::Vertical2)->text();
    f.vertical3 = printing.offsetEdit(Offset::Vertical3)->text();
    f.laserH = printing.offsetEdit(Offset::LaserH)->text();
    f.laserL = printing.offsetEdit(Offset::LaserL)->text();
    f.a4BasL = printing.offsetEdit(Offset::A4BasL)->text();
    f.a4BasH = printing.offsetEdit(Offset::A4BasH)->text();
    return f;
}

void TSupervision::GetPixels_Infos()
{
    R::PrinterFacts facts = printerFacts();
    // Without a current printer the measures keep their initial values and the rest of the report
    // is still written.
    if (PrinterDevice *device = Printers::current()) {
        facts.dpiX = device->dpiX();
        facts.dpiY = device->dpiY();
        facts.physicalWidth = device->physicalWidth();
        facts.physicalHeight = device->physicalHeight();
        facts.printableWidth = device->printableWidth();
        facts.printableHeight = device->printableHeight();
        facts.offsetX = device->physicalOffsetX();
        facts.offsetY = device->physicalOffsetY();
    }
    header();
    m_printers->clear();
    m_printers->addItems(Printers::names());
    QStringList printers;
    // The names are read back from the list widget, so the report follows the order the widget
    // shows.
    for (int i = 0; i < m_printers->count(); ++i)
        printers << m_printers->item(i)->text();
    add(R::printerReport(facts, printers));
}

// Shows a waiting screen, copies the print settings to the clipboard, opens the sharing page, then
// replaces the screen with a report of what worked. The waiting screen borrows m_format, the
// banner and its timer, so all three must be put back before the report is written.
void TSupervision::PartagePrint()
{
    add({QString(), QString(), QString(), QString()});
    m_format.setForeground(Qt::white);
    m_format.setBackground(Qt::black);
    m_format.setFontPointSize(14);
    m_banner->move(275, 165);
    m_banner->show();
    m_bannerTimer->start();
    add(u("   Préparation de la transmission, merci de patienter..."));
    // Has to follow the last add() of the waiting screen: each change of the pane runs
    // redRequeteChange, which shows this button again.
    m_save->hide();

    const QStringList text = R::printSharingLines(GetVersionText(), printerFacts());
    // Line feeds, as the desktop's clipboard carries text.
    const QString sharing = text.join(QLatin1Char('\n'));

    // The text goes to the clipboard and the page opens; the user pastes it there, since
    // keystrokes sent blindly could land in any window.
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(sharing);
    // Reading the text back is how the copy is verified; the outcome picks the success or error
    // line of the report below.
    const bool copied = clipboard->text() == sharing;
    const bool serverSet = InternetServices::serverIsSet();
    QUrl page;
    bool opened = false;
    if (serverSet) {
        page = PublisherSite::page(QStringLiteral("ql-partage-print.php"));
        // The fragment makes the browser go to the element of that name on the page, where the
        // text is to be pasted.
        page.setFragment(QStringLiteral("textarea"));
        opened = Shell::instance()->openUrl(page);
        Clock::sleepProcessing(4000);
    }

    SoundCues::JoueSon001();
    m_banner->move(672, 325);
    m_banner->hide();
    m_bannerTimer->stop();
    clearReport();
    // A fresh format is the way to lose the black background: setting the colour and size alone
    // would leave it behind the new text.
    m_format = QTextCharFormat();
    m_format.setForeground(kNavy);
    m_format.setFontPointSize(10);
    AddReportHeader();
    add({QString(), QString()});
    add(copied ? u("Le texte de vos réglages d'impression a été copié dans le presse-papiers.")
               : u("ERREUR : le texte de vos réglages d'impression n'a pas pu être copié dans le presse-papiers."));
    add(QString());
    if (!serverSet)
        add(u("Aucun serveur n'est indiqué pour la page de partage : son adresse se règle dans Param/Quilpar.ini, "
              "section [WEB], clé Site."));
    else if (opened)
        add(u("La page de partage a été ouverte dans votre navigateur :\r\n") + page.toString());
    else
        add(u("ERREUR : la page de partage n'a pas pu être ouverte :\r\n") + page.toString());
    // The advice to paste makes sense only when the text is in the clipboard and the page is open;
    // either one failing leaves just the lines above.
    if (copied && opened) {
        add(QString());
        add(u("Collez ce texte dans la zone de saisie de cette page (Ctrl + V), puis envoyez-le."));
    }
}

// ---- Journals ----

void TSupervision::GetList_Journaux()
{
    clearReport();
    QStringList names;
    // Hidden files are asked for explicitly, since entryList leaves them out by default. The name
    // test looks for "J_" anywhere and is case-sensitive, so it takes in the J_ADAP journals as
    // well.
    const QDir folder(JournalFile::folder());
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        if (name.contains(QStringLiteral("J_")))
            names << name;
    header();
    add(R::countLine(names.size(),
                     {"(Cette liste ne comporte encore aucun journal des écritures)",
                      "(Cette liste comporte un seul journal des écritures)", " journaux des écritures)"}));
    add(names);
}

void TSupervision::GetList_Journaux_Old()
{
    clearReport();
    QStringList found;
    // Goes through a fixed table of old names and keeps those present on disk; the report shows
    // their descriptions, not their file names.
    for (const R::LegacyJournal &j : R::legacyJournals())
        if (QFileInfo::exists(JournalFile::pathOf(j.file)))
            found << j.description;
    header();
    add(R::countLine(found.size(), {"(Cette liste ne comporte aucun ancien journal des écritures)",
                                    "(Cette liste comporte un seul ancien journal des écritures)",
                                    " anciens journaux des écritures)"}));
    add(found);
}

void TSupervision::Journaux_TestNames()
{
    const JournalSelection selection = currentSelection(m_context.printing);
    const QString current = JournalFile::GetNameJournal(selection, QStringLiteral("txt"));
    const QString old = JournalFile::GetNameOldJournal(selection);
    const QString P = JournalFile::folder();
    AddReportHeader();
    add(QStringLiteral("GetNameOldJournal : ") + old);
    add(QStringLiteral("GetNamedJournal : ") + current);
    add(QString());
    const auto exists = [](const QString &name) {
        // An empty name counts as missing: joined to the folder it would name no journal, and the
        // folder itself might pass the test.
        return !name.isEmpty() && QFileInfo::exists(JournalFile::pathOf(name));
    };
    add((exists(current) ? QStringLiteral("Path GetNameJournal EXIST => ")
                         : QStringLiteral("Path GetNameJournal NO exist => ")) +
        P + current);
    add(QString());
    add((exists(old) ? QStringLiteral("Path GetNameOldJournal EXIST => ")
                     : QStringLiteral("Path GetNameOldJournal NO exist => ")) +
        P + old);
}

// Turns the console into the conversion screen: the query widgets give way to the panel with the
// code field, and the report explains what will be renamed and to what. It changes no file; that
// is left to btnAdaptableClick. The hidden query field keeps its text, which the report header and
// the saved file's name still use.
void TSupervision::Journaux_AdaptConv()
{
    m_adaptable->move(m_adaptable->x(), 150);
    m_adaptable->show();
    for (QWidget *w : {static_cast<QWidget *>(m_query), static_cast<QWidget *>(m_run),
                       static_cast<QWidget *>(m_indication), static_cast<QWidget *>(m_list)})
        w->hide();
    QStringList found;
    for (const R::LegacyJournal &j : R::adaptableJournals())
        if (QFileInfo::exists(JournalFile::pathOf(j.file)))
            found << j.description;
    header();
    if (found.isEmpty())
        add(u("(Cette liste ne comporte aucun journal \"Adaptable\")\r\n"));
    else if (found.size() == 1)
        add(u("Cette liste comporte un seul journal \"Adaptable\" :"));
    else
        add(QStringLiteral("Cette liste comporte ") + QString::number(found.size()) +
            QStringLiteral(" journaux \"Adaptables\" :"));
    add(found);
    const QString F = m_context.formats.chosenFormatLabel()->text();
    add(u("Cette procédure permet de renommer directement un ancien journal des écritures\r\nen conformité avec "
          "celui en cours."));
    add(QString());
    add(QStringLiteral("Le nom du journal choisi en cours est : ") +
        JournalFile::GetNameJournal(currentSelection(m_context.printing), QStringLiteral("txt")));
    add(QStringLiteral("Le nom du format correspondant est : ") + F);
    add(u("Le numéro du compte ") + F + QStringLiteral(" est :") + GetAccountLabel());
    add(QString());
    add(u("En validant après avoir tapé le nom du journal \"Adaptable\" à renommer, ce format ") + F +
        u(" contiendra les données de ce journal \"Adaptable\"."));
    m_code->setFocus();
}

// Checks the code one character at a time as it is typed: H or V first, then a digit from 1 to 9.
// "X" is cleared, and "H0" goes back to "H" with the caret at the end. Correcting the field fires
// textChanged, so edtAdaptableChange hides the conversion button again.
void TSupervision::edtAdaptableKeyUp()
{
    const QString text = m_code->text();
    if (text.isEmpty())
        return;
    if (text.size() == 1 && text != QLatin1String("H") && text != QLatin1String("V")) {
        SoundCues::JoueSon004();
        m_code->clear();
    } else if (text.size() == 2 && !(text.at(1) >= QLatin1Char('1') && text.at(1) <= QLatin1Char('9'))) {
        SoundCues::JoueSon004();
        m_code->setText(text.left(1));
        m_code->end(false);
    }
}

void TSupervision::edtAdaptableChange()
{
    m_adaptButton->setVisible(m_code->text().size() == 2);
}

// Puts lines on top of the report. As add() only appends, the present text is saved, the pane
// emptied and everything written again, so the saving must come before clearReport. Only plain
// text is saved: the old lines take the new colour as well, and m_format keeps it for whatever is
// added later.
void TSupervision::frameAbove(const QColor &colour, const QStringList &lines)
{
    const QStringList kept = reportLines();
    clearReport();
    m_format.setForeground(colour);
    add(lines);
    add(kept);
}

// Gives the chosen "Adaptable" journal the name of the current one, after moving the current one
// aside. With the code "H3" the source is J_ADAPH3.TXT. Consent and the existence of both files
// are settled before the first rename, so each refusal up to there leaves the folder as it was.
void TSupervision::btnAdaptableClick()
{
    const QString c = m_code->text();
    const QString P = JournalFile::folder();
    const QString adaptName = QStringLiteral("J_ADAP") + c + QStringLiteral(".TXT");
    const QString currentName =
        JournalFile::GetNameJournal(currentSelection(m_context.printing), QStringLiteral("txt"));
    const QString A = JournalFile::pathOf(adaptName);
    const QString C = JournalFile::pathOf(currentName);
    const QString F = m_context.formats.chosenFormatLabel()->text();
    const QString L = GetAccountLabel();
    const QString S = R::separator();

    SoundCues::JoueSon001();
    Prompter::Message ask;
    ask.caption = u("Demande de confirmation...");
    ask.icon = Prompter::Icon::Question;
    ask.buttons = {Prompter::Button::Yes, Prompter::Button::No};
    ask.defaultButton = Prompter::Button::No;
    ask.text = u("Souhaitez-vous que le journal \"Adaptable\" suivant :\r\n       J_ADAP") + c +
               QStringLiteral(".TXT\r\n\r\nsoit désormais utilisable sur le format en cours :\r\n      ") + F + L +
               QStringLiteral("?");
    // Anything but an explicit Yes ends here, including closing the box.
    if (Prompter::instance()->message(ask) != Prompter::Button::Yes)
        return;

    if (!QFileInfo::exists(A)) {
        SoundCues::JoueSon004();
        frameAbove(Qt::red,
                   {QString(), QStringLiteral("ERREUR : LE JOURNAL J_ADAP") + c + QStringLiteral(".TXT N'EXISTE PAS !"),
                    P + adaptName, S, QString()});
        return;
    }
    // The current journal must exist too, because the first step below is to rename it.
    if (!QFileInfo::exists(C)) {
        SoundCues::JoueSon004();
        frameAbove(Qt::red,
                   {QString(), QStringLiteral("ERREUR : LE JOURNAL ") + currentName + QStringLiteral(" N'EXISTE PAS !"),
                    P + currentName, S, QString()});
        return;
    }
    SoundCues::JoueSon011();
    // The current journal steps aside first; neither rename ever replaces a file, and a second
    // rename that fails puts the first one back.
    const QString aside = C + QStringLiteral("OLD.TXT");
    QString error;
    if (!FileOps::renameNoReplace(C, aside, &error)) {
        SoundCues::JoueSon004();
        Prompter::instance()->error(QString(), QStringLiteral("Impossible de renommer ce journal : le fichier ") +
                                                   QFileInfo(aside).fileName() +
                                                   u(" existe déjà ou ne peut pas être créé. Aucun journal n'a été "
                                                     "renommé.\r\n") +
                                                   error);
        return;
    }
    if (!FileOps::renameNoReplace(A, C, &error)) {
        // No error text is asked for here, so error still holds the reason why the second rename
        // failed, which is the one the user needs. If this step fails too, the message gives the
        // name under which the current journal now lies.
        const bool restored = FileOps::renameNoReplace(aside, C);
        SoundCues::JoueSon004();
        Prompter::instance()->error(QString(),
                                    QStringLiteral("Impossible de renommer ce journal.\r\n") + error +
                                        (restored ? u("\r\nLe journal en cours a retrouvé son nom.")
                                                  : u("\r\nLe journal en cours se trouve désormais sous le nom ") +
                                                        QFileInfo(aside).fileName() + QLatin1Char('.')));
        return;
    }
    const QString currentFile = QFileInfo(C).fileName();
    frameAbove(Qt::blue, {QString(), QString(24, QLatin1Char(' ')) + u("IL EST CONSEILLÉ D'ENREGISTRER CE RAPPORT"),
                          QString(), u("Félicitations !"), QString(),
                          QStringLiteral("Le journal J_ADAP") + c + u(".TXT à été renommé en ") + currentFile +
                              QStringLiteral(" avec succès."),
                          QStringLiteral("Désormais le format ") + F + L +
                              QStringLiteral("contient les données du journal J_ADAP") + c + QStringLiteral(".TXT."),
                          QStringLiteral("Auparavant le journal ") + currentFile + u(" à été renommé en ") +
                              currentFile + u("OLD.TXT (ajout de OLD.TXT). Il est donc toujours présent."),
                          S, QString()});
    // The conversion is done and its source no longer exists under the old name, so the button and
    // its caption are withdrawn.
    m_adaptButton->hide();
    m_adaptCaption->hide();
}

// ---- Portability ----

void TSupervision::Portability()
{
    header();
    add(u("Pour des raisons de multiplication de ressources non synchronisées ; il n'est pas recommandé de posséder en "
          "même temps une version classique installable et une portable.\r\n"));
    add(u("Le lancement de ces deux programmes en même temps serait source de conflit de ressources partagées "
          "Windows.\r\n"));
    add(u("Il n'existe aucun attachement de ressources entre ces versions ; sauf le nom."));

    SoundCues::JoueSon001();
    const QString userData = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    Prompter::Message ask;
    ask.icon = Prompter::Icon::Information;
    ask.buttons = {Prompter::Button::Ok, Prompter::Button::Cancel};
    ask.text =
        u("CE PROCESSUS AUTOMATIQUE DE PORTABILITÉ COMPORTE QUATRE ÉTAPES\r\n\r\n1. Étape à laquelle Quillane va se "
          "fermer afin de passer le relais à un programme assurant la portabilité ;\r\n\r\n2. Étape de copie du "
          "contenu "
          "de votre dossier personnel de Quillane suivant ce chemin :\r\n    ") +
        userData + QStringLiteral("/Quillane/") +
        u("\r\n\r\n3. Étape de conversion du fichier d'initialisation Quilpar.ini, ici en votre dossier nommé Param "
          "afin d'assurer\r\n    la portabilité de ce programme ;\r\n\r\n4. Étape à laquelle Quillane va se relancer "
          "et sera ensuite totalement portable.");
    if (Prompter::instance()->message(ask) != Prompter::Button::Ok)
        return;

    // The settings are saved before Migraport starts, since it converts the settings file and
    // nothing may write it afterwards.
    if (!m_context.close()) {
        SoundCues::JoueSon004();
        Prompter::instance()->error(QString(), u("Les réglages n'ont pas pu être enregistrés : la portabilité n'est "
                                                 "pas lancée et Quillane reste ouvert."));
        return;
    }
    // The folder is joined without a separator, so DonneFolderAppli must return a path that ends
    // in one.
    const QString migraport = QDir::cleanPath(DonneFolderAppli() + QStringLiteral("Syst/Migraport"));
    const QFileInfo info(migraport);
    QString why;
    if (!info.isFile())
        why = u("Le programme de portabilité est introuvable :\r\n") + migraport;
    else if (!Shell::instance()->startDetached(info.absoluteFilePath(), {}))
        why = u("Le programme de portabilité n'a pas pu être lancé :\r\n") + migraport;
    // Both failures, program not found and program not started, end in this one message. The
    // settings have been saved by then, but the program goes on running.
    if (!why.isEmpty()) {
        SoundCues::JoueSon004();
        Prompter::instance()->error(QString(), why + u("\r\n\r\nQuillane reste ouvert."));
        return;
    }
    QApplication::processEvents();
    // Migraport may be at work on the settings file by now, so the usual save on closing must not
    // take place.
    m_context.endWithoutClosingSave();
}

void SupervisionClick(const SupervisionContext &context)
{
    // The console lives only for this call: exec() blocks until it is closed, and the report, the
    // code typed and the text format go with it. The context is handed over as a copy, which the
    // constructor then moves into the dialog.
    TSupervision console(context);
    console.exec();
}
