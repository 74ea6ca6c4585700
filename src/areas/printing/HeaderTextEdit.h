#pragma once

#include <QTextEdit>

#include <optional>

// The header template's text: a rich edit whose left margin carries a red bar from the first line
// that starts more than kHeaderLimit pixels below the top of the document, where the cheque prints.
class HeaderTextEdit : public QTextEdit
{
public:
    static constexpr int kHeaderLimit = 900;
    static constexpr int kMargin = 8;
    using QTextEdit::QTextEdit;
    // The bar's top in viewport pixels; nothing when no line starts past the limit.
    std::optional<int> limitBarTop() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
