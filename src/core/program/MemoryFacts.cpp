/*
 * Reads the kernel's memory report and turns it into byte counts, a load percentage and display
 * text. current passes the file to parse; when it cannot be opened the figures stay 0, which
 * loadPercent reports as 0.
 */
#include "core/program/MemoryFacts.h"

#include <QFile>
#include <QList>

int MemoryFacts::loadPercent() const
{
    // This also avoids a division by zero and an unsigned wrap in the subtraction below.
    if (totalBytes == 0 || availableBytes > totalBytes)
        return 0;
    // The division truncates: 16 bytes with 6 available is 62.5, so 62.
    return static_cast<int>((totalBytes - availableBytes) * 100 / totalBytes);
}

MemoryFacts MemoryFacts::parse(const QByteArray &meminfo)
{
    MemoryFacts f;
    bool haveAvailable = false;
    std::uint64_t freeBytes = 0;
    for (const QByteArray &line : meminfo.split('\n')) {
        const QList<QByteArray> parts = line.simplified().split(' ');
        if (parts.size() < 2)
            continue;
        bool ok = false;
        const std::uint64_t value = parts[1].toULongLong(&ok);
        if (!ok)
            continue;
        // The report's kB means 1024 bytes; a value without that unit is taken as it is.
        const std::uint64_t bytes = parts.size() > 2 && parts[2] == "kB" ? value * 1024 : value;
        if (parts[0] == "MemTotal:")
            f.totalBytes = bytes;
        else if (parts[0] == "MemAvailable:") {
            f.availableBytes = bytes;
            haveAvailable = true;
        } else if (parts[0] == "MemFree:")
            freeBytes = bytes;
    }
    // Older kernels have no MemAvailable line, so free memory stands in for it. Deciding after the
    // loop makes the line order irrelevant.
    if (!haveAvailable)
        f.availableBytes = freeBytes;
    return f;
}

MemoryFacts MemoryFacts::current()
{
    QFile f(QStringLiteral("/proc/meminfo"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return parse(f.readAll());
}

QString MemoryFacts::kilobytes(std::uint64_t bytes, const QLocale &locale)
{
    const std::uint64_t kib = bytes / 1024;
    // The picture "#,###" shows nothing for zero.
    if (kib == 0)
        return QStringLiteral(" Ko");
    QLocale l = locale;
    // Clears the option that would suppress the thousands separators, whatever the given locale
    // has set.
    l.setNumberOptions(l.numberOptions() & ~QLocale::OmitGroupSeparator);
    return l.toString(static_cast<qulonglong>(kib)) + QStringLiteral(" Ko");
}
