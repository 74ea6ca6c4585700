#pragma once

#include <QString>

// The number of the next cheque of an account, as decimal text.
class ChequeNumber
{
public:
    // The number that follows text: its integer value plus one, in plain decimal (leading zeros
    // go: "0012345" gives "12346"), of any length. An empty text stays empty. A text that is not
    // a decimal integer (optional sign, then digits only) raises QuillaneError with the
    // invalid-integer message.
    static QString advance(const QString &text);
};
