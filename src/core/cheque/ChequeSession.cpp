/*
 * Builds the cheque in hand by running every registered part in turn over one fresh draft, so a
 * later part can overwrite what an earlier one set.
 */
#include "core/cheque/ChequeSession.h"

ChequeSession::ChequeSession(QObject *parent) : QObject(parent) {}

void ChequeSession::addPart(Part part)
{
    m_parts.push_back(std::move(part));
}

ChequeDraft ChequeSession::inHand() const
{
    ChequeDraft d;
    for (const Part &part : m_parts)
        part(d);
    return d;
}
