#pragma once

#include "core/cheque/NumberStore.h"
#include "values/BankFormat.h"

#include <QString>

// Keys of the account number and of the next cheque number of one account of a format, in
// [CHOIX BANQUE]: "Compte"/"Cheque", the account digit 1..AccountCount, the format's ChoixKey.
class AccountNumberKeys
{
public:
    static QString section() { return NumberStore::section(); }
    // Asserts 1 <= account <= format.AccountCount.
    static QString accountNumberKey(const BankFormat &format, int account);
    static QString chequeNumberKey(const BankFormat &format, int account);
    // The account as the number store keeps its next cheque number.
    static NumberStore::Account numberAccount(const BankFormat &format, int account);
};
