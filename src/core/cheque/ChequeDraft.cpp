#include "core/cheque/ChequeDraft.h"

QString ChequeDraft::printedFigures() const
{
    return QStringLiteral("***") + amountFigures + starFill;
}
