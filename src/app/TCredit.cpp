/*
 * Shows a fixed thank-you text in a read-only, scrolling text box that fills the dialog. The
 * constructor builds everything and calls FormCreate last, so the sound belongs to construction
 * and does not repeat when the same object is shown again. The window frame is kept by reference
 * and has to outlive the dialog.
 */
#include "app/TCredit.h"

#include "frame/WindowFrame.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/SoundCues.h"

#include <QPlainTextEdit>

TCredit::TCredit(QWidget *parent, const WindowFrame &w) : QDialog(parent), m_w(w)
{
    setObjectName(QStringLiteral("Credit"));
    setWindowTitle(QStringLiteral("Crédits"));
    setFixedSize(300, 244);
    auto *outer = Controls::make<ColorPanel>(this, QStringLiteral("PanelOuter"), 0, 0, 300, 244);
    outer->setColor(0xFFE1FE);
    // An 8-pixel margin on each side gives the size: 300 - 16 = 284 wide and 244 - 16 = 228 high.
    auto *memo = Controls::make<QPlainTextEdit>(outer, QStringLiteral("Memo1"), 8, 8, 284, 228);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setPlainText(thanks());
    HandlerGuard::run([this] { FormCreate(); });
}

void TCredit::FormCreate()
{
    // A dialog built while the window is still starting up stays silent.
    if (m_w.startupDone())
        SoundCues::JoueRing06();
}

QString TCredit::thanks()
{
    return QStringLiteral(
        "       ---  SINCÈRES REMERCIEMENTS  ---\n\n"
        "Quillane est construit sur le travail de projets libres, que nous remercions chaleureusement :\n\n"
        "-  Qt, pour les fenêtres, l'impression et tout le reste de l'interface ;\n\n"
        "-  libjpeg, pour la lecture des images JPEG ;\n\n"
        "-  zlib, pour la compression des images PNG ;\n\n"
        "-  les polices Liberation, pour des caractères aux mesures identiques sur chaque ordinateur.\n\n"
        "Merci également à toutes celles et ceux qui essaient Quillane, signalent ses défauts et proposent des "
        "améliorations.\n\n"
        "Les marques citées appartiennent à leurs propriétaires respectifs.\n\n"
        "Les développeurs de Quillane");
}
