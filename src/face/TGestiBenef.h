#pragma once

#include "face/ListEditor.h"

// The payee list editor.
class TGestiBenef : public ListEditor
{
    Q_OBJECT
public:
    explicit TGestiBenef(TMainFormQL &w);
};
