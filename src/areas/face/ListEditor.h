#pragma once

#include <QDialog>

#include <functional>
#include <optional>

class ColorPanel;
class QComboBox;
class QLineEdit;
class QPushButton;

// What the payee and amount editors share: a copy of the main window's list, an entry field
// with its prompt, "Ajouter" and "Supprimer"; each change is copied back to the main list.
class ListEditor : public QDialog
{
    Q_OBJECT
public:
    // Over the main list given; its panel is painted by paintInFaceColour, in the face's colour.
    using Painter = std::function<void(ColorPanel *)>;
    ListEditor(QWidget &owner, const Painter &paintInFaceColour, const QString &formName, const QString &caption,
               QComboBox *mainList, const QString &comboName, const QString &editName, const QString &prompt);

    QComboBox *list() const { return m_list; }
    QLineEdit *entry() const { return m_entry; }

    void AjouterClick();
    void SupprimerClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // After an entry was added to the main list or the list copied back into it.
    virtual void mainListChanged() {}
    // The entry as "Ajouter" lists it; nothing when it is refused (the refusal said why and the
    // entry keeps its text).
    virtual std::optional<QString> entryTaken(const QString &text) { return text; }

    QComboBox *m_main = nullptr;
    QComboBox *m_list = nullptr;
    QLineEdit *m_entry = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    QString m_prompt;
};
