#pragma once

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

class QAbstractButton;
class QAction;
class TMainFormQL;

// The main window's commands that open help, notices and the windows of the formats area, its
// keyboard actions (ActionList1) and the hover hints of the toolbar and print buttons.
class MainCommands : public QObject
{
    Q_OBJECT
public:
    explicit MainCommands(TMainFormQL &w);

    void FAQClick();
    void PrincipeFonctionnementClick();
    void SurLeWebClick();
    void LogoBrackenfoldClick();
    void BtnAideInterfacePrincipaleClick();
    void SemaineClick();
    void NotesClick();
    void ModifierNomBq();
    void ItemMemoryRaccourcisBqClick();

    // The series runner, modal; the main window holds it as its own while it is open.
    void SerieAutoClick();

    // The text of the week-number notice for that day: its ISO 8601 week (53 in a 53-week year).
    static QString weekNoticeText(const QDate &day);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Action {
        const char *name;
        const char *keys;
        void (MainCommands::*run)();
    };
    static const Action kActions[];

    void buildActions();
    void wireItems();
    void buildFaceControls();
    void connectItem(QAction *item, void (MainCommands::*handler)());
    // Raises the button's click as if the user had clicked it; nothing when it does not exist.
    void clickButton(QAbstractButton *button);
    // The action whose shortcut the key is, or none.
    const Action *actionOf(const QKeyCombination &key) const;
    void hover(QObject *watched);
    // A page of the publisher's server, or the notice that none is set.
    void openSitePage(const QString &path);

    void ActionRaccourQuitter();
    void ActionRaccourDivers();
    void ActionRaccourBanques();
    void ActionRaccourImprimantes();
    void ActionRaccourOrientation();
    void ActionRaccourInformations();
    void ActionRaccourAide();
    void ActionRaccourDosChq();
    void ActionRaccourVersoChq();
    void ActionPrintRaccourci();

    TMainFormQL &m_w;
    QList<QObject *> m_hovered;
};

// Connects the main window's items of the online services and the console.
void connectSupervisionCommands(TMainFormQL &w);
