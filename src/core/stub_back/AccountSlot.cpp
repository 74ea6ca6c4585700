/*
 * Turns a bank format index and an account number into a checked slot, then turns the slot into
 * the section and key names its settings are stored under. The constructor is private, so slots
 * come from make, which tests the range, from fromSelection, which goes through make, or from all,
 * which walks the format table itself. That is why format and keyName look the row up again
 * without testing for a missing one.
 */
#include "core/stub_back/AccountSlot.h"

#include "core/formats/BankFormatTable.h"

std::optional<AccountSlot> AccountSlot::make(int formatIndex, int account)
{
    const BankFormat *format = BankFormatTable::byIndex(formatIndex);
    // Accounts count from 1, so for a format with 3 accounts both 0 and 4 give no slot. The null
    // test must come first because AccountCount is read through the pointer.
    if (!format || account < 1 || account > format->AccountCount)
        return std::nullopt;
    return AccountSlot(formatIndex, account);
}

std::optional<AccountSlot> AccountSlot::fromSelection(std::optional<int> checkedFormat, int checkedAccount)
{
    if (!checkedFormat)
        return std::nullopt;
    return make(*checkedFormat, checkedAccount);
}

const std::vector<AccountSlot> &AccountSlot::all()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The range needs no test here, since the loop bounds are the same as in make.
    static const std::vector<AccountSlot> slots = [] {
        std::vector<AccountSlot> v;
        for (const BankFormat &f : BankFormatTable::rows())
            for (int n = 1; n <= f.AccountCount; ++n)
                v.push_back(AccountSlot(f.BankFormatIndex, n));
        return v;
    }();
    return slots;
}

QString AccountSlot::sectionName(Section section)
{
    return section == Section::Stub ? QStringLiteral("SOUCHESUP") : QStringLiteral("DOS CHEQUE");
}

const QStringList &AccountSlot::itemSuffixes(Section section)
{
    static const QStringList stub = {
        QStringLiteral("SoucheL1Text"),     QStringLiteral("SoucheL2Text"),      QStringLiteral("SoucheL3Text"),
        QStringLiteral("SoucheH.Text"),     QStringLiteral("SoucheL1V"),         QStringLiteral("SoucheL2V"),
        QStringLiteral("SoucheL3V"),        QStringLiteral("SoucheL1H"),         QStringLiteral("SoucheL2H"),
        QStringLiteral("SoucheL3H"),        QStringLiteral("SoucheCheckedDate"), QStringLiteral("SoucheCheckedBen"),
        QStringLiteral("SoucheCheckedSom"), QStringLiteral("SoucheVDat"),        QStringLiteral("SoucheHDat"),
        QStringLiteral("SoucheVBen"),       QStringLiteral("SoucheHBen"),        QStringLiteral("SoucheVSom"),
        QStringLiteral("SoucheHSom"),
    };
    static const QStringList back = {
        QStringLiteral("DosChqL1"),  QStringLiteral("DosChqL2"),  QStringLiteral("DosChqL3"),
        QStringLiteral("DosChqL4"),  QStringLiteral("LogoH"),     QStringLiteral("LogoB"),
        QStringLiteral("LogoXH"),    QStringLiteral("LogoYH"),    QStringLiteral("LogoXB"),
        QStringLiteral("LogoYB"),    QStringLiteral("LogoAmpXH"), QStringLiteral("LogoAmpYH"),
        QStringLiteral("LogoAmpXB"), QStringLiteral("LogoAmpYB"),
    };
    return section == Section::Stub ? stub : back;
}

QString AccountSlot::SlotKeyName(const std::optional<AccountSlot> &slot, Section section, const QString &suffix)
{
    return slot ? slot->keyName(section, suffix) : QString();
}

const BankFormat &AccountSlot::format() const
{
    return BankFormatTable::at(m_format);
}

QString AccountSlot::keyName(Section section, const QString &suffix) const
{
    const BankFormat &f = format();
    const QString &prefix = section == Section::Stub ? f.StubPrefix : f.SlotPrefix;
    // With the prefix P, account 2 and the suffix LogoXH, the key is PCpt2LogoXH.
    return prefix + QStringLiteral("Cpt") + QString::number(m_account) + suffix;
}
