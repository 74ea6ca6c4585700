/*
 * Shows the installed printers as a list with a single tick and makes the clicked one both current
 * and remembered. A row of the list is used directly as the printer's index, so the list must keep
 * the order in which Printers gives the names. Opening refills the list and brings back the
 * remembered choice; a click goes through ImprimantesClick; closing writes the current index to
 * the main window's label. Everything that belongs to the main window is reached through the door,
 * whose functions must therefore all be set.
 */
#include "areas/printing/TPrinteuses.h"

#include "platform/ClickLabel.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/Printers.h"
#include "platform/Prompter.h"
#include "platform/SoundCues.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using Controls::make;

// The door is copied into the dialog, but it holds a reference to the owner and a pointer to a
// label, and both must outlive the dialog.
TPrinteuses::TPrinteuses(const Door &door) : QDialog(&door.owner), m_door(door)
{
    setObjectName(QStringLiteral("Printeuses"));
    setWindowTitle(QStringLiteral("Choisir une imprimante..."));
    setFixedSize(420, 300);
    auto *panel = make<ColorPanel>(this, QStringLiteral("Panel1"), 0, 0, 420, 300);
    m_door.paintInFaceColour(panel);
    make<QLabel>(panel, QStringLiteral("Label1"), 12, 10, 330, 18)
        ->setText(QStringLiteral("Cocher l'imprimante de votre choix à mémoriser..."));
    auto *help = make<QPushButton>(panel, QStringLiteral("BtnAideInterfaceChoixPrinteuse"), 384, 6, 24, 22);
    help->setText(QStringLiteral("?"));
    connect(help, &QPushButton::clicked, this, guarded([this] { BtnAideInterfaceChoixPrinteuseClick(); }));
    m_list = make<QListWidget>(panel, QStringLiteral("CheckListBoxPrinteuses"), 12, 34, 396, 190);
    // The item is turned back into its row number, since the printers are known by index and two
    // could look alike by text.
    connect(m_list, &QListWidget::itemClicked, this,
            guarded([this](QListWidgetItem *item) { ImprimantesClick(m_list->row(item)); }));
    const QString linkHint =
        QStringLiteral("Obtenir toutes les informations de votre imprimante sélectionnée et de son pilote.");
    auto *select = make<ClickLabel>(panel, QStringLiteral("lblInfoPrintSelect"), 12, 232, 260, 18);
    select->setText(QStringLiteral("Information pilote imprimante sélectionnée"));
    select->onClick = guarded([this] { lblInfoPrintSelectClick(); });
    auto *about = make<ClickLabel>(panel, QStringLiteral("lblInfoPrintAPropos"), 12, 254, 260, 18);
    about->setText(QStringLiteral("A propos..."));
    about->onClick = guarded([this] { lblInfoPrintAProposClick(); });
    for (QLabel *l : {static_cast<QLabel *>(select), static_cast<QLabel *>(about)}) {
        Controls::hint(l, linkHint);
        l->setCursor(Qt::PointingHandCursor);
        l->setStyleSheet(QStringLiteral("color: grey"));
    }
    auto *ok = make<QPushButton>(panel, QStringLiteral("BtnOK"), 328, 260, 80, 26);
    ok->setText(QStringLiteral("OK"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void TPrinteuses::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    guarded([this] { FormShow(); })();
}

// Accepting, rejecting and closing a visible dialog all pass through here, so the index is written
// back whichever way the user leaves.
void TPrinteuses::done(int result)
{
    guarded([this] { FormClose(); })();
    QDialog::done(result);
}

void TPrinteuses::FormShow()
{
    m_list->clear();
    for (const QString &name : Printers::names()) {
        auto *item = new QListWidgetItem(name, m_list);
        // Without the user-checkable flag a click on the box does not toggle it by itself. The
        // tick changes through tick and CheckedRAZ alone, which keeps at most one printer ticked.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    m_list->setCurrentRow(Printers::currentIndex());
    CheckedRAZ();
    int remembered = m_door.rememberedIndex();
    // A printer removed since it was remembered: the current printer stands in.
    if (remembered < 0 || remembered >= m_list->count())
        remembered = Printers::currentIndex();
    // With three printers and a remembered index of 5, the current printer's index has replaced it
    // by now. An index outside the list ticks nothing.
    tick(remembered);
    m_list->setCurrentRow(remembered);
    // The current printer is changed just when it differs. Nothing is remembered anew at this
    // point, because selecting a row from code does not raise itemClicked.
    if (remembered >= 0 && remembered != Printers::currentIndex())
        Printers::setCurrentIndex(remembered);
    m_list->setCurrentRow(Printers::currentIndex());
    m_list->setFocus();
}

void TPrinteuses::tick(int row)
{
    if (QListWidgetItem *item = m_list->item(row))
        item->setCheckState(Qt::Checked);
}

void TPrinteuses::CheckedRAZ()
{
    for (int i = 0; i < m_list->count(); ++i)
        m_list->item(i)->setCheckState(Qt::Unchecked);
}

void TPrinteuses::ImprimantesClick(int row)
{
    if (row < 0 || row >= m_list->count())
        return;
    Printers::setCurrentIndex(row);
    // The index is read back after being set, so the name, the tick and the remembered value
    // describe the printer that is really current.
    const int index = Printers::currentIndex();
    const QString name = Printers::nameAt(index);
    m_door.rememberPrinter(index, name);
    CheckedRAZ();
    tick(index);
    SoundCues::JoueRing06();
    Prompter::instance()->information(
        QString(), QStringLiteral("Votre imprimante ") + name + QStringLiteral(" est mémorisée.  \r\n(Position ") +
                       QString::number(index + 1) +
                       QStringLiteral(" de cette liste)\r\n\r\nA chaque session de Quillane, cette imprimante sera "
                                      "AUTOMATIQUEMENT sélectionnée.\r\n\r\nEn quittant Quillane, votre imprimante par "
                                      "défaut, sera exactement la même qu'auparavant."));
    m_door.showPrinterOnBigDigits();
}

void TPrinteuses::lblInfoPrintSelectClick()
{
    SoundCues::JoueSon000();
    if (PrinterDevice *d = Printers::current())
        Printers::showProperties(d->name(), this);
}

void TPrinteuses::lblInfoPrintAProposClick()
{
    if (PrinterDevice *d = Printers::current())
        Printers::showProperties(d->name(), &m_door.owner);
}

void TPrinteuses::BtnAideInterfaceChoixPrinteuseClick()
{
    SoundCues::JoueRing06();
    Prompter::instance()->information(
        QString(),
        QStringList{
            QStringLiteral("PRINCIPE DE FONCTIONNEMENT"), QString(),
            QStringLiteral("-  Cette interface gère le choix de vos imprimantes disponibles."), QString(),
            QStringLiteral("-  L'imprimante cochée sera utilisée pour l'édition de vos chèques."),
            QStringLiteral("   Si cette imprimante n'est pas celle par défaut, une fois quitté ce programme ; vous "
                           "retrouverez votre imprimante par défaut."),
            QString(),
            QStringLiteral("-  En cliquant sur le bouton \"Information imprimante sélectionnée\", vous obtiendrez "
                           "toutes les informations inhérentes à cette "),
            QStringLiteral("    imprimante sélectionnée, par exemple : papier disponible ; port ; etc.")}
            .join(QStringLiteral("\r\n")));
}

void TPrinteuses::FormClose()
{
    // The label carries the index as plain decimal text, counted from zero.
    m_door.printerIndexLabel->setText(QString::number(Printers::currentIndex()));
}
