#pragma once

#include <QDialog>
#include <QTextCharFormat>

#include <functional>

#include "core/supervision/SupervisionReports.h"
#include "platform/TransientNotice.h"

class FaceArea;
class FormatsArea;
class MainShell;
class PrintingArea;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QTextEdit;
class QTimer;

// What the console reads and acts on, handed by the main window's command.
struct SupervisionContext {
    QWidget &window; // the console stands over it and takes its title
    MainShell &shell;
    FaceArea &face;
    FormatsArea &formats;
    PrintingArea &printing;
    std::function<bool()> startupDone;
    std::function<bool()> close;                 // the window's close, false when it stays open
    std::function<void()> endWithoutClosingSave; // ends the program at once, the save already done
};

// The supervision console: a typed or listed query gets a text report, which one click saves on
// the desktop as rich text; a few queries open folders or pages, one hands over to Migraport.
class TSupervision : public QDialog
{
    Q_OBJECT
public:
    explicit TSupervision(SupervisionContext context);

    void FormCreate();
    void FormShow();
    void btnRequeteClick();
    void edtRequeteChange();
    void cbbListRequeteChange(int index);
    void redRequeteChange();
    void btnSaveClick();
    void BtnAideRequeteClick();
    void tmrTransTimer();

    // Report helpers.
    void AddReportHeader();
    QString GetVersionText() const;
    QString GetQueryText() const;
    QString GetAccountLabel() const;
    QString GetWindowsUserName() const;
    void CleanQueryText();
    int BtnAutosize(const QString &caption) const;

    // Reports on the settings file and the lists.
    void INI();
    void INI_Sections();
    void INI_BANQUES();
    void INI_SOUCHESUP();
    void INI_SG_Global();
    void INI_SoGe();
    void INI_Adaptables_Old();
    void INI_SG_Old();
    void GetListBenef();
    void GetListSom();
    void GetPixels_Infos();
    void PartagePrint();

    // Journal queries.
    void GetList_Journaux();
    void GetList_Journaux_Old();
    void Journaux_TestNames();
    void Journaux_AdaptConv();
    void edtAdaptableKeyUp();
    void edtAdaptableChange();
    void btnAdaptableClick();

    void Portability();

    void MsgFugRequeteNonReconnue();
    void MsgFugRequeteEnregistree(const QString &fileName);

    NoticePace pace;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Makes the controls (TSupervisionLayout.cpp).
    void buildLayout();
    void connectHandlers();
    // One report line; "\r\n" inside it makes several.
    void add(const QString &line);
    void add(const QStringList &lines);
    void clearReport();
    QStringList reportLines() const;
    int reportLineCount() const;
    // The header, then one more empty line.
    void header();
    // The header alone, then the line; the folder or page is then opened.
    void openFolder(const QString &intro, const QString &folder);
    void openPage(const QString &path);
    void iniSection(const QString &section, const QString &filter = {});
    void oldKeys(bool adaptables);
    // The printer's name and the print settings, read from the main window now; no device figures.
    SupervisionReports::PrinterFacts printerFacts() const;
    // The report framed in red: the lines above what it held.
    void frameAbove(const QColor &colour, const QStringList &lines);

    SupervisionContext m_context;
    QLabel *m_indication = nullptr;
    QPushButton *m_help = nullptr;
    QLineEdit *m_query = nullptr;
    QPushButton *m_run = nullptr;
    QLabel *m_echo = nullptr;
    QTextEdit *m_report = nullptr;
    QPushButton *m_save = nullptr;
    QComboBox *m_list = nullptr;
    QStatusBar *m_status = nullptr;
    QWidget *m_adaptable = nullptr;
    QLineEdit *m_code = nullptr;
    QPushButton *m_adaptButton = nullptr;
    QLabel *m_adaptCaption = nullptr;
    QLabel *m_banner = nullptr;
    QTimer *m_bannerTimer = nullptr;
    QListWidget *m_printers = nullptr;
    QTextCharFormat m_format;
    bool m_reportHasLines = false;
    QString BannerText;
};

// The main window's item and toolbar button of the console: a fresh console, shown modally.
void SupervisionClick(const SupervisionContext &context);
