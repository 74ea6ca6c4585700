/*
 * Lets the user pick one of seven cheque positions and hands the pick to the main window on
 * closing. One index from 0 to 6 ties the parts together: the table rows, the help texts,
 * PrintPosition::all() and the door's arrays have to keep the same order. A ticked radio button
 * leads to radioClick, which refreshes the dialog and announces the change; done() then sets the
 * main window's menu items and pictograms. FormCreate ticks the present position silently, with
 * NotifyChanges off. Escape and the header link close through done() too, so they also apply the
 * pick.
 */
#include "areas/printing/TChoixOrientPrint.h"

#include "areas/supervision/InternetServices.h"
#include "core/printing/PrintPosition.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/Prompter.h"
#include "platform/SoundCues.h"

#include <QPushButton>
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

using Controls::make;

namespace {

// The fixed texts of one position. Caption, name and fragment are UTF-8 and are decoded with
// fromUtf8 where they are used.
struct Row {
    const char *caption;
    // Object name of the coloured strip behind the radio button. It is read as Latin-1, so it has
    // to stay plain ASCII.
    const char *shape;
    // Forces the scroll bar of the help box on or off; it is not automatic. A help text that grows
    // beyond the box needs true here to show a bar.
    bool scrollBar;
    // Names the new choice in the change notice, as a line of its own with its full stop.
    const char *name;
    // Ends the change notice when this position is the former choice. Its last bracket closes the
    // one that radioClick opens, so it has to stay.
    const char *fragment;
};
// In menu order: horizontal, vertical standard, vertical 2, vertical 3, central laser, taped
// central, low A4.
const Row kRows[7] = {
    {"Impression horizontale (par défaut)                 Ctrl + P", "shPrintHorizontal", true,
     "Impression horizontale par défaut.", "d'impression horizontale [par défaut])"},
    {"Impression verticale standard                          Ctrl + P", "shPrintVertical", false,
     "Impression verticale standard.", "d'impression verticale standard)"},
    {"Impression verticale 2                                     Ctrl + P", "shPrintVertical2", true,
     "Impression verticale 2.", "d'impression verticale 2)"},
    {"Impression verticale 3                                     Ctrl + P", "shPrintVertical3", true,
     "Impression verticale 3.", "d'impression verticale 3)"},
    {"Impression centrale verticale spéciale laser    Ctrl + P", "shPrintCenterLaser", true,
     "Impression centrale verticale spéciale laser.", "d'impression centrale verticale spéciale laser)"},
    {"Impression centrale A4 via scotchage            Ctrl + P", "shPrintCentral", true,
     "Impression centrale A4 via scotchage.", "d'impression centrale A4 via scotchage)"},
    {"Impression basse A4 sur préimprimé               Ctrl + P", "shPrintA4Bas", false,
     "Impression basse A4 sur préimprimé.", "d'impression basse A4 sur préimprimé)"},
};
const QColor kSkyBlue(166, 202, 240);

// Joins with CR LF and puts no break after the last line. radioClick turns each pair into a single
// LF for the help box.
QString lines(std::initializer_list<const char *> l)
{
    QStringList out;
    for (const char *s : l)
        out << QString::fromUtf8(s);
    return out.join(QStringLiteral("\r\n"));
}

// The help of the vertical positions 2 and 3: the printers each suits, then the same advice.
QString verticalAdvice(const char *suited)
{
    return lines(
        {suited, "Mais surtout si le positionnement précédent ne donne pas entière satisfaction.",
         "De toute façon, rien ne remplace les tests en impression, sur des morceaux de feuilles découpées au format "
         "bancaire.",
         "Le réglage de chaque ligne de saisie, correspondant à votre format bancaire, se découvre en cliquant sur la "
         "petite flèche pointant vers le bas, située au bas à droite de l'interface principale.",
         "Veuillez consulter attentivement la Foire Aux Questions, dont la n°8 et n°108.",
         "Pour cas difficiles vous pouvez régler une compensation d'axe, voir en onglet \"Paramètres avancés\" : "
         "réglage Y inclus.",
         "L'image ci-dessous illustre la base de ce positionnement sur une feuille de test A4."});
}

// The sheet as it enters the printer with the cheque where the position puts it.
QPixmap sheetPicture(const PrintPosition &p)
{
    using P = PrintPlacement::Position;
    QPixmap pm(150, 200);
    pm.fill(Qt::transparent);
    QPainter g(&pm);
    g.setPen(Qt::darkGray);
    g.setBrush(Qt::white);
    // QRect counts its right and bottom edges in, so the sheet covers x 10 to 139 and y 5 to 189,
    // with its centre at (74, 97).
    const QRect sheet(10, 5, 130, 185);
    g.drawRect(sheet);
    g.setBrush(QColor(0, 128, 255));
    // A landscape position gets an upright cheque, 40 wide and 80 high; the others get a lying
    // one, 120 by 40. Both start at (15, 10), five pixels inside the upper left corner, and a
    // position without a branch below stays there.
    QRect cheque = p.landscape ? QRect(sheet.left() + 5, sheet.top() + 5, 40, 80)
                               : QRect(sheet.left() + 5, sheet.top() + 5, 120, 40);
    // The moves keep the cheque's size. For A4Bas the bottom goes to 184, so a cheque 40 high
    // starts at y 145. For Vertical2 the left edge goes to 74 - 20 = 54. For Vertical the right
    // edge goes to 134, so a cheque 40 wide starts at x 95.
    if (p.position == P::Central || p.position == P::CenterLaser)
        cheque.moveCenter(sheet.center());
    else if (p.position == P::A4Bas)
        cheque.moveBottom(sheet.bottom() - 5);
    else if (p.position == P::Vertical2)
        cheque.moveLeft(sheet.center().x() - 20);
    else if (p.position == P::Vertical)
        cheque.moveRight(sheet.right() - 5);
    g.drawRect(cheque);
    return pm;
}

} // namespace

// Entry i explains kRows[i]. Positions 2 and 3 share their advice through verticalAdvice, so an
// edit there changes both. An entry left out would still compile: the others would move up by one
// and the last would be an empty string.
const std::array<QString, 7> TChoixOrientPrint::HelpTexts = {
    lines({"Ce positionnement générique \"Impression hozontale (par défaut)\" est proposé par défaut.",
           "C'est l'idéal si votre imprimante accepte d'entrainer correctement le chèque disposé horizontalement, sans "
           "que ce dernier parte en travers. ",
           "Mais très peu d'imprimantes sont étudiées pour un entraînement correct, reposant sur la longeur d'un chèque.  "
           "  ",
           "Si lors des tests d'impression, seule la moitié gauche du chèque s'imprime, essayez le positionnement "
           "\"Vertical 3\". ",
           "Sinon, si les tests ne sont pas convaicants, faut tester le positionnement vertical suivant. ",
           "Le réglage de chaque ligne de saisie, correspondant à votre format bancaire, se découvre en cliquant sur la "
           "petite flèche pointant vers le bas, située au bas à droite de l'interface principale. ",
           "Veuillez consulter attentivement la Foire Aux Questions, dont la n°8 et n°14. ",
           "Pour ce format, aucun réglage de compensation en axe X ni en Y n'est disponible. ",
           "L'image ci-dessous illustre la base de ce positionnement sur une feuille de test A4."}),
    lines({"Ce positionnnement générique \"Impression verticale standard\" est conseillé à tester en premier, si le "
           "positionnement horizontal standard à l'impression part en travers. ",
           "Si les tests ne sont pas convaicants, faut tester le positionnement vertical 2 suivant. ",
           "Le réglage de chaque ligne de saisie, correspondant à votre format bancaire, se découvre en cliquant sur la "
           "petite flèche pointant vers le bas, située au bas à droite de l'interface principale. ",
           "Veuillez consulter attentivement la Foire Aux Questions, dont la n°8.",
           "Pour cas difficiles vous pouvez régler une compensation d'axe, voir en onglet \"Paramètres avancés\" : "
           "réglage Y inclus.",
           "L'image ci-dessous illustre la base de ce positionnement sur une feuille de test A4."}),
    verticalAdvice("Ce positionnnement générique \"Impression verticale 2\" est conseillé à tester sur les modèles "
                   "d'imprimantes HP (les autres marques également)."),
    verticalAdvice("Ce positionnnement générique \"Impression verticale 3\" est conseillé à tester sur les modèles "
                   "d'imprimantes HP Photosmart (les autres marques également)."),
    lines({"Ce positionnnement générique \"Impression centrale verticale spéciale laser\" est conseillé à tester sur "
           "certains modèles d'imprimantes laser, le principe de réglage du bac à feuilles repose sur le rapprochement "
           "de deux taquets latéraux se positionnant directement au centre de l'entrée équipée d'un galet "
           "d'entraînement.",
           "Contrairement aux autres imprimantes, ne possédant qu'un seul taquet.",
           "Sans cette option spéciale d'impression, il serait impossible d'imprimer le contenu d'un chèque car le "
           "positionnement d'impression est totalement différent.",
           "Le réglage de chaque ligne de saisie, correspondant à votre format bancaire, se découvre en cliquant sur la "
           "petite flèche pointant vers le bas, située au bas à droite de l'interface principale.",
           "Veuillez consulter attentivement la Foire Aux Questions, dont la n°8 et n°21.",
           "Pour cas difficiles vous pouvez régler une compensation d'axe, voir en onglet \"Paramètres avancés 2\" : "
           "réglages X et Y inclus.",
           "L'image ci-dessous illustre la base de ce positionnement sur une feuille de test A4."}),
    lines({"Vous possédez une superbe imprimante multifonction, mais aucun réglage de largeur en format de papier n'est "
           "disponible ?",
           "Seules les feuilles A4 passent ; il est donc impossible de placer un format papier inférieur ? ",
           "Alors ce positionnement générique \"Impression centrale A4 via scotchage\" est fait pour vous. Sans cette "
           "option très spéciale, vous ne pourriez imprimer vos chèques.",
           "Pensez déjà à imprimer un gabarit d'impression adapté à cette fonction, pour cela : ",
           "clic sur la deuxième icône en haut de l'interface principale, et ensuite item \"Imprimer le gabarit "
           "d'impression centrale\".",
           "Le réglage de chaque ligne de saisie, correspondant à votre format bancaire, se découvre en cliquant sur la "
           "petite flèche pointant vers le bas, située au bas à droite de l'interface principale.",
           "Veuillez consulter attentivement la Foire Aux Questions, dont les n°8, 14, 17, 86 et 116.",
           "Pour ce format, aucun réglage de compensation en axe X ni en Y n'est disponible, puisque ces paramètres "
           "correspondent exactement au gabarit d'impression.",
           "L'image ci-dessous illustre exactement ce positionnement sur une feuille A4."}),
    lines({"Ce positionnement générique \"Impression basse A4 sur préimprimé\" est étudié afin d'éditer des lettres "
           "chèques sous format A4.",
           "L'option de cette édition se situe sous la case à cocher de ce positionnement : \"Éditer le texte riche "
           "d'entête\". ",
           "Le réglage de chaque ligne de saisie, correspondant à votre format bancaire, se découvre en cliquant sur la "
           "petite flèche pointant vers le bas, située au bas à droite de l'interface principale.",
           "Veuillez consulter attentivement la Foire Aux Questions, dont les n° 8, 84, 95, 97, et 99.",
           "Pour cas difficiles vous pouvez régler une compensation d'axe, voir en onglet \"Paramètres avancés 2\" : "
           "réglages X et Y inclus.",
           "L'image ci-dessous illustre exactement ce positionnement sur une feuille A4."}),
};

// The door is copied, but the widgets and actions it points to remain the main window's. The
// dialog is a child of the owner and so goes with it at the latest.
TChoixOrientPrint::TChoixOrientPrint(const Door &door) : QDialog(&door.owner), m_door(door)
{
    setObjectName(QStringLiteral("ChoixOrientPrint"));
    setWindowTitle(QStringLiteral("Choix du positionnement d'impression "));
    setFixedSize(784, 440);
    auto *title = make<QLabel>(this, QStringLiteral("lblTitre"), 10, 6, 700, 20);
    title->setText(QStringLiteral("Choisissez le positionnement d'impression le mieux adapté à votre imprimante"));
    auto *base = make<ColorPanel>(this, QStringLiteral("pnlBase"), 6, 30, 708, 402);
    base->setColor(ColorPanel::fromQColor(kSkyBlue.lighter(115)));
    // Lets the background panel take the focus, which showEvent relies on.
    base->setFocusPolicy(Qt::StrongFocus);
    for (int i = 0; i < 7; ++i) {
        const PrintPosition &p = PrintPosition::all()[size_t(i)];
        // Rows are 26 pixels apart. The last strip, for i = 6, starts at 8 + 156 = 164 and ends at
        // 188, which leaves the two links at 200 and 224 free.
        auto *shape = make<ColorPanel>(base, QString::fromLatin1(kRows[i].shape), 6, 8 + 26 * i, 330, 24);
        m_shapes[size_t(i)] = shape;
        auto *rb = make<QRadioButton>(base, QStringLiteral("rb") + p.MenuItem, 12, 11 + 26 * i, 320, 18);
        rb->setText(QString::fromUtf8(kRows[i].caption));
        m_radios[size_t(i)] = rb;
        auto *logo = make<QLabel>(base, QStringLiteral("imgLogo%1").arg(i + 1), 340, 11 + 26 * i, 18, 18);
        logo->setText(QStringLiteral("◄"));
        logo->hide();
        m_logos[size_t(i)] = logo;
        // The buttons share one parent and are therefore exclusive, so a new tick also makes the
        // former button emit toggled with false. The test of on keeps radioClick to one run for
        // each change.
        connect(rb, &QRadioButton::toggled, this, guarded([this, i](bool on) {
                    if (on)
                        radioClick(i);
                }));
    }
    m_picture = make<QLabel>(base, QStringLiteral("imgOrientPrint"), 540, 190, 150, 200);
    m_memo = make<QPlainTextEdit>(base, QStringLiteral("mmChoixPosPrint"), 370, 8, 330, 176);
    m_memo->setReadOnly(true);
    m_editRtf = make<QLabel>(base, QStringLiteral("btnEditRTF"), 12, 200, 320, 18);
    m_editRtf->setText(QStringLiteral("Éditer le texte riche d'entête"));
    m_faq = make<QLabel>(base, QStringLiteral("btnFAQ"), 12, 224, 320, 18);
    m_faq->setText(QStringLiteral("Consulter en ligne la Foire Aux Questions"));
    for (QLabel *link : {m_editRtf, m_faq}) {
        link->setStyleSheet(QStringLiteral("color: grey;"));
        link->setCursor(Qt::PointingHandCursor);
        // These links are plain labels without a click signal; eventFilter gives them their hover
        // look and their click.
        link->installEventFilter(this);
    }
    // Has to stay last: ticking the present position runs radioClick, which fills the picture and
    // the help box made above.
    HandlerGuard::run([this] { FormCreate(); });
}

void TChoixOrientPrint::FormCreate()
{
    // With startupDone false no button is ticked and the dialog keeps its width of 784.
    // IndicOrientPrintOP then gives an empty text, and done() changes nothing in the main window
    // unless the user picks a position.
    if (!m_door.startupDone)
        return;
    NotifyChanges = false;
    // The base panel ends at 6 + 708 = 714, so 720 leaves the same margin of 6 on the right as on
    // the left.
    setFixedWidth(720);
    const PrintPosition *checked = m_door.checked;
    // Positions are matched by address, so the door's pointer has to point into
    // PrintPosition::all(); a copy with equal values would not be found. A null pointer matches
    // nothing and leaves all the buttons unticked.
    for (int i = 0; i < 7; ++i)
        if (&PrintPosition::all()[size_t(i)] == checked) {
            // Fires toggled and so runs radioClick, which fills the help and the picture but, with
            // NotifyChanges off, returns before the sound and the notice.
            m_radios[size_t(i)]->setChecked(true);
            PreviousPositionText = QString::fromUtf8(kRows[i].fragment);
        }
    NotifyChanges = true;
}

// Gives -1 when no button is ticked. Callers have to test for it before they use it as an array
// index.
int TChoixOrientPrint::checkedIndex() const
{
    for (int i = 0; i < 7; ++i)
        if (m_radios[size_t(i)]->isChecked())
            return i;
    return -1;
}

// The first half refreshes the dialog and runs for the silent tick of FormCreate as well; the
// second half, after the NotifyChanges test, belongs to the user's own changes.
void TChoixOrientPrint::radioClick(int index)
{
    for (int i = 0; i < 7; ++i) {
        // m_shapes holds plain QWidget pointers. The cast holds because the constructor puts only
        // ColorPanel objects in it.
        auto *shape = static_cast<ColorPanel *>(m_shapes[size_t(i)]);
        shape->setAutoFillBackground(i == index);
        shape->setColor(i == index ? ColorPanel::fromQColor(kSkyBlue) : 0xFFFFFF);
        m_logos[size_t(i)]->setVisible(i == index);
    }
    m_picture->setPixmap(sheetPicture(PrintPosition::all()[size_t(index)]));
    m_memo->setVerticalScrollBarPolicy(kRows[index].scrollBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    // The replacement works on a copy, as HelpTexts is shared and constant.
    m_memo->setPlainText(QString(HelpTexts[size_t(index)]).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    if (!NotifyChanges)
        return;
    SoundCues::JoueSon000();
    // Going from the first row to the third gives "Impression verticale 2." and then "(L'ancien
    // choix était le positionnement d'impression horizontale [par défaut])". If no position was
    // ticked at the start, the former choice is an empty text at the first change.
    QString text = QStringLiteral("Vous venez de choisir le positionnement suivant :\r\n\r\n") +
                   QString::fromUtf8(kRows[index].name) +
                   QStringLiteral("\r\n\r\n\r\n(L'ancien choix était le positionnement ") + PreviousPositionText;
    if (index == 6)
        text += QStringLiteral("\r\n\r\nCE POSITIONNEMENT SÉLECTIONNÉ PERMET D'OBTENIR UN ENTÊTE LIÉ AU MODULE DE SÉRIES "
                               "AUTOMATIQUES.");
    Prompter::instance()->information(QStringLiteral("Notification de changement..."), text);
    // Set only after the notice has used the former text, so that the next change names this
    // position as the old one.
    PreviousPositionText = QString::fromUtf8(kRows[index].fragment);
    // The big display follows each change at once, while the menu items and pictograms wait for
    // done().
    AssignLabelPrintBigDigitsOP();
}

QString TChoixOrientPrint::IndicOrientPrintOP() const
{
    const int i = checkedIndex();
    return i < 0 ? QString() : PrintPosition::all()[size_t(i)].PositionText;
}

void TChoixOrientPrint::AssignLabelPrintBigDigitsOP()
{
    m_door.showPositionOnBigDigits(IndicOrientPrintOP());
}

// accept() and reject() both end here, so there is no way of closing that drops the pick.
void TChoixOrientPrint::done(int result)
{
    if (!m_applied) {
        // Set before the work starts, so a second call of done() does not apply the pick again,
        // even if the first attempt failed. The flag is not reset, so each showing that should
        // apply a pick needs a new dialog.
        m_applied = true;
        HandlerGuard::run([this] {
            const int index = checkedIndex();
            if (index < 0)
                return;
            // Each item is set, not just the picked one, so the former position loses its tick
            // whether or not the actions form an exclusive group.
            for (int i = 0; i < 7; ++i)
                m_door.positionItems[size_t(i)]->setChecked(i == index);
            // isHidden tells only whether the button itself was hidden, whatever its parents do.
            // For the back panel isVisible is asked instead, which also needs its parents to be
            // shown. Pictograms of a side that fails its test are left as they are.
            if (!m_door.printButton->isHidden())
                for (int i = 0; i < 7; ++i)
                    m_door.frontPictograms[size_t(i)]->setVisible(i == index);
            const QWidget *back = m_door.backPanel;
            if (back && back->isVisible())
                for (int i = 0; i < 7; ++i)
                    m_door.backPictograms[size_t(i)]->setVisible(i == index);
            m_door.amount->setFocus();
        });
    }
    QDialog::done(result);
    // Comes after QDialog::done, and the zero timer waits for the event loop, so the editor does
    // not open from inside the closing of this dialog. The action is the timer's context: if it is
    // destroyed first, nothing is triggered.
    if (m_openEditor) {
        m_openEditor = false;
        // The header template editor is reached through its own command.
        if (QAction *editor = m_door.headerEditor)
            QTimer::singleShot(0, editor, &QAction::trigger);
    }
}

void TChoixOrientPrint::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Puts the focus on the background and not on a radio button, where an arrow key would change
    // the position. The lookup is used without a test, so the name has to match the one given in
    // the constructor.
    findChild<QWidget *>(QStringLiteral("pnlBase"))->setFocus();
}

void TChoixOrientPrint::btnEditRTFClick()
{
    // Has to be set before reject(), because done() reads it during that call.
    m_openEditor = true;
    reject();
}

void TChoixOrientPrint::keyPressEvent(QKeyEvent *event)
{
    // Escape does not cancel: it goes through done(), which applies the ticked position.
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TChoixOrientPrint::eventFilter(QObject *watched, QEvent *event)
{
    auto *link = qobject_cast<QLabel *>(watched);
    if (link && (link == m_editRtf || link == m_faq)) {
        if (event->type() == QEvent::Enter) {
            link->setStyleSheet(QStringLiteral("color: navy; text-decoration: underline;"));
        } else if (event->type() == QEvent::Leave) {
            link->setStyleSheet(QStringLiteral("color: grey;"));
        } else if (event->type() == QEvent::MouseButtonPress) {
            // The press is consumed once its action has run. Enter and Leave only change the
            // colours and go on to the base class.
            if (link == m_editRtf)
                HandlerGuard::run([this] { btnEditRTFClick(); });
            else
                HandlerGuard::run(
                    [this] { InternetServices::openServerPage(QStringLiteral("faq_ql.html"), windowTitle()); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
