#pragma once

// How many decimals the amount in figures carries: two by default, three with "Forcer à trois
// décimales" (cb3decimal), none with "Refuser les décimales" (cbNoDecimal).
enum class AmountDecimals { Two, Three, None };
