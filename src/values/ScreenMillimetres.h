#pragma once

// Millimetres on the cheque to pixels of the on-screen cheque (truncated toward zero).
inline int MillimetresToScreenX(int mm)
{
    return mm * 100 / 26;
}
inline int MillimetresToScreenY(int mm)
{
    return mm * 100 / 30;
}
