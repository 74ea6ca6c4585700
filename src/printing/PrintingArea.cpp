/*
 * Creates the print controls of the main window and keeps the current printer in step with the
 * remembered one. The constructor looks up panels and a settings page by name, so these must exist
 * before it runs. The remembered printer lives in two texts of the main window, its index and its
 * name: selectRememberedPrinter() settles both, and showCurrentPrinter() then works from the index
 * text alone.
 */
#include "printing/PrintingArea.h"

#include "app/MainShell.h"
#include "app/TMainFormQL.h"
#include "platform/Controls.h"
#include "platform/Printers.h"
#include "platform/Prompter.h"

#include <QActionGroup>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

using Controls::make;

PrintingArea::PrintingArea(TMainFormQL &w) : QObject(&w), m_w(w)
{
    m_positions = make<QMenu>(&w, QStringLiteral("ppmChoixOrientPrint"));
    auto *group = new QActionGroup(m_positions);
    // At most one position is checked, and the user can uncheck it again, so code that reads the
    // group must cope with no checked position.
    group->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (const auto &[name, caption] :
         {std::pair{"PrintHorizontal", "Impression horizontale (par défaut)"},
          std::pair{"PrintVertical", "Impression verticale standard"},
          std::pair{"PrintVertical2", "Impression verticale 2"}, std::pair{"PrintVertical3", "Impression verticale 3"},
          std::pair{"PrintCenterLaser", "Impression centrale verticale spéciale laser"},
          std::pair{"PrintCentral", "Impression centrale A4 via scotchage"},
          std::pair{"PrintA4Bas", "Impression basse A4 sur préimprimé "}})
        group->addAction(Controls::item(m_positions, QString::fromLatin1(name), QString::fromUtf8(caption), true));

    QWidget *face = w.ctl<QWidget>(QStringLiteral("RbPanelFaceCheque"));
    make<QPushButton>(face, QStringLiteral("BtnPrintCheque"), 560, 205, 80, 26)->setText(QStringLiteral("Imprimer"));

    QWidget *base = w.ctl<QWidget>(QStringLiteral("RbPanelBase"));
    make<QLabel>(base, QStringLiteral("lblPrinteusePapier"), 520, 3, 60, 20);
    make<QLabel>(base, QStringLiteral("lblPrinteuseVirtuelle"), 590, 3, 60, 20);
    make<QLabel>(base, QStringLiteral("lblNbrChqPrint"), 660, 3, 60, 20);

    auto *gbPA = make<QGroupBox>(w.shell().page("OngletParamImpr2"), QStringLiteral("gbPA"), 4, 2, 720, 120);
    make<QGroupBox>(gbPA, QStringLiteral("gbB_IVSL"), 107, 14, 280, 100);
    make<QGroupBox>(gbPA, QStringLiteral("gbIHBH4"), 398, 14, 280, 100);
}

// An empty index text means nothing is selected, even if a name is remembered.
void PrintingArea::selectRememberedPrinter()
{
    if (m_w.PrinterIndexText.isEmpty() || Printers::count() == 0)
        return;
    int index = -1;
    const QString wanted = m_w.printerNameText;
    if (!wanted.isEmpty()) {
        // With a name remembered the index text is not tried: the same index may mean another
        // printer once the list has changed.
        index = Printers::indexOf(wanted);
    } else {
        bool ok = false;
        const int stored = m_w.PrinterIndexText.toInt(&ok);
        if (ok && stored >= 0 && stored < Printers::count())
            index = stored;
    }
    if (index < 0) {
        index = Printers::defaultIndex();
        // The flag lasts as long as this object, so later fallbacks switch to the default printer
        // silently.
        if (!m_fallbackTold) {
            m_fallbackTold = true;
            const QString gone = wanted.isEmpty() ? m_w.PrinterIndexText : wanted;
            Prompter::instance()->information(
                QString(), QStringLiteral("L'imprimante mémorisée (%1) n'est plus disponible.\r\n\r\n"
                                          "L'imprimante par défaut « %2 » est utilisée.")
                               .arg(gone, Printers::nameAt(index)));
        }
    }
    Printers::setCurrentIndex(index);
    // Both texts are rewritten even after a fallback, so the default printer becomes the
    // remembered one. The index text keeps two characters, enough for 0 to 99.
    m_w.PrinterIndexText = QString::number(index).left(2);
    m_w.printerNameText = Printers::nameAt(index);
}

void PrintingArea::showCurrentPrinter()
{
    if (m_w.PrinterIndexText.isEmpty())
        return;
    bool ok = false;
    const int index = m_w.PrinterIndexText.toInt(&ok);
    // A text that is no number or lies outside the list leaves the printer as it is, yet the label
    // still shows it.
    if (ok && index >= 0 && index < Printers::count() && index != Printers::currentIndex())
        Printers::setCurrentIndex(index);
    m_w.ctl<QLabel>(QStringLiteral("lblPrinteusePapier"))->setText(m_w.PrinterIndexText);
}
