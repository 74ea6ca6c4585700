#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <cstdint>

// The memory figures of the about box, from the kernel's memory report, in 64 bits.
struct MemoryFacts {
    std::uint64_t totalBytes = 0;
    std::uint64_t availableBytes = 0;

    // The memory in use, in whole percent of the total; 0 when the total is unknown.
    int loadPercent() const;

    // From the text of /proc/meminfo ("MemTotal:  16314588 kB").
    static MemoryFacts parse(const QByteArray &meminfo);
    static MemoryFacts current();

    // The total in kibibytes, digits grouped by the locale's thousands separator, then " Ko".
    static QString kilobytes(std::uint64_t bytes, const QLocale &locale = QLocale());
};
