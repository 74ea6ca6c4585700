#include "core/cheque/ChequeSession.h"

#include "values/BankFormat.h"

ChequeSession::ChequeSession(QObject *parent) : QObject(parent) {}

void ChequeSession::show(const ChequeDraft &draft)
{
    const int index = draft.format ? draft.format->BankFormatIndex : -1;
    if (draft == m_draft && index == m_formatIndex && draft.account == m_account)
        return;
    m_draft = draft;
    m_formatIndex = index;
    m_account = draft.account;
    Q_EMIT changed();
}

void ChequeSession::select(int formatIndex, int account)
{
    if (formatIndex == m_formatIndex && account == m_account)
        return;
    m_formatIndex = formatIndex;
    m_account = account;
    Q_EMIT changed();
}
