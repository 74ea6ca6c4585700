/*
 * Builds a window of fixed size by hand: widgets are created through make at pixel coordinates
 * inside their parent, with no layout manager. Widgets needed later are kept in members, while the
 * tool buttons go back to the constructor in ToolButtons, to be connected there. Some behaviour is
 * attached here already: the variable labels insert their text on double-click, the printer label
 * runs lblClick, and the ruler handles, the text and the panel pass their events through this
 * window's event filter.
 */
#include "areas/printing/TRTF_Editor.h"

#include "platform/ClickLabel.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"

#include <QFontComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QToolButton>

using Controls::make;

// The editor's window: tool bar, ruler, text, status bar and the movable panel of variables, at
// their given places. The handlers are connected by the constructor.
TRTF_Editor::ToolButtons TRTF_Editor::buildLayout()
{
    ToolButtons t;
    setObjectName(QStringLiteral("RTF_Editor"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    // The bands stacked below each other add up to this height: tool bar 26, ruler 26, strip 7,
    // text 509 and status bar 16 make 584. A band that grows must take its pixels from another,
    // and the y of those below it must follow.
    setFixedSize(790, 584);

    auto *bar = make<QWidget>(this, QStringLiteral("ToolBar"), 0, 0, 790, 26);
    int x = 2;
    // Each call places a button at x and moves x on by the width plus one pixel, so the order of
    // the calls is the order on screen. The first button starts at 2 and the next at 27. x is held
    // by reference, so the lines that add to it between calls open the gaps.
    auto button = [&](const char *name, const QString &text, const QString &tip, int width = 24) {
        auto *b = make<QToolButton>(bar, QString::fromLatin1(name), x, 1, width, 24);
        b->setText(text);
        b->setToolTip(tip);
        // Without focus on click, the keyboard stays with the text while a button acts on it.
        b->setFocusPolicy(Qt::NoFocus);
        x += width + 1;
        return b;
    };
    t.newBtn = button("NewBtn", QStringLiteral("N"), QStringLiteral("Créer un nouveau fichier RTF"));
    t.openBtn = button("OpenBtn", QStringLiteral("O"), QStringLiteral("Ouvrir un fichier RTF"));
    t.saveBtn = button("SaveBtn", QStringLiteral("E"), QStringLiteral("Enregistrer et sauvegarder"));
    t.printBtn = button("PrintTestBtn", QStringLiteral("Imp"),
                        QStringLiteral("Tester le contenu visible de cet entête en l'imprimant"), 32);
    x += 6;
    t.cutBtn = button("CutBtn", QStringLiteral("X"), QStringLiteral("Couper le texte sélectionné"));
    t.copyBtn = button("CopyBtn", QStringLiteral("C"), QStringLiteral("Copier le texte sélectionné"));
    t.pasteBtn = button("PasteBtn", QStringLiteral("V"), QStringLiteral("Coller"));
    t.undoBtn = button("UndoBtn", QStringLiteral("↶"), QStringLiteral("Retour en arrière"));
    t.redoBtn = button("RedoBtn", QStringLiteral("↷"), QStringLiteral("Retour en avant"));
    setUndoRedoButtons(t.undoBtn, t.redoBtn);
    x += 6;
    m_fontName = make<QFontComboBox>(bar, QStringLiteral("FontName"), x, 2, 170, 22);
    m_fontName->setToolTip(QStringLiteral("Fonte du texte"));
    // The font boxes are placed without the lambda, so x is moved by hand: 170 pixels plus a gap
    // of 2 here, 44 plus 4 after the size box.
    x += 172;
    m_fontSize = make<QSpinBox>(bar, QStringLiteral("FontSize"), x, 2, 44, 22);
    m_fontSize->setRange(1, 1638);
    m_fontSize->setToolTip(QStringLiteral("Taille du texte"));
    x += 48;
    t.colorBtn = button("ColorBtn", QStringLiteral("A"), QStringLiteral("Couleur de la fonte"));
    t.boldBtn = button("BoldBtn", QStringLiteral("G"), QStringLiteral("Gras"));
    t.italicBtn = button("ItalicBtn", QStringLiteral("I"), QStringLiteral("Italique"));
    t.underlineBtn = button("UnderlineBtn", QStringLiteral("S"), QStringLiteral("Souligné"));
    t.surlignBtn = button("SurlignBtn", QStringLiteral("Sur"), QStringLiteral("Surlignage"), 30);
    x += 6;
    t.infoBtn = button("InfoBtn", QStringLiteral("i"), QStringLiteral("Informations de cette interface d'édition RTF"));
    t.tutoBtn =
        button("btnTuto", QStringLiteral("?"), QStringLiteral("Tuto en ligne sur la syntaxe de Séries Automatiques"));
    for (QToolButton *b : {t.boldBtn, t.italicBtn, t.underlineBtn})
        b->setCheckable(true);
    t.italicBtn->setEnabled(false);

    m_ruler = make<QWidget>(this, QStringLiteral("Ruler"), 0, 26, 790, 26);
    auto *ticks = make<QLabel>(m_ruler, QStringLiteral("RulerTicks"), kGutter, 2, 780, 10);
    QString tickText;
    // Each tab carries the next bar to a tab stop, which spaces the marks evenly. A hundred of
    // them run past the 780 pixels of the label, which cuts off the rest.
    for (int i = 0; i < 100; ++i)
        tickText += QStringLiteral("\t|");
    ticks->setText(tickText);
    m_rulerLine = make<QFrame>(m_ruler, QStringLiteral("RulerLine"), 4, 12, 782, 2);
    m_rulerLine->setFrameShape(QFrame::HLine);
    const char *handleNames[] = {"FirstInd", "LeftInd", "RightInd"};
    const QString handleGlyphs[] = {QStringLiteral("▼"), QStringLiteral("▲"), QStringLiteral("▲")};
    for (int i = 0; i < 3; ++i) {
        // The first handle sits above the line drawn at y 12 and points down to it; the other two
        // start at 13, just below the line, and point up.
        m_handles[i] = make<QLabel>(m_ruler, QString::fromLatin1(handleNames[i]), 0, i == 0 ? 0 : 13, 10, 12);
        m_handles[i]->setText(handleGlyphs[i]);
        m_handles[i]->setAlignment(Qt::AlignCenter);
        m_handles[i]->installEventFilter(this);
    }

    m_strip = make<QFrame>(this, QStringLiteral("pnlTemoinModif"), 0, 52, 790, 7);
    m_strip->setAutoFillBackground(true);

    m_editor = make<HeaderTextEdit>(this, QStringLiteral("Editor"), 0, 59, 790, 509);
    m_editor->setUndoRedoEnabled(false); // the snapshot ring undoes
    // A scroll bar that came and went would change the width left for the text and wrap its lines
    // anew.
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_editor->setAcceptRichText(true);
    m_editor->document()->setDocumentMargin(HeaderTextEdit::kMargin);
    QPalette pal = m_editor->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    m_editor->setPalette(pal);
    m_editor->installEventFilter(this);

    auto *status = make<QWidget>(this, QStringLiteral("StatusBarEditor"), 0, 568, 790, 16);
    m_status[0] = make<QLabel>(status, QStringLiteral("StatusBarEditor0"), 0, 0, 150, 16);
    m_status[0]->setAlignment(Qt::AlignCenter);
    m_status[1] = make<QLabel>(status, QStringLiteral("StatusBarEditor1"), 152, 0, 636, 16);

    // The movable panel of variables.
    m_panel = make<QFrame>(this, QStringLiteral("PanelOptions"), 376, 68, 396, 480);
    // The cast holds because the object was made as a QFrame just above. Made after the text, the
    // panel lies over it, and it ends at 376 + 396 = 772, which leaves 18 pixels at the right edge
    // for the scroll bar.
    static_cast<QFrame *>(m_panel)->setFrameShape(QFrame::Box);
    m_panel->setAutoFillBackground(true);
    m_panel->setToolTip(QStringLiteral("Cette zone est déplaçable  à l'aide de votre souris : maintenir le clic "
                                       "gauche dessus et faites-là bouger"));
    m_panel->installEventFilter(this);
    make<QLabel>(m_panel, QStringLiteral("lblTitreVariables"), 6, 4, 384, 14)
        ->setText(QStringLiteral("Variables et constantes disponibles sur double-clic"));
    make<QLabel>(m_panel, QStringLiteral("lblTitreVariables2"), 6, 18, 384, 14)
        ->setText(QStringLiteral("pour chaque chèque en cours de traitement"));
    auto *choose = make<ClickLabel>(m_panel, QStringLiteral("lblPrintDialog"), 6, 34, 384, 28);
    choose->setText(QStringLiteral("Pour l'édition de test de cet entête : choisir une imprimante virtuelle PDF"));
    setLinkLook(choose, false);
    choose->setWordWrap(true);
    choose->installEventFilter(this);
    choose->onClick = guarded([this] { lblClick(); });
    // One row of the panel: label is an object name, caption the text shown, variable what a
    // double-click inserts, and field and fieldHint the name and tool tip of the input box beside
    // it.
    struct Row {
        const char *label;
        const char *caption;
        const char *variable;
        const char *field;
        const char *fieldHint;
    };
    const Row rows[] = {
        {"LieuDate", "$lieu_date$ ", "$lieu_date$", "lieu_date", "Saisie $lieu_date$ non modifiable à ce niveau"},
        {"lblBenef", "$ben$      insère le bénéficiaire    ", "$ben$", "benef",
         "Saisie $ben$ non modifiable à ce niveau"},
        {"lblSomme", "$som$      insère la somme  ", "$som$", "somme", "Saisie $som$ non modifiable à ce niveau"},
        {"lblLieu", "$lieu$     insère le lieu            ", "$lieu$", "lieu",
         "Saisie $lieu$ non modifiable à ce niveau"},
        {"lblDate", "$date$     insère la date de ce jour ", "$date$", "date",
         "Saisie $date$ non modifiable à ce niveau"},
        {"lblNumChq", "$num_chq$  insère le numéro de chèque", "$num_chq$", "num_chq",
         "Saisie $num_chq$ non modifiable à ce niveau"},
        {"lblNomBq", "$nom_bqu$  insère le nom de la banque", "$nom_bqu$", "nom_bq",
         "Saisie $nom_bqu$ non modifiable à ce niveau"},
        {"lblNumCpt", "$num_cpt$  insère le numéro de compte", "$num_cpt$", "num_cpt",
         "Saisie $num_cpt$ non modifiable à ce niveau"},
        {"lblPolit1", "$formul_polit_1$ ", "$formul_polit_1$", "polit_1", "Saisie modifiable"},
        {"lblPolit2", "$formul_polit_2$ ", "$formul_polit_2$", "polit_2", "Saisie modifiable"},
        {"lblPolit3", "$formul_polit_3$ ", "$formul_polit_3$", "polit_3", "Saisie modifiable"},
        {"lblPolit4", "$formul_polit_4$ ", "$formul_polit_4$", "polit_4", "Saisie modifiable"},
        {"lblPolit5", "$formul_polit_5$ ", "$formul_polit_5$", "polit_5", "Saisie modifiable"},
    };
    int y = 64;
    for (const Row &r : rows) {
        auto *label = make<ClickLabel>(m_panel, QString::fromLatin1(r.label), 6, y, 252, 18);
        // Captions and hints can hold accented letters and are decoded as UTF-8; the names and
        // variables are plain ASCII, for which Latin-1 is enough.
        label->setText(QString::fromUtf8(r.caption));
        const QString variable = QString::fromLatin1(r.variable);
        // The handler outlives this loop, so it holds its own copy of the variable's text.
        label->onDoubleClick = guarded([this, variable] { insertVariable(variable, true); });
        auto *field = make<QLineEdit>(m_panel, QString::fromLatin1(r.field), 260, y, 130, 18);
        field->setToolTip(QString::fromUtf8(r.fieldHint));
        // The name decides: "benef" gives a read-only box, "polit_1" one that accepts typing.
        // Renaming a field can therefore change whether it is editable.
        field->setReadOnly(!QByteArray(r.field).startsWith("polit_"));
        y += 20;
    }
    auto *note = make<QLabel>(m_panel, QStringLiteral("lblNotePolit"), 6, y, 384, 28);
    note->setWordWrap(true);
    note->setText(QStringLiteral("Ces cinq champs sont modifiables et seront automatiquement enregistrés"));
    // Thirteen rows of 20 pixels from 64 leave y at 324. The list then starts at 354 and is 480 -
    // 324 - 36 = 120 high, ending six pixels above the bottom of the panel. A further row would
    // take 20 pixels from it.
    m_list = make<QListWidget>(m_panel, QStringLiteral("ListBox"), 6, y + 30, 384, 480 - y - 36);
    // Odd rows on money green, the selected one on a bright yellow green.
    for (int k = 1; k <= 9; ++k) {
        auto *item = new QListWidgetItem(QStringLiteral("$div_%1$").arg(k), m_list);
        // k counts from 1 but the list's rows from 0, so the green ones are $div_2$, $div_4$,
        // $div_6$ and $div_8$.
        item->setBackground(k % 2 == 0 ? QColor(0xC0, 0xDC, 0xC0) : QColor(Qt::white));
    }
    QPalette listColours = m_list->palette();
    listColours.setColor(QPalette::Text, Qt::black);
    listColours.setColor(QPalette::Highlight, QColor(223, 255, 0));
    listColours.setColor(QPalette::HighlightedText, Qt::black);
    m_list->setPalette(listColours);
    m_list->setToolTip(
        QStringLiteral("  Double-clic suivant votre choix. \n\n  NOTA : \n  Ces variables sont utilisées en "
                       "fichiers de Séries Automatiques.  \n  Le dernier fichier utilisé servira en "
                       "test sur ces variables."));
    return t;
}
