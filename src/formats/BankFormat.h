#pragma once

#include <QString>

// How a format's layout tab and cheque face are built: the common two-words-line layout, the
// three-words-line layout of CreditAgricole3L, or CESU (its tab lies directly in PageCtrlBase).
enum class LayoutShape { Standard, ThreeLine, Cesu };

// One bank cheque format. Everything is constant; the display name the user sees is the
// caption of the format's menu item, which starts as DefaultName.
struct BankFormat {
    int BankFormatIndex;       // 0..25, the order of every list of formats
    QString MenuItem;          // item of ppmChoixBanque
    QString DefaultName;       // display name until renamed; default of [NOMS BANQUES] NomsKey
    QString NomsKey;           // key of the display name in [NOMS BANQUES]
    QString TabCaption;        // design caption of FormatTab
    QString TabHint;           // hint of FormatTab
    QString FormatTab;         // tab sheet of the layout edits and the reset button
    QString LetterTab;         // tab of PageCtrlBase holding PageControl; empty for CESU
    QString PageControl;       // page control holding FormatTab; empty for CESU
    QString SelectionHandler;  // Interface<Bank>
    QString PrintRoutine;      // PrintChq<Bank>
    QString LegacyJournalCode; // journal names before version 6
    QString LegacyJournalSuffix;
    QString JournalInfix;  // between the display name and the account digit
    QString BanquesPrefix; // layout keys in [BANQUES]: prefix + field number
    QString SpinSuffix;    // layout edits Edit<N>Bq<SpinSuffix>
    QString ResetButton;   // factory reset button
    QString ChoixKey;      // Compte<n><ChoixKey> and Cheque<n><ChoixKey> in [CHOIX BANQUE]
    QString SlotPrefix;    // per-account keys of [DOS CHEQUE]
    QString StubPrefix;    // per-account keys of [SOUCHESUP]
    int AccountCount;      // 3, or 9 for the two Société Générale formats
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
