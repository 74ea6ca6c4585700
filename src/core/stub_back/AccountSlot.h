#pragma once

#include "values/BankFormat.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// One bank format with one of its accounts (1..AccountCount): 90 slots. The upper stub and the
// back of the cheque keep their settings per slot, under keys built here.
class AccountSlot
{
public:
    // Stub: section SOUCHESUP, keys from StubPrefix. Back: section DOS CHEQUE, from SlotPrefix.
    enum class Section { Stub, Back };

    static constexpr int Count = 90;

    // None when the format index or the account is out of range for the format.
    static std::optional<AccountSlot> make(int formatIndex, int account);
    // The slot of the main window's selection: the checked format item (none while BqDefaut or
    // no item is checked) and the checked account radio 1..9. None when that account is beyond
    // the format's AccountCount.
    static std::optional<AccountSlot> fromSelection(std::optional<int> checkedFormat, int checkedAccount);
    // Every slot, by BankFormatIndex then account.
    static const std::vector<AccountSlot> &all();

    static QString sectionName(Section section);
    // The per-slot items of a section: 19 for the stub, 14 for the back.
    static const QStringList &itemSuffixes(Section section);
    // The key of an item for a slot, or the empty text when there is no slot.
    static QString SlotKeyName(const std::optional<AccountSlot> &slot, Section section, const QString &suffix);

    const BankFormat &format() const;
    int formatIndex() const { return m_format; }
    int account() const { return m_account; }
    // Prefix of the section, "Cpt", the account digit, the suffix.
    QString keyName(Section section, const QString &suffix) const;

    friend bool operator==(const AccountSlot &, const AccountSlot &) = default;

private:
    AccountSlot(int format, int account) : m_format(format), m_account(account) {}

    int m_format;
    int m_account;
};
