#pragma once

#include <QDialog>
#include <QString>

#include "areas/formats/BankShortcuts.h"

#include <array>

class QComboBox;
class QLabel;
class QPushButton;

// The dialog that assigns a picture and a format to one of the ten bank shortcuts, or removes one.
class TRaccourcisBq : public QDialog
{
    Q_OBJECT
public:
    TRaccourcisBq(QWidget &owner, const BankShortcuts::Bar &bar);

    // The removal cells, shortcut 1 to 10.
    static const char *const kCells[10];

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void FormCreate();
    void ChercherBMPClick();
    void TesterSaisies();
    void btnAfficheBMPClick();
    void removeClick(int n);
    void BtnAideInterfaceRacBqClick();
    QLabel *cell(int n) const;

    BankShortcuts::Bar m_bar;
    QComboBox *m_number = nullptr;
    QComboBox *m_format = nullptr;
    QLabel *m_preview = nullptr;
    QPushButton *m_valider = nullptr;
    QString SourcePicturePath;
    QString TargetPicturePath;
    int ChosenShortcut = 0;
    int ChosenFormat = 0;
    bool ShortcutChosen = false;
    bool FormatChosen = false;
    std::array<QString, 10> StoredPicturePaths;
};
