#pragma once

#include <QString>

// How a format's layout tab and cheque face are built: the common two-words-line layout, the
// three-words-line layout of CreditAgricole3L, or CESU (its tab lies directly in PageCtrlBase).
enum class LayoutShape { Standard, ThreeLine, Cesu };

// What the format's print routine adds, in millimetres, to the layout values of each printed
// element: vertical corrections are zero or negative, horizontal ones zero or one. The words
// lines share one vertical correction and have no horizontal one.
struct FacePrintCorrection {
    int wordsY, payeeY, figuresY, placeY, dateY;
    int payeeX, figuresX, placeX, dateX;
};

// One bank cheque format. Everything is constant; the display name the user sees is the
// caption of the format's menu item, which starts as DefaultName.
struct BankFormat {
    int BankFormatIndex;      // 0..25, the order of every list of formats
    QString MenuItem;         // item of ppmChoixBanque
    QString DefaultName;      // display name until renamed; default of [NOMS BANQUES] NomsKey
    QString NomsKey;          // key of the display name in [NOMS BANQUES]
    QString TabCaption;       // design caption of FormatTab
    QString TabHint;          // hint of FormatTab
    QString FormatTab;        // tab sheet of the layout edits and the reset button
    QString LetterTab;        // tab of PageCtrlBase holding PageControl; empty for CESU
    QString PageControl;      // page control holding FormatTab; empty for CESU
    int TabOrder;             // place of FormatTab among all the format tabs, letter tab by letter tab
    QString SelectionHandler; // Interface<Bank>
    QString PrintRoutine;     // PrintChq<Bank>
    int PrintOrder;           // place of the format among those the print dispatch tests
    FacePrintCorrection PrintCorrection;
    QString LegacyJournalCode; // journal names before version 6
    QString LegacyJournalSuffix;
    // The format's journals in the console's list of the journal names before version 6: their
    // place in it (the two former Adaptable formats hold places of their own), the name part before
    // the account digit (LegacyJournalCode but for CreditAgricole3L), and the label and suffix of
    // their descriptions.
    int LegacyListPlace;
    QString LegacyListCode;
    QString LegacyListLabel;
    QString LegacyListSuffix;
    QString JournalInfix;  // between the display name and the account digit
    QString BanquesPrefix; // layout keys in [BANQUES]: prefix + field number
    QString SpinSuffix;    // layout edits Edit<N>Bq<SpinSuffix>
    // Place of the layout in the settings load and save (CESU's, last, loads after the display
    // names), and the splash bar's value once it is loaded.
    int SettingsOrder;
    int LoadSplashValue;
    int EmptyFiguresTop; // what the layout edit 10 (top of the figures) shows once emptied
    QString ResetButton; // factory reset button
    // Where the shape does not place the reset button: its own left edge and width, 0 for the
    // shape's; its own hint, empty for the common one.
    int ResetButtonLeft;
    int ResetButtonWidth;
    QString ResetButtonHint;
    QString ChoixKey;       // Compte<n><ChoixKey> and Cheque<n><ChoixKey> in [CHOIX BANQUE]
    QString SlotPrefix;     // per-account keys of [DOS CHEQUE]
    QString StubPrefix;     // per-account keys of [SOUCHESUP]
    int AccountCount;       // 3, or 9 for the two Société Générale formats
    QString RenameEdit;     // the format's name edit in the renaming dialog
    QString RenameEditText; // that edit's design text
    QString ShortcutItem;   // the format's caption in the shortcut dialog's list
    LayoutShape Shape;

    QString drawItemHandler() const { return MenuItem + QStringLiteral("DrawItem"); }
    QString resetHandler() const { return ResetButton + QStringLiteral("Click"); }
    // The journal file name of the versions before 6, for account 1..AccountCount.
    QString legacyJournalFileName(int account) const
    {
        return QStringLiteral("J_") + LegacyJournalCode + QString::number(account) + LegacyJournalSuffix +
               QStringLiteral(".TXT");
    }
};
