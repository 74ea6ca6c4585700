/*
 * Builds the settings keys for one account of a format: the account key is assembled here, while
 * the cheque key is left to NumberStore, which gets the account from numberAccount.
 */
#include "core/formats/AccountNumberKeys.h"

#include "core/formats/BankFormatTable.h"

#include <QtGlobal>

namespace {

QString key(const char *family, const BankFormat &format, int account)
{
    Q_ASSERT(account >= 1 && account <= format.AccountCount);
    // For account 2 of HSBC this gives Compte2CCF.
    return QLatin1String(family) + QString::number(account) + format.ChoixKey;
}

} // namespace

QString AccountNumberKeys::accountNumberKey(const BankFormat &format, int account)
{
    return key("Compte", format, account);
}

QString AccountNumberKeys::chequeNumberKey(const BankFormat &format, int account)
{
    return NumberStore::key(numberAccount(format, account));
}

NumberStore::Account AccountNumberKeys::numberAccount(const BankFormat &format, int account)
{
    Q_ASSERT(account >= 1 && account <= format.AccountCount);
    return {BankFormatTable::choiceValue(format.BankFormatIndex), format.ChoixKey, account};
}
