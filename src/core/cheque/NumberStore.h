#pragma once

#include <QString>

#include <optional>

class IniFile;

// The next cheque number of every account of every format, in [CHOIX BANQUE] of the settings
// file. The start-up, the restore and the print read and write it here only, so that none of
// them can take another key for the same number.
class NumberStore
{
public:
    // One account of a format as its keys name it.
    struct Account {
        int choiceValue = 0; // the format as [CHOIX BANQUE] Banque stores it
        QString choixKey;    // the format's ChoixKey
        int account = 0;     // 1..AccountCount
    };

    static QString section() { return QStringLiteral("CHOIX BANQUE"); }
    // "Cheque" + the account digit + the format's ChoixKey.
    static QString key(const Account &account);

    explicit NumberStore(const IniFile &settings) : m_settings(settings) {}

    // Whether the account was the current one at the last close: the stored format (low byte of
    // Banque) and account (low byte of Compte, account 1 when it names none of 1..9).
    bool currentAtLastClose(const Account &account) const;
    // The number the account's next cheque takes once these settings are loaded: its own key; for
    // the account current at the last close without that key, the number its panel showed then
    // (NumChqEnCours). Empty for none.
    QString next(const Account &account) const;

    // Stores the account's next number under its own key and, for the account current at the last
    // close, as the panel's text too, so that both keys the start-up may read tell one number.
    // Raises FileWriteError when the file cannot be written.
    static void setNext(IniFile &settings, const Account &account, const QString &number);

    // The key of the number the panel showed at the last close.
    static QString shownKey() { return QStringLiteral("NumChqEnCours"); }
    // The value stored under an account's key, if the key is there.
    static std::optional<QString> stored(const IniFile &settings, const QString &key);
    // The account's key as given, or gone (nothing); NumChqEnCours is left alone.
    static void putKey(IniFile &settings, const QString &key, const std::optional<QString> &number);

private:
    const IniFile &m_settings;
};
