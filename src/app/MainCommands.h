#pragma once

#include <QDate>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class FaceArea;
class FormatsArea;
class MainShell;
class PrintingArea;
class QAbstractButton;
class QAction;
class QWidget;
class StubBackArea;
class WindowFrame;

// The main window's commands that open help, notices and the windows of the formats area, its
// keyboard actions (ActionList1) and the hover hints of the toolbar and print buttons.
class MainCommands : public QObject
{
    Q_OBJECT
public:
    // What the commands reach of the main window.
    struct Door {
        QWidget &window; // the keys typed in it, its actions and the windows opened over it
        WindowFrame &frame;
        MainShell &shell;
        FaceArea &face;
        FormatsArea &formats;
        PrintingArea &printing;
        StubBackArea &stubBack;
        const QString &printerIndexText; // [PRINT] PrinterIndex, the printer the hint names
        std::function<void()> quit;      // the quit button's click
    };
    explicit MainCommands(const Door &door);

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

    Door m_door;
    QList<QObject *> m_hovered;
};
