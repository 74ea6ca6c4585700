#pragma once

#include <array>
#include <functional>

#include <QDialog>
#include <QStringList>

#include "core/formats/BankFormatTable.h"

class QAction;
class QLineEdit;
class QPushButton;

// The renaming of the current format: its display name, applied when the dialog closes, whichever
// way, with the format's journal files renamed to follow it.
class TModifNomBq : public QDialog
{
    Q_OBJECT
public:
    // The formats area's side: the welcome item of the format menu, each format's item by
    // BankFormatIndex, and the showing of a format's new display name.
    struct Formats {
        const QAction &noFormatItem;
        std::function<QAction *(int index)> formatItem;
        std::function<void(const BankFormat &format, const QString &name)> showDisplayName;
    };
    // The hint shows a format's default name in the main window's status bar.
    TModifNomBq(QWidget &owner, const Formats &formats, std::function<void(const QString &)> hint);

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void FormCreate();
    void nameChange(int index);
    // False when the closing is refused (the user has been told why).
    bool FormClose();
    bool VerifNomIdentique(int index, const QString &newName);
    void refuse(int index, const QString &text);
    void BtnAideMofifNomBqClick();
    QLineEdit *edit(int index) const { return m_edits[index]; }

    const Formats m_formats;
    std::function<void(const QString &)> m_hint;
    std::array<QLineEdit *, BankFormatTable::Count> m_edits{}; // in BankFormatIndex order
    QPushButton *m_valider = nullptr;
    QStringList AnciensNoms;
};
