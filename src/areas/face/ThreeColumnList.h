#pragma once

#include "core/face/ListRecFile.h"
#include "values/AmountDecimals.h"

#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStatusBar;
class QTabWidget;
class WindowFrame;

// A list of three columns kept in Param/ListRec.cfg, with its tabs "Ajouter", "Choisir",
// "Modifier" and "Supprimer". Read when created, written when closed (Escape included).
class ThreeColumnList : public QDialog
{
    Q_OBJECT
public:
    // What differs between the two lists.
    struct Variant {
        const char *form, *caption, *section, *suffix; // suffix of the handler names: "PR" or "PE"
        const char *combo1, *combo2, *combo3;
        int limit3;  // 0: no limit
        bool amount; // column 3 is an amount (keystroke filter, completed decimals)
        const char *addButton, *missingCaption, *helpCaption, *header;
        const char *oneChoose, *oneDelete, *manyChoose, *manyDelete;
        const char *emptyText, *emptyCaption;
        const char *index1, *index2, *index3;
        const char *confirm[3][2];
        const char *helpAdd, *helpChoose, *helpModify, *helpDelete;
    };

    // What a list reads of the cheque face, and the window's copy of the payee that a deletion
    // renews.
    struct Face {
        std::function<AmountDecimals()> decimals;
        std::function<QString()> payeeAsTyped;
        QString &payeeCopy;
    };

    ThreeColumnList(WindowFrame &w, const Face &face, const Variant &variant);

    const ListRecFile::Records &records() const { return m_records; }

    void btnValidateSaisieClick();
    // A double click on line k of the "Choisir" list; header lines do nothing.
    void choiceDblClick(int line);
    void listboxDelDblClick(int line);
    void modifyClick(int column);

protected:
    // What choosing a record does in the main window.
    virtual void choose(int record) = 0;
    void done(int result) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // What a list's choice reaches of the main window.
    bool faceShown() const;
    // Runs the list modally, as the main window's own window of its class.
    void execAsOwn();

    WindowFrame &m_w;

private:
    void buildAdd(QWidget *page);
    void buildChoose(QWidget *page);
    void buildModify(QWidget *page);
    void buildDelete(QWidget *page);
    void pageChange(int index);
    void fillList(QListWidget *list, QStatusBar *status, bool deleting);
    void addChange();
    void combo1Click(int index);
    void combo1Change(const QString &text);
    void comboChange(int column, const QString &text);
    int storedIndex() const;
    QComboBox *combo(int column) const;
    // Gives the combo of that column (1 to 3) its edit, with the edit's filters and handlers.
    void makeEditable(int column);
    QString completed(const QString &amount) const;
    // Told and true when the amount column's text is no amount of the decimal mode: a paste
    // passes by the key filter.
    bool refusedAmount(const QString &amount) const;
    void help(const char *text);
    // The keystroke filter of an amount: true when the key is dropped.
    bool amountKey(QLineEdit *edit, QKeyEvent *event);

    const Face m_face;
    const Variant &m_v;
    ListRecFile::Records m_records;
    QTabWidget *m_pages = nullptr;
    QLineEdit *m_add[3] = {};
    QPushButton *m_addButton = nullptr;
    QListWidget *m_choice = nullptr;
    QListWidget *m_delete = nullptr;
    QStatusBar *m_choiceStatus = nullptr;
    QStatusBar *m_deleteStatus = nullptr;
    QComboBox *m_combo[3] = {};
    QPushButton *m_modify[3] = {};
    QLabel *m_index = nullptr;
    QLabel *m_echo[3] = {};
    bool m_saved = false;
};
