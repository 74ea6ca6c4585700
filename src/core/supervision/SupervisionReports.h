#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <span>

#include "values/PrintPlacement.h"

class IniFile;
struct BankFormat;

// The texts of the console's reports, built from what they read, without the window.
namespace SupervisionReports {

// 63 equals signs.
QString separator();

// "Lundi 14 décembre 2026 à 09:05".
QString longDateStamp(const QDateTime &moment);
// "14-12-26_09h05".
QString fileStamp(const QDateTime &moment);
// n with the system's thousands separators (the French ones on a machine without a language).
QString formatThousands(qint64 n);
// -1 when there is no such file.
qint64 fileSizeOf(const QString &path);

// key=value for each key of the section, in file order; nothing when it is missing.
QStringList sectionLines(const IniFile &ini, const QString &section);
// The lines that hold the text, letter case kept.
QStringList linesHolding(const QStringList &lines, const QString &text);
// The blocks of the old layout keys of [BANQUES]: the Adaptable formats or the SG formats.
QStringList oldKeyBlocks(bool adaptables, const QStringList &banquesLines);

// "(Cette liste comporte ...)" and its line break: the count message of a list report.
struct CountTexts {
    const char *none;
    const char *one;
    const char *manySuffix; // after "(Cette liste comporte " + n
};
QString countLine(qsizetype n, const CountTexts &texts);

// A journal file of the versions before 6 and its description line.
struct LegacyJournal {
    QString file;
    QString description;
    bool operator==(const LegacyJournal &) const = default;
};
// The 96 names in their order.
const QList<LegacyJournal> &legacyJournals();
// The names of these formats' journals, each format's at its LegacyListPlace, with those of the two
// former Adaptable formats.
QList<LegacyJournal> legacyJournalsOf(std::span<const BankFormat> formats);
// The six journals of the Adaptable formats: V1 to V3, then H1 to H3.
QList<LegacyJournal> adaptableJournals();

// The current printer and the print settings, as the main window holds them.
struct PrinterFacts {
    QString name;
    PrintPlacement::Position position = PrintPlacement::Position::None; // the checked one
    QString positionText;                                               // the checked one in words
    // The device's figures in pixels, 0 without a printer.
    int dpiX = 0, dpiY = 0;
    int physicalWidth = 0, physicalHeight = 0, printableWidth = 0, printableHeight = 0;
    int offsetX = 0, offsetY = 0;
    // The texts of the offset edits, as typed.
    QString stdX, vertical2, vertical3, laserH, laserL, a4BasL, a4BasH;
};

// The printer report: the position, the printer, its properties, the offsets of both print tabs and
// the printers listed.
QStringList printerReport(const PrinterFacts &facts, const QStringList &printers);
// The print settings the user shares: version, printer, the checked position with its offsets and
// the three questions to answer.
QStringList printSharingLines(const QString &version, const PrinterFacts &facts);

} // namespace SupervisionReports
