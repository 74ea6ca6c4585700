#include "areas/series/TExpertSA.h"

#include "platform/Controls.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

using Controls::make;

// The editor's window: caption, tool buttons, text area and the wizard's buttons, at their given
// places. The constructor connects their handlers.
void TExpertSA::buildLayout()
{
    setObjectName(QStringLiteral("ExpertSA"));
    setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(870, 500);
    setWindowTitle(QStringLiteral("Séries Automatiques"));

    m_title = make<QLabel>(this, QStringLiteral("lblTitleForm"), 8, 4, 640, 22);
    m_title->setText(QStringLiteral("Expert en création de fichiers Séries Automatiques de Quillane"));
    QFont big = m_title->font();
    big.setPixelSize(16);
    big.setBold(true);
    m_title->setFont(big);
    m_mode = make<QLabel>(this, QStringLiteral("lblMode"), 700, 4, 160, 22);
    m_mode->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_strip = make<QFrame>(this, QStringLiteral("pnlTemoinModif"), 0, 28, 870, 4);
    m_strip->setAutoFillBackground(true);

    int x = 4;
    auto tool = [&](const char *name, const QString &glyph, const QString &tip) {
        auto *b = make<QToolButton>(this, QString::fromLatin1(name), x, 36, 36, 26);
        b->setText(glyph);
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        x += 38;
        return b;
    };
    m_saveBtn = tool("SaveBtn", QStringLiteral("Enr."), QStringLiteral("Enregistrer ce fichier"));
    m_printBtn = tool("PrintBtn", QStringLiteral("Imp."), QStringLiteral("Imprimer le code en RTF"));
    m_codeBtn = tool("CodeBtn", QStringLiteral("TXT"), QStringLiteral("Voir le code TXT"));
    x += 8;
    m_undoBtn = tool("UndoBtn", QStringLiteral("↶"), QString());
    m_redoBtn = tool("RedoBtn", QStringLiteral("↷"), QString());
    setUndoRedoButtons(m_undoBtn, m_redoBtn);
    x = 828;
    m_infoBtn = tool("infoBtn", QStringLiteral("i"), QString());
    m_infoBtn->setMouseTracking(true);

    m_text = make<QTextEdit>(this, QStringLiteral("RichEditSA"), 4, 66, 862, 236);
    m_text->setUndoRedoEnabled(false); // the snapshot ring undoes
    m_text->setLineWrapMode(QTextEdit::NoWrap);
    m_text->setAcceptRichText(false);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont textFont = m_text->font();
    textFont.setBold(true);
    textFont.setPointSize(10);
    m_text->setFont(textFont);
    m_text->document()->setDefaultFont(textFont);
    QPalette tp = m_text->palette();
    tp.setColor(QPalette::Base, kNavy);
    tp.setColor(QPalette::Text, kYellow);
    m_text->setPalette(tp);
    m_text->setCurrentCharFormat(textFormat(kYellow));
    m_text->viewport()->setMouseTracking(true);

    // The wizard: the start button and the entry on the first row, the payee and amount buttons in
    // one place below them, the variables three by three, "<PRINT>" right of their first row.
    m_btnStart = make<QPushButton>(this, QStringLiteral("btnStart"), 8, 310, 110, 26);
    m_btnStart->setText(QStringLiteral("<START>"));
    m_entry = make<QLineEdit>(this, QStringLiteral("edtSaisie"), 124, 310, kEntryWidth, 26);
    m_btnBen = make<QPushButton>(this, QStringLiteral("btnBen"), 8, 342, 110, 26);
    m_btnBen->setText(QStringLiteral("<BEN></BEN>"));
    m_btnSom = make<QPushButton>(this, QStringLiteral("btnSom"), 8, 342, 110, 26);
    m_btnSom->setText(QStringLiteral("<SOM></SOM>"));
    for (int k = 1; k <= 9; ++k) {
        const int row = (k - 1) / 3, col = (k - 1) % 3;
        m_btnDiv[k - 1] =
            make<QPushButton>(this, QStringLiteral("btnDiv%1").arg(k), 420 + col * 124, 310 + row * 32, 118, 26);
        m_btnDiv[k - 1]->setText(QStringLiteral("<div_%1></div_%1>").arg(k));
    }
    m_btnPrint = make<QPushButton>(this, QStringLiteral("btnPrint"), 800, 310, 62, 26);
    m_btnPrint->setText(QStringLiteral("<PRINT>"));
    m_btnSpecialFocus = make<QPushButton>(this, QStringLiteral("btnSpecialFocus"), 0, 0, 0, 0);
    m_info = make<QLabel>(this, QStringLiteral("lblInfo"), 8, 410, 854, 84);
    m_info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_info->setWordWrap(true);
    // Enter and Space at the opening start the wizard through the focused zero-size button; the
    // other buttons never take the focus, so the entry keeps the keys.
    for (QPushButton *b : findChildren<QPushButton *>()) {
        b->setAutoDefault(b == m_btnSpecialFocus);
        if (b != m_btnSpecialFocus)
            b->setFocusPolicy(Qt::NoFocus);
    }
}
