#pragma once

#include "values/JournalSelection.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>

// One printed cheque as the journal records it. The window code fills it from the controls
// (names in the comments) right after the print job; JournalFile writes it, in the layout of
// JournalSchema.
struct JournalEntry {
    JournalSelection selection;
    bool journalOn = false; // LedU visible: an entry is written only then
    bool inverted = false;  // cbInversEcritures: the new entry goes first in the file

    QDateTime writtenAt; // the moment of writing (line 1) and its week (line 2)
    // Fill mode radio buttons.
    bool rbTags = false;
    bool rbTagsChars = false;
    bool rbTagsLine = false;
    QString optionalLine;  // EditLigneOptionnelle
    QString accountNumber; // caption of RbPanelNumeroCpt
    QString chequeNumber;  // caption of RbPanelNumeroChq, before the advance

    bool stubShown = false; // RbPanelSoucheHaute visible
    bool cbDateSouche = false;
    bool cbBenSouche = false;
    bool cbSomSouche = false;
    std::array<QString, 3> stubLines; // EditLigne1SoucheHaute..EditLigne3SoucheHaute

    std::array<QString, 3> wordsLines; // Label8, Label9, Label10
    QString currencyPlural;            // EditMonaiePluriel
    QString amountFigures;             // EditCurrency
    QString payee;                     // Label_BEN of the series runner, or PayeeCopy
    bool payeeFromSeries = false;      // SerieAutomatique open: the payee is not cut
    QString place;                     // EditLieu
    QString date;                      // EditDate

    // The block, every line ended by CR LF, three empty lines last.
    QString text() const;
    // The block in Windows-1252.
    QByteArray bytes() const;

    // "d mmmm yyyy à hh:mm:ss" with French month names.
    static QString DatagePrecis(const QDateTime &moment);
    // ISO 8601 week of the date (53 in a year that has 53 weeks).
    static int NumeroSemaine(const QDate &date);
    // " " for account 1, " 2 " .. " 9 " for the others, empty for none.
    static QString GetTagCompteJournal(int account);
    // How the account line of an entry starts, up to the account number; the readers find an
    // account's entries by it.
    static QString accountLineStart(int account, const QString &displayName);
};
