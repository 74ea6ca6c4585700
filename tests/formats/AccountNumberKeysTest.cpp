/*
 * Checks that the settings keys of an account are built from the format's choice key and the
 * account's number, and that no two of them collide.
 */
#include "core/formats/AccountNumberKeys.h"

#include "core/formats/BankFormatTable.h"
#include "support/QtPrinters.h"

#include <QSet>

#include <gtest/gtest.h>

TEST(AccountNumberKeys, BuildCompteAndChequeKeysFromTheChoixKey)
{
    struct Case {
        const char *menuItem;
        int account;
        const char *compte, *cheque;
    };
    // For most formats the choice key equals the menu item. HSBC and LaBanquePostale are here
    // because theirs differ, CCF and BanquePostale, so a key built from the menu item would show.
    const Case cases[] = {
        {"BanquePopulaire", 1, "Compte1BanquePopulaire", "Cheque1BanquePopulaire"},
        {"CreditAgricole3L", 3, "Compte3CreditAgricole3L", "Cheque3CreditAgricole3L"},
        {"SocieteGenerale_", 9, "Compte9SocieteGenerale_", "Cheque9SocieteGenerale_"},
        {"SocieteGenerale_", 7, "Compte7SocieteGenerale_", "Cheque7SocieteGenerale_"},
        {"HSBC", 2, "Compte2CCF", "Cheque2CCF"},
        {"LaBanquePostale", 3, "Compte3BanquePostale", "Cheque3BanquePostale"},
        {"AXA", 1, "Compte1AXA", "Cheque1AXA"},
    };
    for (const Case &c : cases) {
        const BankFormat &f = *BankFormatTable::byMenuItem(QLatin1String(c.menuItem));
        EXPECT_EQ(AccountNumberKeys::accountNumberKey(f, c.account), QLatin1String(c.compte));
        EXPECT_EQ(AccountNumberKeys::chequeNumberKey(f, c.account), QLatin1String(c.cheque));
    }
    EXPECT_EQ(AccountNumberKeys::section(), QLatin1String("CHOIX BANQUE"));
}

TEST(AccountNumberKeys, The180KeysOfThe90AccountsAreDistinct)
{
    // Compared without case, as the settings file does, and apart from the other keys of the section.
    QSet<QString> keys = {"banque", "compte", "numchqencours", "numcptencours"};
    for (const BankFormat &f : BankFormatTable::rows())
        for (int n = 1; n <= f.AccountCount; ++n) {
            keys.insert(AccountNumberKeys::accountNumberKey(f, n).toLower());
            keys.insert(AccountNumberKeys::chequeNumberKey(f, n).toLower());
        }
    // 24 formats with 3 accounts and 2 with 9 make 72 + 18 = 90 accounts, with two keys each. The
    // set swallows a repeated key, so any collision makes the size smaller than 184.
    EXPECT_EQ(keys.size(), 4 + 180);
}
