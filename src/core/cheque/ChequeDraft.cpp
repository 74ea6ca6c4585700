/*
 * Puts three stars before the figures and starFill after them, and reads layout texts as whole
 * millimetres: " 12 " gives 12, "12,5" gives nothing.
 */
#include "core/cheque/ChequeDraft.h"

QString ChequeDraft::printedFigures() const
{
    return QStringLiteral("***") + amountFigures + starFill;
}

std::optional<int> ChequeDraft::Layout::millimetres(int field) const
{
    const auto it = texts.find(field);
    if (it == texts.end())
        return std::nullopt;
    bool ok = false;
    const int value = it->second.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}
