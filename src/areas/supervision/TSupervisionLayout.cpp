/*
 * Builds the console's widgets on a fixed pixel grid and leaves them in their starting state,
 * reachable through the dialog's members. Nothing here reacts to the user yet: three controls get
 * the dialog as their event filter, and the banner's timer is prepared but not started. Controls
 * that have no use at first are created hidden. Creation order matters where controls overlap,
 * because a later sibling is painted above an earlier one.
 */
#include "areas/supervision/TSupervision.h"

#include "core/supervision/QueryDispatch.h"
#include "platform/Controls.h"

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>

using Controls::make;

namespace {
QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}
} // namespace

// The console's controls at their given places; the constructor connects their handlers.
void TSupervision::buildLayout()
{
    setObjectName(QStringLiteral("Supervision"));
    setWindowTitle(QStringLiteral("Supervision"));
    // The positions below are absolute and no layout manager moves them, so the window must not be
    // resized. The rightmost control ends at 864 + 150 = 1014, just inside the width.
    setFixedSize(1022, 465);

    auto *title = make<QLabel>(this, QStringLiteral("RbPanel1"), 8, 6, 838, 30);
    title->setText(QStringLiteral("Module de Supervision"));
    title->setAlignment(Qt::AlignCenter);
    QFont big = title->font();
    big.setBold(true);
    big.setPixelSize(16);
    title->setFont(big);

    m_indication = make<QLabel>(this, QStringLiteral("lblIndication"), 12, 44, 500, 16);
    m_indication->setText(u("Veuillez taper ou choisir votre requête"));

    m_list = make<QComboBox>(this, QStringLiteral("cbbListRequete"), 12, 62, 800, 22);
    m_list->setMaxVisibleItems(17);
    m_list->addItems(QueryDispatch::publishedList());
    // Rows alternate by index: row 0 gets the orange tint, row 1 the blue one, row 2 orange again.
    for (int i = 0; i < m_list->count(); ++i)
        m_list->setItemData(i, i % 2 ? QColor(225, 225, 255) : QColor(255, 230, 204), Qt::BackgroundRole);
    // Filling an empty combo box selects its first entry; -1 clears that, so the console opens
    // with no query chosen.
    m_list->setCurrentIndex(-1);
    Controls::hint(m_list, u("Liste des commandes générales publiées"));

    m_help = make<QPushButton>(this, QStringLiteral("BtnAideRequete"), 820, 62, 24, 22);
    m_help->setText(QStringLiteral("?"));
    // Push buttons in a QDialog are auto-default, so Enter typed in a line edit could click one.
    // This is switched off for each button of the console.
    m_help->setAutoDefault(false);
    Controls::hint(m_help, u("Aide de cette interface de mémorisation de programmes à lancer..."));

    m_query = make<QLineEdit>(this, QStringLiteral("edtRequete"), 12, 92, 600, 22);
    Controls::hint(m_query, u("Champ dans lequel la requête est tapée, ou ajoutée via la liste de choix juste "
                              "ci-dessus"));
    // Key and other events of this field pass through TSupervision::eventFilter before the field
    // sees them; the same goes for m_run and m_code.
    m_query->installEventFilter(this);

    m_run = make<QPushButton>(this, QStringLiteral("btnRequete"), 620, 90, 192, 26);
    m_run->setText(u("Lancer cette requête"));
    m_run->setAutoDefault(false);
    m_run->installEventFilter(this);
    m_run->hide();
    Controls::hint(m_run, u("Lancez cettte requête"));

    m_echo = make<QLabel>(this, QStringLiteral("lblRequete"), 12, 122, 800, 16);
    m_echo->setStyleSheet(QStringLiteral("color: grey"));
    m_echo->hide();

    // Children of this panel are placed relative to it: m_code at (342, 5) stands at (354, 155) in
    // the dialog.
    m_adaptable = make<QWidget>(this, QStringLiteral("pnlAdaptable"), 12, 150, 830, 34);
    m_adaptCaption = make<QLabel>(m_adaptable, QStringLiteral("lblChoixAdapt"), 0, 8, 280, 18);
    m_adaptCaption->setText(u("Veuillez taper le nom du journal \"Adaptable\""));
    make<QLabel>(m_adaptable, QStringLiteral("lblJADAP"), 290, 8, 50, 18)->setText(QStringLiteral("J_ADAP"));
    m_code = make<QLineEdit>(m_adaptable, QStringLiteral("edtAdaptable"), 342, 5, 40, 22);
    m_code->setMaxLength(2);
    m_code->installEventFilter(this);
    make<QLabel>(m_adaptable, QStringLiteral("lblTXT"), 386, 8, 40, 18)->setText(QStringLiteral(".TXT"));
    m_adaptButton = make<QPushButton>(m_adaptable, QStringLiteral("btnAdaptable"), 440, 3, 140, 26);
    m_adaptButton->setText(QStringLiteral("Valider ce choix"));
    m_adaptButton->setAutoDefault(false);
    // Hidden on its own account, so showing the panel does not bring the button up with it.
    m_adaptButton->hide();
    Controls::hint(m_adaptButton,
                   u("En confirmant ce choix, le format actuel remplacera l'ancien journal Adaptable"));
    m_adaptable->hide();

    m_report = make<QTextEdit>(this, QStringLiteral("redRequete"), 12, 190, 830, 216);
    m_report->setReadOnly(true);
    m_report->setAcceptRichText(false);
    m_report->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont reportFont(QStringLiteral("MS Sans Serif"));
    reportFont.setPointSize(10);
    m_report->setFont(reportFont);

    m_save = make<QPushButton>(this, QStringLiteral("btnSave"), 12, 412, 300, 26);
    m_save->setAutoDefault(false);
    m_save->hide();
    Controls::hint(m_save, u("Enregistrer directement d'un clic, sur votre bureau, le contenu de cette requête sous "
                             "forme d'un fichier RichText rtf horodaté"));

    m_status = make<QStatusBar>(this, QStringLiteral("StsBarBot"), 0, 443, 854, 22);
    m_status->setSizeGripEnabled(false);

    // Lies over the lower right of the report, and must therefore be created after m_report to be
    // painted above it.
    m_banner = make<QLabel>(this, QStringLiteral("pnltrans"), 672, 325, 99, 28);
    m_banner->setAutoFillBackground(true);
    m_banner->setStyleSheet(QStringLiteral("background: black; color: white; font-weight: bold; font-size: 16px"));
    m_banner->hide();
    m_bannerTimer = new QTimer(this);
    m_bannerTimer->setObjectName(QStringLiteral("tmrTrans"));
    m_bannerTimer->setInterval(50);

    m_printers = make<QListWidget>(this, QStringLiteral("ListBoxPrinter"), 864, 8, 150, 100);
}
