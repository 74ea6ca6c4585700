#pragma once

#include <QObject>
#include <QStringList>

class FaceArea;
class MainShell;
class PrintingArea;
class QPlainTextEdit;
class QPushButton;
class QWidget;
class SettingsPanel;
class WindowFrame;

// The guide from the print offsets of version 4 (printer pixels) to millimetres: a notice at
// each conversion until the migration is validated, the pink zone with the seven steps on the
// second print settings tab, its printout and its report on the desktop.
class MigrationGuide : public QObject
{
    Q_OBJECT
public:
    // What the guide reaches of the main window.
    struct Door {
        QWidget &window; // the guide goes with it; its title names the version
        const WindowFrame &frame;
        const MainShell &shell;
        SettingsPanel &panel;
        FaceArea &face;
        PrintingArea &printing; // the guide lies on its A4 group and moves its laser and low A4 groups
        int &migr4To5Done;      // Migr4To5Done: 1 once the migration is validated
    };
    explicit MigrationGuide(const Door &door);

    // The guide of the main window.
    static MigrationGuide *of(const QObject &window);

    void GetMigr4To5();
    void GetOngletMigr4To5();
    // With the current printer's horizontal resolution.
    int PixelsToMillimetres(int pixels) const;
    void pnlBUTTONDblClick();
    void mm4To5DblClick();
    static void PrintMigrationLines(const QStringList &lines);
    void btnValid4To5Click();
    void RapportMigr();
    void Valid4To5();
    void DirectValid4To5();
    // The lines of the pink zone.
    QStringList lines() const;

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList readV4Values() const;
    int fieldValue(const char *field) const;
    QString fieldText(const char *field) const;
    void append(const QStringList &lines);

    Door m_door;
    QWidget *m_button = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QPushButton *m_valid = nullptr;
    QStringList m_written;
};
