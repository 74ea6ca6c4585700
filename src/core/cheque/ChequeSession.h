#pragma once

#include "core/cheque/ChequeDraft.h"

#include <QObject>

#include <functional>
#include <vector>

// The cheque in hand. Each area that holds a part of it (the face its fields, the formats their
// selection and layout, the stub its lines, printing its extras and placement) gives that part
// here, reading its own controls; every other code reads the cheque from the session.
class ChequeSession : public QObject
{
    Q_OBJECT
public:
    explicit ChequeSession(QObject *parent = nullptr);

    // Fills the parts of the cheque that one area holds; the parts run in the order they were given.
    using Part = std::function<void(ChequeDraft &)>;
    void addPart(Part part);

    // The cheque in hand as the areas hold it now.
    ChequeDraft inHand() const;

    // The cheque last shown: the one a print took.
    const ChequeDraft &draft() const { return m_draft; }
    // The cheque a print takes, whole.
    void show(const ChequeDraft &draft) { m_draft = draft; }

private:
    std::vector<Part> m_parts;
    ChequeDraft m_draft;
};
