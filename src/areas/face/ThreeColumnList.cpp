/*
 * Runs a dialog that adds, chooses, modifies and deletes records of three columns. The constructor
 * builds the four tabs, then loads the records into three parallel string lists and copies each
 * column into a combo of the "Modifier" tab. Position i means the same record in the three lists
 * and the three combos, so an addition or a deletion must touch all six. The "Choisir" and
 * "Supprimer" lists are rebuilt from the records when their tab opens. Changes stay in memory
 * until done() writes them. The variant supplies the texts and says whether column 3 is held to
 * the rules of an amount.
 */
#include "areas/face/ThreeColumnList.h"

#include "areas/face/TabStopDelegate.h"
#include "core/face/AmountConversion.h"
#include "core/face/AmountFigures.h"
#include "core/face/AmountListText.h"
#include "frame/WindowFrame.h"
#include "platform/Controls.h"
#include "platform/Cp1252Field.h"
#include "platform/HandlerGuard.h"
#include "platform/Prompter.h"
#include "platform/SoundCues.h"

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>

using Controls::make;

namespace {

// Texts such as "Modifier le libellé" hold accents in UTF-8, which fromLatin1 would turn into two
// wrong characters each. fromLatin1 serves for the control names and file keys.
QString u8(const char *s)
{
    return QString::fromUtf8(s);
}

const QColor kLavender(230, 230, 242);
const QColor kOrange(255, 128, 64);
constexpr int kTabStopUnits = 152;

// The text colour is set along with the base, so that a theme with light text stays readable on
// these grounds.
void paint(QWidget *w, const QColor &base)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::Text, Qt::black);
    w->setPalette(p);
}

// Looks the option box up at each call, so a change of option counts from the next key or check. A
// box that is not found, or is no QCheckBox, counts as unchecked.
bool checked(const WindowFrame &w, const char *box)
{
    auto *b = qobject_cast<QCheckBox *>(w.findControl(QString::fromLatin1(box)));
    return b && b->isChecked();
}

} // namespace

// The dialog keeps references to the window, to the variant and, inside face, to the payee copy:
// all three must outlive it. The tabs are built before the records are read, because the combos
// must exist to be filled.
ThreeColumnList::ThreeColumnList(WindowFrame &w, const Face &face, const Variant &variant)
    : QDialog(w.client()->window()), m_w(w), m_face(face), m_v(variant)
{
    setObjectName(QString::fromLatin1(m_v.form));
    setWindowTitle(u8(m_v.caption));
    setModal(true);
    setFixedSize(640, 300);
    m_pages = make<QTabWidget>(this, QStringLiteral("PageCtrl_") + QString::fromLatin1(m_v.suffix), 4, 4, 632, 292);
    const char *const names[4] = {"Ajouter", "Choisir", "Modifier", "Supprimer"};
    QWidget *pages[4];
    for (int k = 0; k < 4; ++k) {
        pages[k] = new QWidget(m_pages);
        pages[k]->setObjectName(QStringLiteral("Onglet") + QString::fromLatin1(names[k]));
        m_pages->addTab(pages[k], QString::fromLatin1(names[k]));
    }
    buildAdd(pages[0]);
    buildChoose(pages[1]);
    buildModify(pages[2]);
    buildDelete(pages[3]);
    m_records = ListRecFile::read(QString::fromLatin1(m_v.section));
    for (int c = 1; c <= 3; ++c) {
        const QStringList &col = c == 1 ? m_records.col1 : c == 2 ? m_records.col2 : m_records.col3;
        combo(c)->addItems(col);
        combo(c)->setCurrentIndex(col.isEmpty() ? -1 : 0);
    }
    m_pages->setCurrentIndex(0);
    // Connected last, so that adding the tabs and selecting the first one do not run pageChange.
    connect(m_pages, &QTabWidget::currentChanged, this, guarded([this](int index) { pageChange(index); }));
}

void ThreeColumnList::buildAdd(QWidget *page)
{
    const int limits[3] = {22, 117, m_v.limit3};
    for (int c = 0; c < 3; ++c) {
        m_add[c] = make<QLineEdit>(page, QStringLiteral("EditAdd%1").arg(c + 1), 10, 14 + 32 * c, 600, 22);
        if (limits[c] > 0)
            m_add[c]->setMaxLength(limits[c]);
        paint(m_add[c], Qt::white);
        Cp1252Field::install(m_add[c]);
        m_add[c]->installEventFilter(this);
        // textChanged also fires on setText and clear, so emptying the fields after an addition
        // disables the button again through addChange.
        connect(m_add[c], &QLineEdit::textChanged, this, guarded([this] { addChange(); }));
    }
    m_addButton = make<QPushButton>(page, QStringLiteral("btnValidateSaisie"), 10, 120, 200, 26);
    m_addButton->setText(u8(m_v.addButton));
    m_addButton->setEnabled(false);
    m_addButton->setAutoDefault(false);
    connect(m_addButton, &QPushButton::clicked, this, guarded([this] { btnValidateSaisieClick(); }));
    auto *h =
        make<QPushButton>(page, QStringLiteral("AideList%1Add").arg(QString::fromLatin1(m_v.suffix)), 590, 120, 22, 22);
    h->setText(QStringLiteral("?"));
    h->setAutoDefault(false);
    connect(h, &QPushButton::clicked, this, guarded([this] { help(m_v.helpAdd); }));
}

void ThreeColumnList::buildChoose(QWidget *page)
{
    const QString s = QString::fromLatin1(m_v.suffix);
    m_choice = make<QListWidget>(page, QStringLiteral("listbox%1Choix").arg(s), 4, 4, 600, 220);
    // setItemDelegate takes no ownership: the list is given as parent so that it deletes the
    // delegate.
    m_choice->setItemDelegate(new TabStopDelegate(kTabStopUnits, m_choice));
    // The list wears the colour of the cheque face.
    if (auto *face = qobject_cast<QWidget *>(m_w.findControl(QStringLiteral("RbPanelFaceCheque")))) {
        QPalette p = m_choice->palette();
        p.setColor(QPalette::Base, face->palette().color(QPalette::Window));
        m_choice->setPalette(p);
    }
    m_choiceStatus = make<QStatusBar>(page, QStringLiteral("StatusBar%1Choix").arg(s), 4, 232, 600, 20);
    m_choiceStatus->setSizeGripEnabled(false);
    connect(m_choice, &QListWidget::itemDoubleClicked, this,
            guarded([this](QListWidgetItem *item) { choiceDblClick(m_choice->row(item)); }));
    auto *h = make<QPushButton>(page, QStringLiteral("AideList%1Choix").arg(s), 608, 4, 18, 18);
    h->setText(QStringLiteral("?"));
    connect(h, &QPushButton::clicked, this, guarded([this] { help(m_v.helpChoose); }));
}

void ThreeColumnList::buildModify(QWidget *page)
{
    const char *const combos[3] = {m_v.combo1, m_v.combo2, m_v.combo3};
    const char *const captions[3] = {"Modifier le titre", "Modifier le libellé", "Modifier la somme"};
    for (int c = 0; c < 3; ++c) {
        m_combo[c] = make<QComboBox>(page, QString::fromLatin1(combos[c]), 10, 14 + 32 * c, 440, 22);
        // With another policy, Enter could add the typed text as a new item, and the items would
        // no longer stand at the positions of their records.
        m_combo[c]->setInsertPolicy(QComboBox::NoInsert);
        m_combo[c]->installEventFilter(this);
        // Column 1 is a drop-down list until its text is first changed.
        if (c > 0)
            makeEditable(c + 1);
        m_modify[c] = make<QPushButton>(page, QStringLiteral("btnModif%1").arg(c + 1), 460, 14 + 32 * c, 150, 22);
        m_modify[c]->setText(u8(captions[c]));
        m_modify[c]->setEnabled(false);
        connect(m_modify[c], &QPushButton::clicked, this, guarded([this, c] { modifyClick(c + 1); }));
        m_echo[c] = make<QLabel>(page, QStringLiteral("lblEchoString%1").arg(c + 1), 10, 200 + 14 * c, 10, 10);
        m_echo[c]->hide();
    }
    // The drop-down rows of column 1: the selected one orange with black text.
    QPalette rows = m_combo[0]->view()->palette();
    rows.setColor(QPalette::Highlight, kOrange);
    rows.setColor(QPalette::HighlightedText, Qt::black);
    m_combo[0]->view()->setPalette(rows);
    m_combo[1]->setEnabled(false);
    m_combo[2]->setEnabled(false);
    // This hidden label is where the chosen record's number is kept, as text. It is empty until a
    // first choice, which storedIndex reads as -1.
    m_index = make<QLabel>(page, QStringLiteral("lblChoixIndice") + QString::fromLatin1(m_v.suffix), 0, 0, 10, 10);
    m_index->hide();
    // Choosing a record changes the text of column 1, then counts as its click.
    connect(m_combo[0], &QComboBox::activated, this, guarded([this](int index) {
                // combo1Change still compares with the record stored before and may enable the
                // first button. combo1Click then stores the new number and disables the three
                // buttons, so it has to come second.
                combo1Change(m_combo[0]->currentText());
                combo1Click(index);
            }));
    auto *h =
        make<QPushButton>(page, QStringLiteral("AideList%1Modif").arg(QString::fromLatin1(m_v.suffix)), 608, 4, 18, 18);
    h->setText(QStringLiteral("?"));
    connect(h, &QPushButton::clicked, this, guarded([this] { help(m_v.helpModify); }));
}

void ThreeColumnList::makeEditable(int column)
{
    QComboBox *box = combo(column);
    // The early return keeps a second call, which combo1Change makes at each edit, from connecting
    // the handlers again.
    if (box->isEditable())
        return;
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // An amount is typed through its filter only, never completed from the other records.
    if (column == 3 && m_v.amount)
        box->setCompleter(nullptr);
    QLineEdit *edit = box->lineEdit();
    Cp1252Field::install(edit);
    edit->installEventFilter(this);
    // textEdited fires for the user's typing but not for setText. The handlers can therefore put a
    // stored text back into an emptied combo without calling themselves again.
    if (column == 1)
        connect(edit, &QLineEdit::textEdited, this, guarded([this](const QString &text) { combo1Change(text); }));
    else
        connect(edit, &QLineEdit::textEdited, this,
                guarded([this, column](const QString &text) { comboChange(column, text); }));
}

void ThreeColumnList::buildDelete(QWidget *page)
{
    m_delete = make<QListWidget>(page, QStringLiteral("listboxDel"), 4, 4, 600, 220);
    m_delete->setItemDelegate(new TabStopDelegate(kTabStopUnits, m_delete));
    QPalette p = m_delete->palette();
    p.setColor(QPalette::Base, QColor(255, 210, 210));
    p.setColor(QPalette::Text, Qt::red);
    m_delete->setPalette(p);
    m_deleteStatus = make<QStatusBar>(page, QStringLiteral("StatusBarDel"), 4, 232, 600, 20);
    m_deleteStatus->setSizeGripEnabled(false);
    connect(m_delete, &QListWidget::itemDoubleClicked, this,
            guarded([this](QListWidgetItem *item) { listboxDelDblClick(m_delete->row(item)); }));
    auto *h =
        make<QPushButton>(page, QStringLiteral("AideList%1Del").arg(QString::fromLatin1(m_v.suffix)), 608, 4, 18, 18);
    h->setText(QStringLiteral("?"));
    connect(h, &QPushButton::clicked, this, guarded([this] { help(m_v.helpDelete); }));
}

// ---- life

void ThreeColumnList::showEvent(QShowEvent *event)
{
    // The position is filed under the form name, the records under the section name. With no
    // stored position the dialog is not moved.
    if (const auto at = ListRecFile::readPosition(QString::fromLatin1(m_v.form)))
        move(*at);
    QDialog::showEvent(event);
}

void ThreeColumnList::done(int result)
{
    // The flag is set before the write, so a second call of done() neither writes nor reports
    // again, even when the first write failed. Escape and the close button come through here too.
    if (!m_saved) {
        m_saved = true;
        HandlerGuard::run([this] {
            QString error;
            const bool listOk = ListRecFile::write(QString::fromLatin1(m_v.section), m_records, &error);
            // The corner of the frame is stored, not that of the contents, because move() places
            // the frame; otherwise the dialog would shift by its title bar at each opening.
            ListRecFile::writePosition(QString::fromLatin1(m_v.form), frameGeometry().topLeft());
            if (!listOk)
                Prompter::instance()->error(QString(),
                                            QStringLiteral("La liste n'a pas pu être enregistrée dans le fichier %1.")
                                                    .arg(ListRecFile::path()) +
                                                (error.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + error));
        });
    }
    QDialog::done(result);
}

void ThreeColumnList::help(const char *text)
{
    Prompter::instance()->information(u8(m_v.helpCaption), u8(text));
}

// ---- tab "Ajouter"

void ThreeColumnList::addChange()
{
    // Corrects what the key filter does not see, such as a paste: "00" becomes "0," and a text
    // starting with a comma is emptied. Each correction changes the text and so runs addChange
    // once more from within; it ends there, since the new text meets neither condition. The button
    // is then set from the corrected text.
    if (m_v.amount) {
        QLineEdit *a = m_add[2];
        if (a->text() == QLatin1String("00")) {
            a->setText(QStringLiteral("0,"));
            a->end(false);
        } else if (a->text().startsWith(u',')) {
            a->clear();
        }
    }
    m_addButton->setEnabled(!m_add[0]->text().isEmpty() && !m_add[1]->text().isEmpty() && !m_add[2]->text().isEmpty());
}

QString ThreeColumnList::completed(const QString &amount) const
{
    return m_v.amount ? ListRecFile::completeAmount(amount, checked(m_w, "cb3decimal")) : amount;
}

bool ThreeColumnList::refusedAmount(const QString &amount) const
{
    // A list whose third column is no amount accepts any text there.
    if (!m_v.amount)
        return false;
    // isAmount comes first, so the capacity and decimal checks only see text that has the form of
    // an amount. The decimal mode is asked for at each check, not kept from the opening of the
    // dialog. On refusal the user is told here, and the caller has only to return.
    if (AmountListText::isAmount(amount) && !AmountFigures::beyondCapacity(AmountFigures::integerPart(amount)) &&
        AmountConversion::decimalsCanBeNormalised(amount, m_face.decimals()))
        return false;
    SoundCues::JoueSon000();
    Prompter::instance()->error(QString(), QStringLiteral("Saisie incorrecte !\r\n\r\n\"%1\" n'est pas une somme en "
                                                          "chiffres : rien n'est enregistré.")
                                               .arg(amount));
    return true;
}

void ThreeColumnList::btnValidateSaisieClick()
{
    // The button is disabled while a field is empty, but this method is public and can be called
    // without it, so the fields are checked again.
    for (QLineEdit *e : m_add)
        if (e->text().isEmpty()) {
            Prompter::instance()->information(QString(), QStringLiteral("Il faut remplir les trois Edit !"));
            Prompter::instance()->error(u8(m_v.missingCaption),
                                        QStringLiteral("DONNÉES MANQUANTES\r\n\r\nIl est indispensable que les TROIS "
                                                       "champs soient renseignés !"));
            return;
        }
    // This must come before anything is stored: a refused amount leaves the records, the combos
    // and the typed fields as they were.
    if (refusedAmount(m_add[2]->text()))
        return;
    // The texts are copied first because the fields are cleared below. The third is stored in its
    // completed form, which is also the one the message shows.
    const QString c1 = m_add[0]->text(), c2 = m_add[1]->text(), c3 = completed(m_add[2]->text());
    m_records.col1 << c1;
    m_records.col2 << c2;
    m_records.col3 << c3;
    combo(1)->addItem(c1);
    combo(2)->addItem(c2);
    combo(3)->addItem(c3);
    SoundCues::JoueSon011();
    Prompter::instance()->information(QStringLiteral("Ligne ajoutée..."),
                                      QStringLiteral("La ligne suivante est désormais mémorisée :\r\n\r\n") + c1 +
                                          QStringLiteral("  -  ") + c2 + QStringLiteral("  -  ") + c3);
    for (QLineEdit *e : m_add)
        e->clear();
    m_add[0]->setFocus();
}

// Types the accepted characters itself and returns true for them as well as for refused ones, so
// true means that the edit must not handle the key again. False leaves the key to the edit.
bool ThreeColumnList::amountKey(QLineEdit *edit, QKeyEvent *event)
{
    QString typed = event->text();
    // Keys that type no character (Tab, Escape, the arrows) keep their own meaning.
    if (typed.isEmpty() || !typed.at(0).isPrint() || event->key() == Qt::Key_Backspace ||
        event->key() == Qt::Key_Delete)
        return false;
    // Shortcuts such as copy and paste stay with the edit.
    if (event->modifiers() & Qt::ControlModifier)
        return false;
    QChar c = typed.at(0);
    // The point is taken as a comma, so the numeric keypad can type the separator.
    if (c == u'.')
        c = u',';
    if (c == u',' && checked(m_w, "cbNoDecimal")) {
        Prompter::instance()->information(
            QStringLiteral("Décimales refusées..."),
            QStringLiteral("L'option de refus des décimales est activée.\r\n\r\nCette saisie sera affichée, sans la "
                           "partie décimale.\r\n\r\n(Désactiver cette option en onglet : Paramètres de contrôle)"));
        edit->end(false);
        return true;
    }
    if (!c.isDigit() && c != u',')
        return true;
    // The key replaces the selection: the rules look at the text without it.
    QString text = edit->text();
    // caret and text describe the field as it will be once the selection is gone; the edit itself
    // is not changed yet.
    int caret = edit->cursorPosition();
    if (edit->hasSelectedText()) {
        caret = edit->selectionStart();
        text.remove(caret, edit->selectedText().size());
    }
    // A leading zero can only open a decimal amount. With "0" in the field, typing 5 first makes
    // "0," and then "0,5"; typing a comma makes "0," and the comma is dropped below as a second
    // one.
    if ((text.startsWith(u'0') && !text.startsWith(QLatin1String("0,"))) || text == QLatin1String("00")) {
        edit->setText(QStringLiteral("0,"));
        edit->end(false);
        text = edit->text();
        caret = int(text.size());
    }
    if (!text.isEmpty()) {
        const bool three = checked(m_w, "cb3decimal");
        const qsizetype sep = text.indexOf(u',');
        if (c == u',' && (sep >= 0 || text.contains(u'.')))
            return true;
        // Only digits after the comma are limited. In "12,34" with two decimals, a digit typed at
        // the end is dropped, while one typed before the comma still goes in.
        if (c != u',' && sep >= 0 && caret > sep && text.size() - sep - 1 >= (three ? 3 : 2))
            return true;
        // A comma put inside a number turns the digits behind it into decimals. In "12345" with
        // the caret after the 2, three digits follow: the comma is dropped with two decimals
        // allowed and accepted with three.
        const qsizetype following = text.size() - caret;
        if (c == u',' && following >= (three ? 4 : 3) && following <= 12)
            return true;
    }
    // insert replaces the selection, as a typed key would.
    edit->insert(QString(c));
    return true;
}

bool ThreeColumnList::eventFilter(QObject *watched, QEvent *event)
{
    // The focus colours are painted in passing: the event still goes on to the field.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        for (QLineEdit *e : m_add)
            if (watched == e)
                paint(e, event->type() == QEvent::FocusIn ? kLavender : QColor(Qt::white));
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *ke = static_cast<QKeyEvent *>(event);
    bool dropped = false;
    HandlerGuard::run([&] {
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        // Enter stops here, since the field would pass it on to the dialog, which could click a
        // default button. The return leaves only the guarded block; dropped carries the answer
        // out.
        for (QLineEdit *e : m_add)
            if (watched == e && enter) {
                dropped = true;
                return;
            }
        // The arrows would move column 2 or 3 to the item of another record than the one chosen in
        // column 1.
        if ((watched == m_combo[1] || watched == m_combo[2] || watched == m_combo[1]->lineEdit() ||
             watched == m_combo[2]->lineEdit()) &&
            (ke->key() == Qt::Key_Up || ke->key() == Qt::Key_Down)) {
            dropped = true;
            return;
        }
        // Keys typed in an editable combo reach the combo, which hands them to its edit directly.
        if (m_v.amount && watched == m_add[2])
            dropped = amountKey(m_add[2], ke);
        else if (m_v.amount && (watched == m_combo[2] || watched == m_combo[2]->lineEdit()))
            dropped = amountKey(m_combo[2]->lineEdit(), ke);
    });
    return dropped || QDialog::eventFilter(watched, event);
}

// ---- lists "Choisir" and "Supprimer"

void ThreeColumnList::fillList(QListWidget *list, QStatusBar *status, bool deleting)
{
    list->clear();
    // The header and a blank line take rows 0 and 1, so record i stands at row i + 2. The
    // double-click handlers subtract the same 2, and all must change together.
    list->addItem(u8(m_v.header));
    list->addItem(QStringLiteral("\t\t"));
    for (qsizetype i = 0; i < m_records.size(); ++i)
        list->addItem(m_records.col1[i] + u'\t' + m_records.col2[i] + u'\t' + m_records.col3[i]);
    const qsizetype n = m_records.size();
    if (n == 1)
        status->showMessage(u8(deleting ? m_v.oneDelete : m_v.oneChoose));
    else if (n > 1)
        status->showMessage(QStringLiteral("Cette liste comporte ") + QString::number(n) +
                            u8(deleting ? m_v.manyDelete : m_v.manyChoose));
    else {
        status->clearMessage();
        Prompter::instance()->information(u8(m_v.emptyCaption), u8(m_v.emptyText));
    }
}

void ThreeColumnList::pageChange(int index)
{
    // Both lists are filled anew at each visit, which is how additions and modifications made on
    // the other tabs get into them.
    if (index == 1)
        fillList(m_choice, m_choiceStatus, false);
    else if (index == 3)
        fillList(m_delete, m_deleteStatus, true);
    else if (index == 2) {
        for (QPushButton *b : m_modify)
            b->setEnabled(false);
        // With no record chosen yet, the first one is shown but not stored: modifyClick still
        // finds no index until the user chooses in column 1. With an empty list the combos are
        // left alone.
        const int i = std::max(0, storedIndex());
        for (int c = 1; c <= 3; ++c)
            if (i < combo(c)->count())
                combo(c)->setCurrentIndex(i);
    }
}

void ThreeColumnList::choiceDblClick(int line)
{
    // Row 5 is record 3; rows 0 and 1 give -2 and -1 and are ignored.
    const int record = line - 2;
    if (record < 0 || record >= m_records.size())
        return;
    choose(record);
}

void ThreeColumnList::listboxDelDblClick(int line)
{
    const int record = line - 2;
    if (record < 0 || record >= m_records.size())
        return;
    SoundCues::JoueSon001();
    if (!Prompter::instance()->question(QStringLiteral("DEMANDE DE CONFIRMATION"),
                                        QStringLiteral("Confirmez-vous la suppression de la ligne suivante ?\r\n\r\n") +
                                            m_records.col1[record] + QStringLiteral("   -   ") +
                                            m_records.col2[record] + QStringLiteral("   -   ") + m_records.col3[record],
                                        Prompter::Button::No))
        return;
    // The question above reads the record, so it has to come before the removal. The three lists
    // and the three combos lose the same position, and the records after it move up by one in all
    // of them.
    m_records.col1.removeAt(record);
    m_records.col2.removeAt(record);
    m_records.col3.removeAt(record);
    for (int c = 1; c <= 3; ++c)
        combo(c)->removeItem(record);
    if (storedIndex() >= m_records.size())
        m_index->setText(QStringLiteral("-1"));
    // After a conversion the field carries its fill: the copy keeps the payee as typed.
    m_face.payeeCopy = m_face.payeeAsTyped().left(150);
    // The rows must be rebuilt at once, or a second double click would hit the wrong record.
    // Deleting the last record also brings up the empty-list message.
    fillList(m_delete, m_deleteStatus, true);
    SoundCues::JoueSon011();
}

// ---- tab "Modifier"

QComboBox *ThreeColumnList::combo(int column) const
{
    return m_combo[column - 1];
}

// Gives the number kept in m_index, or -1 when the label holds no number or one past the end.
// Callers test for a negative result before they index the records.
int ThreeColumnList::storedIndex() const
{
    bool ok = false;
    const int i = m_index->text().toInt(&ok);
    return ok && i < m_records.size() ? i : -1;
}

void ThreeColumnList::combo1Click(int index)
{
    if (index < 0 || index >= m_records.size())
        return;
    // Brings columns 2 and 3 to the same record. These calls do not emit activated, which only a
    // user's choice does.
    combo(2)->setCurrentIndex(index);
    combo(3)->setCurrentIndex(index);
    m_index->setText(QString::number(index));
    for (QPushButton *b : m_modify)
        b->setEnabled(false);
    combo(2)->setEnabled(true);
    combo(3)->setEnabled(true);
}

// Runs both when the user types in column 1 and when a record is picked. It disables the three
// buttons first, so a change typed in column 2 or 3 but not yet validated needs another keystroke
// there to get its button back.
void ThreeColumnList::combo1Change(const QString &text)
{
    makeEditable(1);
    for (int c = 0; c < 3; ++c) {
        m_echo[c]->setText(m_combo[c]->currentText());
        paint(m_combo[c], kOrange);
        m_modify[c]->setEnabled(false);
    }
    combo(2)->setEnabled(true);
    combo(3)->setEnabled(true);
    const int i = storedIndex();
    if (text.isEmpty()) {
        SoundCues::JoueSon011();
        // An emptied title is replaced by the stored one, and the button stays disabled: no record
        // can be given an empty title here.
        if (i >= 0)
            combo(1)->setEditText(m_records.col1[i]);
        return;
    }
    // Typing the stored title again disables the button. With no record chosen it is enabled all
    // the same, and modifyClick then reports the missing index.
    m_modify[0]->setEnabled(i < 0 || text != m_records.col1[i]);
}

// Handles columns 2 and 3. Any non-empty text enables the button, even one equal to the stored
// text; an emptied field gets the stored text back when a record is chosen.
void ThreeColumnList::comboChange(int column, const QString &text)
{
    m_echo[column - 1]->setText(text);
    if (!text.isEmpty()) {
        m_modify[column - 1]->setEnabled(true);
        return;
    }
    m_modify[column - 1]->setEnabled(false);
    SoundCues::JoueSon011();
    const int i = storedIndex();
    if (i >= 0)
        combo(column)->setEditText((column == 2 ? m_records.col2 : m_records.col3)[i]);
}

void ThreeColumnList::modifyClick(int column)
{
    // The record to change comes from the stored number, not from the combo's current item.
    const int i = storedIndex();
    if (i < 0) {
        SoundCues::JoueSon000();
        const char *const texts[3] = {m_v.index1, m_v.index2, m_v.index3};
        Prompter::instance()->information(QString(), u8(texts[column - 1]) + m_index->text());
        return;
    }
    if (column == 3 && refusedAmount(combo(3)->currentText()))
        return;
    QStringList &col = column == 1 ? m_records.col1 : column == 2 ? m_records.col2 : m_records.col3;
    // The question shows the completed amount, so the user confirms exactly what will be stored.
    const QString fresh = column == 3 ? completed(combo(3)->currentText()) : combo(column)->currentText();
    SoundCues::JoueSon001();
    const bool yes =
        Prompter::instance()->question(QStringLiteral("DEMANDE DE CONFIRMATION"),
                                       u8(m_v.confirm[column - 1][0]) + col[i] + QStringLiteral("\r\n\r\n") +
                                           u8(m_v.confirm[column - 1][1]) + QStringLiteral("\r\n\r\n") + fresh,
                                       Prompter::Button::No);
    if (yes) {
        SoundCues::JoueSon011();
        col[i] = fresh;
        combo(column)->setItemText(i, fresh);
    } else {
        SoundCues::JoueSon000();
    }
    // Whatever the answer, the combo ends up showing what the record now holds: the new text after
    // a yes, the old one after a no. The button stays disabled until the next edit.
    combo(column)->setCurrentIndex(i);
    combo(column)->setEditText(col[i]);
    m_modify[column - 1]->setEnabled(false);
}

bool ThreeColumnList::faceShown() const
{
    return m_w.faceShown();
}

void ThreeColumnList::execAsOwn()
{
    m_w.execOwnWindow(*this);
}
