/*
 * Opens the journal in its own window or in the desktop's editor, and exports it as CSV. The
 * constructor hooks the commands to menu items and buttons. The direct button and the export take
 * the choice of the moment through selection(), from which JournalFile derives the file's name or
 * path. The export settles the variant, the missing journal and an existing CSV before it reads,
 * converts and writes; a failure on the way ends it before the confirmation.
 */
#include "areas/printing/JournalCommands.h"

#include "areas/face/FaceArea.h"
#include "areas/formats/FormatsArea.h"
#include "areas/printing/PrintingArea.h"
#include "areas/printing/TJournal_QL.h"
#include "core/cheque/ChequeDraft.h"
#include "core/printing/JournalCsvExport.h"
#include "core/printing/JournalEntry.h"
#include "core/printing/JournalFile.h"
#include "core/program/AppFolders.h"
#include "core/program/SettingsFile.h"
#include "frame/MainShell.h"
#include "platform/Clock.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/Cp1252.h"
#include "platform/FileOps.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"
#include "platform/SoundCues.h"
#include "platform/TransientNotice.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>

JournalCommands::JournalCommands(JournalContext context) : QObject(&context.window), m_context(std::move(context))
{
    // The parameter has been moved from, so the setup reads the member.
    const JournalContext &w = m_context;
    QAction *journal = w.shell.journalItem();
    connect(journal, &QAction::triggered, this, guarded([this] { JournalClick(); }));
    // An action already in the window under this name is reused; otherwise one is created and put
    // before the bank notes item. Either way it is connected below.
    auto *exportCsv = w.window.findChild<QAction *>(QStringLiteral("ExportCsv"));
    if (!exportCsv) {
        QMenu *menu = w.shell.ppmOptions();
        exportCsv = new QAction(QStringLiteral("Exporter Journal des Écritures en CSV"), menu);
        exportCsv->setObjectName(QStringLiteral("ExportCsv"));
        menu->insertAction(w.shell.bankNotesItem(), exportCsv);
    }
    connect(exportCsv, &QAction::triggered, this, guarded([this] { ExportCsvClick(); }));
    connect(w.printing.journalButton(), &QPushButton::clicked, this, guarded([this] { JournalClick(); }));

    // The same lookup for the side button, which is placed on the face's panel when the window has
    // none.
    auto *direct = w.window.findChild<QPushButton *>(QStringLiteral("BtnJournalDirect"));
    if (!direct) {
        direct = Controls::make<QPushButton>(w.face.basePanel(), QStringLiteral("BtnJournalDirect"), 706, 60, 30, 30);
        direct->setText(QStringLiteral("J"));
        Controls::hint(
            direct,
            QStringLiteral("Consulter directement le journal des écritures, sur le format de chèques en cours..."));
    }
    connect(direct, &QPushButton::clicked, this, guarded([this] { BtnJournalDirectClick(); }));
}

// Built from the current draft and switches at each call and not remembered, so a command that
// needs several names from one choice must call it once and keep the result.
JournalSelection JournalCommands::selection() const
{
    return JournalEntry::selectionOf(m_context.printing.currentDraft(), m_context.printing.journalSwitches());
}

void JournalCommands::JournalClick()
{
    if (m_context.formats.noFormat()) {
        SoundCues::JoueSon000();
        Prompter::instance()->information(QString(), NoFormatMessage);
        return;
    }
    // exec() returns when the journal window closes, so the window can live on the stack and use
    // this object meanwhile.
    TJournal_QL window(*this);
    window.exec();
}

void JournalCommands::BtnJournalDirectClick()
{
    if (m_context.formats.noFormat()) {
        SoundCues::JoueSon000();
        Prompter::instance()->information(
            QString(), QStringLiteral("Il faut au moins sélectionner un format bancaire.\r\n\r\n"
                                      "Lorsque vous éditerez un chèque, ce choix vous sera offert..."));
        return;
    }
    JournalSelection s = selection();
    // Unlike the journal's own naming, no fallback to the per-account journal here.
    if (s.journalUnique) {
        if (JournalFile::commonJournalExists()) {
            Shell::instance()->openPathOrTell(JournalFile::pathOf(JournalFile::CommonJournalName));
        } else {
            SoundCues::JoueSon000();
            Prompter::instance()->information(QString(), CommonMissingMessage);
        }
        return;
    }
    const QString name = JournalFile::GetNameJournal(s, QStringLiteral("txt"));
    const QString path = JournalFile::pathOf(name);
    if (QFileInfo::exists(path)) {
        Shell::instance()->openPathOrTell(path);
    } else {
        SoundCues::JoueSon000();
        Prompter::instance()->information(QString(),
                                          QStringLiteral("Le journal ") + name +
                                              QStringLiteral(" n'est pas encore créé, ou est introuvable !"));
    }
}

// Only tells the user and returns nothing; the caller needs its own existence check to stop.
void JournalCommands::AlerteJournalAbsent(const QString &journalPath)
{
    if (QFileInfo::exists(journalPath))
        return;
    SoundCues::JoueSon000();
    Prompter::instance()->information(QStringLiteral("JOURNAL ABSENT..."),
                                      QStringLiteral("Ce journal n'est pas encore créé !"));
}

void JournalCommands::ExportCsvClick()
{
    // 1 is the variant used when the settings file holds no value. The block ends the IniFile
    // before the export starts.
    int stored = 1;
    {
        IniFile ini(SettingsFile::path());
        stored = ini.ReadInteger(QStringLiteral("SHOW"), QStringLiteral("Csv"), 1);
    }
    // A stored number that gives no variant ends the command without a message.
    const std::optional<JournalCsvExport::Variant> variant = JournalCsvExport::variant(stored);
    if (!variant)
        return;
    // One selection serves both the journal's path and the CSV's name, so the two match.
    const JournalSelection s = selection();
    const QString journal = JournalFile::GetPathJournal(s);
    AlerteJournalAbsent(journal);

    const QString desktop = SpecialFolder(0);
    const QString csvName = JournalFile::GetNameJournal(s, QStringLiteral("csv"));
    const QString target = desktop + QLatin1Char('/') + csvName;
    // Asked only when the target exists, with No as the default; the write further down replaces
    // the file without asking again.
    if (QFileInfo::exists(target) &&
        !Prompter::instance()->question(
            QStringLiteral("Fichier déjà présent sur votre Bureau..."),
            QStringLiteral("Un fichier CSV portant le même nom que celui allant être généré,\r\n"
                           "est déjà présent sur votre Bureau :\r\n\r\n") +
                csvName +
                QStringLiteral("\r\n\r\nVous pouvez cliquer sur \"NON\" afin d'annuler cette opération.\r\n\r\n"
                               "DÉSIREZ-VOUS TOUT DE MÊME ÉCRASER CE FICHIER CSV ?"),
            Prompter::Button::No, Prompter::Icon::Warning))
        return;
    // AlerteJournalAbsent has already told the user, so the export ends here without a second
    // message and before any CSV is written.
    if (!QFileInfo::exists(journal))
        return;

    QByteArray bytes;
    QString error;
    if (!FileOps::read(journal, &bytes, &error)) {
        SoundCues::JoueSon004();
        Prompter::instance()->error(QString(), error);
        return;
    }
    // The null button text gives a dialog without Cancel, and the callback returns true
    // throughout. The dialog stands over the active modal window if there is one, otherwise over
    // the main window.
    QProgressDialog progress(QStringLiteral("Exportation du journal en CSV..."), QString(), 0, 1000,
                             QApplication::activeModalWidget() ? QApplication::activeModalWidget() : &m_context.window);
    progress.setObjectName(QStringLiteral("ProgressCsv"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    progress.setAutoClose(true);
    const QString plural = m_context.printing.currentDraft().currencyPlural;
    const JournalCsvExport::Result r =
        JournalCsvExport::build(*variant, bytes, plural, [&progress](qsizetype done, qsizetype total) {
            // Multiplying first keeps the fraction in whole numbers: 50 of 400 gives 50000 / 400 =
            // 125 out of 1000. A total of 0 is raised to 1 to avoid dividing by zero.
            progress.setValue(int(done * 1000 / std::max<qsizetype>(total, 1)));
            Clock::processEvents();
            return true;
        });
    progress.reset();
    // Nothing has been written yet, so a journal whose structure is refused leaves an existing CSV
    // as it was.
    if (!r.structureOk) {
        Prompter::instance()->error(JournalCsvExport::StructureCaption, JournalCsvExport::StructureMessage);
        return;
    }
    // An empty desktop path would make the target "/name.csv", at the root; the test comes first
    // so that the write is then skipped.
    if (desktop.isEmpty() || !FileOps::writeAtomically(target, r.bytes, &error)) {
        SoundCues::JoueSon004();
        Prompter::instance()->error(
            QString(), QStringLiteral("Le fichier CSV %1 n'a pas pu être écrit.\r\n\r\n%2").arg(target, error));
        return;
    }
    MsgOKExportCsv(csvName);
}

// Called only once the CSV has been written; it takes the bare name because the text itself says
// the file is on the desktop.
void JournalCommands::MsgOKExportCsv(const QString &csvName)
{
    SoundCues::JoueRing10();
    TransientNotice::Timed notice;
    notice.text =
        QStringLiteral("CONFIRMATION DE CRÉATION\r\n\r\nLe fichier classeur CSV nommé :\r\n\r\n") + csvName +
        QStringLiteral("\r\n\r\nvient d'être généré avec succès.\r\n\r\nCe fichier est disposé sur votre bureau.");
    notice.caption = QStringLiteral("Quillane - Gestion d'exportation...");
    notice.width = 300;
    notice.height = 200;
    notice.rounds = 701;
    TransientNotice::showTimed(notice);
}
