#include "core/cheque/ChequeSession.h"

#include "values/BankFormat.h"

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

void ChequeSession::show(const ChequeDraft &draft)
{
    if (draft == m_draft)
        return;
    m_draft = draft;
    Q_EMIT changed();
}

int ChequeSession::formatIndex() const
{
    return m_draft.format ? m_draft.format->BankFormatIndex : -1;
}
