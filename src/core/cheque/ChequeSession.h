#pragma once

#include "core/cheque/ChequeDraft.h"

#include <QObject>

// The cheque in hand and the selection it is drawn on (the format's index and the account slot).
// Whoever assembles a draft shows it here; every change is signalled once.
class ChequeSession : public QObject
{
    Q_OBJECT
public:
    explicit ChequeSession(QObject *parent = nullptr);

    const ChequeDraft &draft() const { return m_draft; }
    // The selection follows the draft's format and account.
    void show(const ChequeDraft &draft);

    // The format's index, -1 while no format is chosen; the account slot, 0 while none.
    int formatIndex() const { return m_formatIndex; }
    int account() const { return m_account; }
    void select(int formatIndex, int account);

Q_SIGNALS:
    // The draft or the selection changed.
    void changed();

private:
    ChequeDraft m_draft;
    int m_formatIndex = -1;
    int m_account = 0;
};
