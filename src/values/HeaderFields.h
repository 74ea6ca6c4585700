#pragma once

class QLineEdit;
struct PrintPosition;

// The main window's fields of the letter header, as the header's print reads and fills them: the
// template's path, the closing formulas, the free values and the checked print position.
class HeaderFields
{
public:
    // edtPathRTF
    virtual QLineEdit *headerPathEdit() const = 0;
    // polit_1 ... polit_5
    virtual QLineEdit *closingFormulaEdit(int k) const = 0;
    // div_1 ... div_9
    virtual QLineEdit *freeValueEdit(int k) const = 0;
    // None when no position is checked.
    virtual const PrintPosition *checkedPosition() const = 0;

protected:
    ~HeaderFields() = default;
};
