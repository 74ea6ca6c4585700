#pragma once

#include <QObject>

class FaceArea;
class QComboBox;
class QMenu;
class QWidget;
class WindowFrame;

// The payee and amount lists of the cheque face: the hidden combos shown from the face's context
// menu, picking, adding the current entry, importing a text file, emptying after a typed
// confirmation, and the two editor windows.
class ChequeLists : public QObject
{
    Q_OBJECT
public:
    ChequeLists(WindowFrame &w, FaceArea &face);

    void VoirListeBenefClick();
    void VoirListeSommesClick();
    void PPMAjoutlisteClick();
    void AjouterListeSommesClick();
    void GestionListeBenefClick();
    void GererListeSommesClick();
    void ImportListBenefClick();
    void ImportListSomClick();
    void CleanListBenefClick();
    void CleanListSomClick();
    void PPMPasteSommelettresClick();
    void cbMenuContextuelPopup();

    void DedoublonnageLB();
    void DedoublonnageLS();
    void ListeSommesTrieOrdre();

    // The stored amount list (cbbListSom) keeps only amounts: the other entries go, told in one notice.
    static void dropStoredNonAmounts(QComboBox *combo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *payees() const;
    QComboBox *amounts() const;
    void showList(QComboBox *combo);
    void payeePicked(int index);
    void amountPicked(int index);
    void setItems(QComboBox *combo, const QStringList &items);
    // The import file's lines; nothing when the dialog was cancelled.
    std::optional<QStringList> importLines();
    void clean(QComboBox *combo, const QString &what, const QString &caption);

    WindowFrame &m_w;
    // The main window, the lists' owner and the editors' parent.
    QWidget &m_window;
    FaceArea &m_face;
    // Held here, since the drop-downs hide while the main window is being destroyed.
    QComboBox *m_payees = nullptr;
    QComboBox *m_amounts = nullptr;
};
