#pragma once

#include "areas/face/ThreeColumnList.h"

// The recurring payments: title, payee label and amount; choosing one fills the cheque face.
class TListRecur : public ThreeColumnList
{
    Q_OBJECT
public:
    // What choosing a payment fills on the cheque face.
    struct Payment {
        std::function<bool(const QString &)> takesPickedAmount;
        std::function<bool(const QString &)> takeListPayee;
        QLineEdit *amountEdit;
    };

    TListRecur(WindowFrame &w, const Face &face, const Payment &payment);

    // The face's context-menu item: the window, modal, released after.
    static void ListPaieRecurClick(WindowFrame &w, const Face &face, const Payment &payment);
    static const Variant &variant();

protected:
    void choose(int record) override;

private:
    const Payment m_payment;
};
