#pragma once

#include <QObject>

#include <array>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QStatusBar;
class QToolButton;
class QWidget;
class PageControl;

// The frame of the main window: toolbar, the options, information and help menus, the status
// bar and the settings panel's page control with its tabs.
class MainShell : public QObject
{
    Q_OBJECT
public:
    // Its controls go on the client area; the quit button calls quit.
    MainShell(QMainWindow &w, QWidget &client, std::function<void()> quit);

    PageControl *PageCtrlBase() const { return m_pages; }
    QMenu *ppmOptions() const { return m_options; }
    // ToolBar1
    QWidget *toolBar() const { return m_toolBar; }

    // The settings tabs of PageCtrlBase, in their page order. The format tabs come first, from the
    // format table: its letter tabs, then the tab of CESU's layout.
    enum class Tab {
        Preferences,   // OngletPreferences
        Controls1,     // OngletParamCtrl1
        Controls2,     // OngletParamCtrl2
        Printing1,     // OngletParamImpr1
        Printing2,     // OngletParamImpr2
        GiantDisplay,  // OngletAffGeant
        Back,          // OngletDosCheque
        Journal,       // OngletJournalEcrit
        Currency,      // OngletMonnaie
        Fonts,         // OngletConfigFonte
        Signature,     // OngletSignature
        UpperStub,     // OngletSoucheSup
        SlantedLabel,  // OngletLibelInclin
        PriorityPayee, // OngletBenPrior
        Private,       // OngletPRIVE
    };
    static constexpr int kTabCount = int(Tab::Private) + 1;
    QWidget *tab(Tab t) const { return m_tabs[std::size_t(t)]; }

    // The toolbar's buttons.
    QToolButton *optionsButton() const { return m_optionsButton; }         // btnOptions
    QToolButton *printerButton() const { return m_printerButton; }         // btnChoixPrinter
    QToolButton *formatButton() const { return m_formatButton; }           // btnChoixBanque
    QToolButton *orientationButton() const { return m_orientationButton; } // btnOrientPrint
    QToolButton *informationButton() const { return m_informationButton; } // btnInfosDiverses
    QToolButton *helpButton() const { return m_helpButton; }               // btnAide
    QToolButton *supervisionButton() const { return m_supervisionButton; } // btnSupervision
    // The separator before the bank shortcuts, hidden while none is assigned.
    QWidget *shortcutsSeparator() const { return m_shortcutsSeparator; } // Separ4

    // The items of the options menu.
    QAction *printTemplateItem() const { return m_printTemplateItem; }               // Imprimergabarit1
    QAction *faceColourItem() const { return m_faceColourItem; }                     // PersonnaliserFond
    QAction *standardFaceColourItem() const { return m_standardFaceColourItem; }     // AnnulColorPerso
    QAction *frameColourItem() const { return m_frameColourItem; }                   // PersoColorFrame
    QAction *standardFrameColourItem() const { return m_standardFrameColourItem; }   // AnnulColorPersoFrame
    QAction *replacePrePrintPanelItem() const { return m_replacePrePrintPanelItem; } // ReplaceAlertPrint
    QAction *giantDisplayItem() const { return m_giantDisplayItem; }                 // ppmBigAffichage
    QAction *seriesItem() const { return m_seriesItem; }                             // SerieAuto
    QAction *headerEditorItem() const { return m_headerEditorItem; }                 // Editeur_sa
    // The four date styles of the date menu, exclusive.
    enum class DateStyle {
        Default, // DatageDefaut: 14 mai 2007
        Spaces,  // DatageEspace
        Dashes,  // DatageTirets
        Slashes, // DatageSlach
    };
    QAction *dateStyleItem(DateStyle style) const { return m_dateStyleItems[std::size_t(style)]; }
    QAction *journalItem() const { return m_journalItem; }                 // Journal
    QAction *bankNotesItem() const { return m_bankNotesItem; }             // Notes
    QAction *layoutSettingsItem() const { return m_layoutSettingsItem; }   // Reglage
    QAction *backupItem() const { return m_backupItem; }                   // Sauv_Restaur
    QAction *desktopBackupItem() const { return m_desktopBackupItem; }     // ppmSaveDirectINI
    QAction *copyUserFolderItem() const { return m_copyUserFolderItem; }   // CopyFolderPersoToDesktop
    QAction *restoreItem() const { return m_restoreItem; }                 // Restaurationdesparamtresderglages1
    QAction *renameFormatItem() const { return m_renameFormatItem; }       // ItemModifNomBq
    QAction *launchersItem() const { return m_launchersItem; }             // ItemMemoryProgrLanc
    QAction *formatShortcutsItem() const { return m_formatShortcutsItem; } // ItemMemoryRaccourcisBq
    QAction *backItem() const { return m_backItem; }                       // DosCheque
    QAction *controlSettingsItem() const { return m_controlSettingsItem; } // ParamControl
    QAction *fontSettingsItem() const { return m_fontSettingsItem; }       // Paramfonte
    QAction *printSettingsItem() const { return m_printSettingsItem; }     // ParamPrint
    QAction *signatureItem() const { return m_signatureItem; }             // ppmSignature
    QAction *slantedLabelItem() const { return m_slantedLabelItem; }       // ppmAngleTextOut
    QAction *preferencesItem() const { return m_preferencesItem; }         // Preferences
    // The items of the information menu.
    QAction *aboutItem() const { return m_aboutItem; }             // Apropos1
    QAction *licenceItem() const { return m_licenceItem; }         // Licence1
    QAction *creditsItem() const { return m_creditsItem; }         // ppmCredits
    QAction *websiteItem() const { return m_websiteItem; }         // SurLeWeb
    QAction *ipLookupItem() const { return m_ipLookupItem; }       // DetectIP
    QAction *updateCheckItem() const { return m_updateCheckItem; } // ppmMisesAJour
    // The items of the help menu.
    QAction *principlesItem() const { return m_principlesItem; } // PrincipeFonctionnement
    QAction *faqItem() const { return m_faqItem; }               // FAQ

    // Settings the main window holds for windows of their own, on the hidden private tab.
    // The names of the two programs the launchers start, k = 1 or 2.
    QLabel *launcherNameLabel(int k) const { return m_launcherNames[std::size_t(k - 1)]; } // LabelNameLien<k>
    QLineEdit *seriesPathEdit() const { return m_seriesPathEdit; } // edtPathSA: the last series file
    QLineEdit *seriesModeEdit() const { return m_seriesModeEdit; } // edtMemorySA: "NEW" or "EDIT"

    // Shows the application's current hint in the status bar.
    void ShowHintInStatusBar(const QString &hint);

private:
    void buildToolBar();
    void buildMenus();
    void buildPages();

    QMainWindow &m_w;
    QWidget &m_client;
    std::function<void()> m_quit;
    QStatusBar *m_status = nullptr;
    QWidget *m_toolBar = nullptr;
    PageControl *m_pages = nullptr;
    QMenu *m_options = nullptr;
    QMenu *m_infos = nullptr;
    QMenu *m_aide = nullptr;
    std::array<QWidget *, kTabCount> m_tabs{};
    QToolButton *m_quitButton = nullptr;
    QToolButton *m_optionsButton = nullptr;
    QToolButton *m_printerButton = nullptr;
    QToolButton *m_formatButton = nullptr;
    QToolButton *m_orientationButton = nullptr;
    QToolButton *m_informationButton = nullptr;
    QToolButton *m_helpButton = nullptr;
    QToolButton *m_supervisionButton = nullptr;
    QWidget *m_shortcutsSeparator = nullptr;
    QAction *m_printTemplateItem = nullptr;
    QAction *m_faceColourItem = nullptr;
    QAction *m_standardFaceColourItem = nullptr;
    QAction *m_frameColourItem = nullptr;
    QAction *m_standardFrameColourItem = nullptr;
    QAction *m_replacePrePrintPanelItem = nullptr;
    QAction *m_giantDisplayItem = nullptr;
    QAction *m_seriesItem = nullptr;
    QAction *m_headerEditorItem = nullptr;
    QAction *m_journalItem = nullptr;
    QAction *m_bankNotesItem = nullptr;
    QAction *m_layoutSettingsItem = nullptr;
    QAction *m_backupItem = nullptr;
    QAction *m_desktopBackupItem = nullptr;
    QAction *m_copyUserFolderItem = nullptr;
    QAction *m_restoreItem = nullptr;
    QAction *m_renameFormatItem = nullptr;
    QAction *m_launchersItem = nullptr;
    QAction *m_formatShortcutsItem = nullptr;
    QAction *m_backItem = nullptr;
    QAction *m_controlSettingsItem = nullptr;
    QAction *m_fontSettingsItem = nullptr;
    QAction *m_printSettingsItem = nullptr;
    QAction *m_signatureItem = nullptr;
    QAction *m_slantedLabelItem = nullptr;
    QAction *m_preferencesItem = nullptr;
    QAction *m_aboutItem = nullptr;
    QAction *m_licenceItem = nullptr;
    QAction *m_creditsItem = nullptr;
    QAction *m_websiteItem = nullptr;
    QAction *m_ipLookupItem = nullptr;
    QAction *m_updateCheckItem = nullptr;
    QAction *m_principlesItem = nullptr;
    QAction *m_faqItem = nullptr;
    QLineEdit *m_seriesPathEdit = nullptr;
    QLineEdit *m_seriesModeEdit = nullptr;
    std::array<QAction *, 4> m_dateStyleItems{};
    std::array<QLabel *, 2> m_launcherNames{};
};
