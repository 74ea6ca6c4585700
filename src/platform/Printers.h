#pragma once

#include "platform/PrinterDevice.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;

// The printers the program can print on: the system's printers (CUPS) sorted by name, then the
// built-in printer "PDF". The list is read once and kept, so indexes stay stable for the session.
// One of them is the current printer, the one the print code uses; at first it is the default.
class Printers
{
public:
    static const QString PdfName; // "PDF"

    // Starts reading the system's list on a thread of its own, so that asking the print system
    // overlaps the start-up; the first use of the list waits for it.
    static void prefetch();

    static QStringList names();
    static int count();
    // The system's default printer when there is one, otherwise "PDF" (-1 on an empty list).
    static int defaultIndex();
    static QString defaultName();
    // -1 when no printer has that name; the first of equal names wins.
    static int indexOf(const QString &name);
    // Empty when the index is outside the list.
    static QString nameAt(int index);

    // A new device for the printer, null when there is none such.
    static std::unique_ptr<PrinterDevice> open(const QString &name);
    static std::unique_ptr<PrinterDevice> openAt(int index);

    // The current printer; null only when the list is empty. Valid until the current printer changes.
    static PrinterDevice *current();
    static int currentIndex();
    // Makes the printer of that index current with its default settings, even when it already
    // was. False, and nothing changes, when the index is outside the list or a job is running.
    static bool setCurrentIndex(int index);

    // The printer's settings dialog (paper, tray, quality), owned by the parent, where no other
    // printer can be picked. On the current printer the settings stay for its next jobs. True when
    // accepted.
    static bool showProperties(const QString &name, QWidget *parent);

    // What the system reports: its printers and the name of its default one (empty if none).
    struct SystemList {
        QStringList names;
        QString defaultName;
    };
    using SystemSource = std::function<SystemList()>;
    using DeviceFactory = std::function<std::unique_ptr<PrinterDevice>()>;

    // Tests: replace what the system reports, with or without the built-in "PDF" (without it an
    // empty source gives an empty list); forget the list read so far and the current printer.
    static void setSystemSourceForTests(SystemSource source, bool withPdf = true);
    // Tests: hand out the factory's device whenever the printer of that name is opened.
    static void substituteForTests(const QString &name, DeviceFactory factory);
    // Tests: back to the system's list, no substitutes.
    static void resetForTests();
};
