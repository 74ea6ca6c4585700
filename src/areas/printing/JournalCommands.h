#pragma once

#include <QObject>
#include <QString>

#include <functional>

class FaceArea;
class FormatsArea;
class MainShell;
class PrintingArea;
class QWidget;
struct JournalSelection;

// What the journal's commands and its window work on, handed by the print area.
struct JournalContext {
    QWidget &window; // owns the commands; their windows stand over it
    MainShell &shell;
    FormatsArea &formats;
    FaceArea &face;
    PrintingArea &printing;
    std::function<void(const QString &)> reportWriteFailure; // the settings file cannot be written
    std::function<bool()> faceShown;
};

// The main window's ways into the journal: the journal window, the side button that opens the
// journal file in the desktop's editor, and the CSV export to the desktop.
class JournalCommands : public QObject
{
    Q_OBJECT
public:
    explicit JournalCommands(JournalContext context);

    const JournalContext &context() const { return m_context; }

    void JournalClick();
    void BtnJournalDirectClick();
    // Writes the current journal as CSV on the desktop in the stored variant.
    void ExportCsvClick();

    // The current journal as the main window's controls choose it.
    JournalSelection selection() const;

    static inline const QString NoFormatMessage =
        QStringLiteral("Il faut au moins sélectionner un format bancaire !\r\n\r\n"
                       "Lorsque vous éditerez un chèque, ce choix vous sera offert...");
    static inline const QString CommonMissingMessage =
        QStringLiteral("Ce journal unique n'est pas encore créé, ou est introuvable !");

private:
    void AlerteJournalAbsent(const QString &journalPath);
    void MsgOKExportCsv(const QString &csvName);

    JournalContext m_context;
};
