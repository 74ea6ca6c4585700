#pragma once

#include "core/formats/LayoutField.h"

#include <QString>

#include <functional>
#include <optional>

// The layout each bank format comes with, in whole millimetres; what its reset button writes and
// what the start-up test compares the layout edits with.
class FactoryLayout
{
public:
    // None when the format has no such field.
    static std::optional<int> value(int formatIndex, LayoutFieldNumber number);
    // The plain decimal text of value(); empty when the format has no such field.
    static QString text(int formatIndex, LayoutFieldNumber number);

    // The menu item written on the row that holds the format's values: the rows follow the format
    // table, and this says whether they still do. Empty for no format.
    static QString rowMenuItem(int formatIndex);

    // True when textOf(N) equals the factory text for every field of the format. Texts are
    // compared exactly ("042" and " 42" differ from "42"), in the reset order, and textOf is not
    // asked again after the first difference.
    static bool matches(int formatIndex, const std::function<QString(LayoutFieldNumber)> &textOf);
};
