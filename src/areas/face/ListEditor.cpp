/*
 * Edits a drop-down list of the main window through a working copy. Each showing refills the copy
 * from the main list; adding appends to both, while removing takes the entry out of the copy and
 * rebuilds the main list from it. A derived class steps in through entryTaken, before anything is
 * added, and through mainListChanged, once the main list is up to date. The main list is borrowed
 * and has to outlive the dialog's use of it.
 */
#include "areas/face/ListEditor.h"

#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/Cp1252Field.h"
#include "platform/HandlerGuard.h"
#include "platform/SoundCues.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using Controls::make;

ListEditor::ListEditor(QWidget &owner, const Painter &paintInFaceColour, const QString &formName,
                       const QString &caption, QComboBox *mainList, const QString &comboName, const QString &editName,
                       const QString &prompt)
    : QDialog(&owner), m_prompt(prompt)
{
    setObjectName(formName);
    setWindowTitle(caption);
    setFixedSize(440, 130);
    m_main = mainList;
    auto *panel = make<ColorPanel>(this, QStringLiteral("Panel1"), 0, 0, 440, 130);
    paintInFaceColour(panel);
    m_entry = make<QLineEdit>(panel, editName, 10, 14, 330, 22);
    // The prompt is ordinary text in the field. It is set before textChanged is connected, because
    // that handler needs m_add, which does not exist yet.
    m_entry->setText(prompt);
    Cp1252Field::install(m_entry);
    m_entry->installEventFilter(this);
    m_add = make<QPushButton>(panel, QStringLiteral("btnAjouter"), 350, 13, 80, 24);
    m_add->setText(QStringLiteral("Ajouter"));
    m_list = make<QComboBox>(panel, comboName, 10, 60, 330, 22);
    m_list->setMaxVisibleItems(17);
    m_remove = make<QPushButton>(panel, QStringLiteral("btnSupprimer"), 350, 59, 80, 24);
    m_remove->setText(QStringLiteral("Supprimer"));
    m_remove->setEnabled(false);
    m_list->setStyleSheet(QStringLiteral("QComboBox QAbstractItemView { selection-background-color: rgb(255, 0, 128);"
                                         " selection-color: white; }"));

    connect(m_entry, &QLineEdit::textChanged, this,
            guarded([this](const QString &text) { m_add->setEnabled(!text.isEmpty()); }));
    connect(m_entry, &QLineEdit::returnPressed, this, guarded([this] { AjouterClick(); }));
    connect(m_add, &QPushButton::clicked, this, guarded([this] { AjouterClick(); }));
    connect(m_remove, &QPushButton::clicked, this, guarded([this] { SupprimerClick(); }));
    // activated fires for a choice by the user, not for setCurrentIndex, so clearing the selection
    // in code never enables the button.
    connect(m_list, &QComboBox::activated, this, guarded([this] { m_remove->setEnabled(true); }));
}

void ListEditor::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_list->clear();
    for (int i = 0; i < m_main->count(); ++i)
        m_list->addItem(m_main->itemText(i));
    // Adding to an empty combo box selects its first item; this undoes that, so nothing is
    // preselected.
    m_list->setCurrentIndex(-1);
    m_entry->setFocus();
}

bool ListEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Only the untouched prompt is cleared, typed text stays; the click then goes on to the field
    // as usual.
    if (watched == m_entry && event->type() == QEvent::MouseButtonPress && m_entry->text() == m_prompt)
        m_entry->clear();
    return QDialog::eventFilter(watched, event);
}

void ListEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return; // Enter belongs to the entry field, never to a default button
    QDialog::keyPressEvent(event);
}

void ListEditor::AjouterClick()
{
    const QString text = m_entry->text();
    // The word is refused anywhere in the text, in exactly this case.
    if (text.isEmpty() || text.contains(QStringLiteral("Saisir"))) {
        QApplication::beep();
        return;
    }
    // The lists receive the text returned here, not the typed one; on a refusal both lists and the
    // field stay as they are.
    const std::optional<QString> taken = entryTaken(text);
    if (!taken)
        return;
    SoundCues::JoueSon000();
    m_main->addItem(*taken);
    m_list->addItem(*taken);
    // Fires textChanged with an empty text, which disables the add button.
    m_entry->clear();
    mainListChanged();
}

void ListEditor::SupprimerClick()
{
    if (m_list->count() == 0)
        return;
    // Another removal first needs another choice from the list.
    m_remove->setEnabled(false);
    SoundCues::JoueSon000();
    const int at = m_list->currentIndex();
    if (at >= 0)
        m_list->removeItem(at);
    m_list->setCurrentIndex(-1);
    m_list->setEditText(QString());
    // Rebuilt whole from the copy, in its order: taking B out of A, B, C leaves A, C in both
    // lists. Only the texts are carried over.
    m_main->clear();
    for (int i = 0; i < m_list->count(); ++i)
        m_main->addItem(m_list->itemText(i));
    mainListChanged();
}
