/*
 * Keeps one process-wide list of printers, filled on first use, and the device currently chosen
 * from it. The lookups go through load, and an index is a position in that list, meaningful until
 * forget drops it. openAt builds a new device that its caller owns, while setCurrentIndex stores
 * one in the shared state and current opens it on demand. The state has no lock; the background
 * task started by prefetch only returns a list and does not touch it.
 */
#include "platform/Printers.h"

#include "platform/CupsPrinterDevice.h"
#include "platform/PdfPrinter.h"
#include "platform/QtPrinterDevice.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QPrintDialog>
#include <QPrinterInfo>

#include <algorithm>
#include <future>

const QString Printers::PdfName = QStringLiteral("PDF");

namespace {

struct Entry {
    QString name;
    bool builtInPdf = false;
};

struct State {
    bool loaded = false;
    QList<Entry> entries;
    int defaultIndex = -1;
    Printers::SystemSource source;
    bool withPdf = true;
    QHash<QString, Printers::DeviceFactory> substitutes;
    std::unique_ptr<PrinterDevice> current;
    int currentIndex = -1;
    bool currentChosen = false;
    // Good for one get(), after which it is no longer valid.
    std::future<Printers::SystemList> prefetched;
};

State &state()
{
    static State s;
    return s;
}

Printers::SystemList systemPrinters()
{
    Printers::SystemList list;
    // The names alone: a full printer description per printer would ask the print system much more.
    list.names = QPrinterInfo::availablePrinterNames();
    list.defaultName = QPrinterInfo::defaultPrinterName();
    return list;
}

// The devices hold QPrinters, which must go before the application object does.
void releaseCurrent()
{
    // currentIndex is kept, so the next current() reopens the same position, through a substitute
    // if one has been registered since.
    state().current.reset();
    state().currentChosen = false;
}

void load()
{
    State &s = state();
    if (s.loaded)
        return;
    s.loaded = true;
    s.entries.clear();
    s.defaultIndex = -1;
    // A source set by a test wins, then the prefetched list, where get() waits for the task if it
    // is still running, then a direct query.
    Printers::SystemList system = s.source ? s.source() : s.prefetched.valid() ? s.prefetched.get() : systemPrinters();
    std::stable_sort(system.names.begin(), system.names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names differing only in case are ordered by exact comparison, so the order does not
        // depend on the system's: "Beta", "alpha", "Alpha" becomes "Alpha", "alpha", "Beta".
        return c != 0 ? c < 0 : a < b;
    });
    for (const QString &name : std::as_const(system.names))
        s.entries.append({name, false});
    if (s.withPdf)
        s.entries.append({Printers::PdfName, true});
    // A position in system.names is also one in entries, since the names were copied in order and
    // PDF comes after them.
    if (!system.defaultName.isEmpty())
        s.defaultIndex = system.names.indexOf(system.defaultName);
    // With no usable system default, PDF is taken, the last entry: index 3 after three system
    // printers. Without PDF the default stays -1.
    if (s.defaultIndex < 0 && s.withPdf)
        s.defaultIndex = int(s.entries.size()) - 1;
}

void forget()
{
    // Unlike releaseCurrent alone, this also drops the index, which may name another printer once
    // the list is rebuilt.
    releaseCurrent();
    state().loaded = false;
    state().currentIndex = -1;
}

} // namespace

void Printers::prefetch()
{
    State &s = state();
    // Does nothing when the list is loaded, a source is set or a result is already waiting.
    if (!s.loaded && !s.source && !s.prefetched.valid())
        s.prefetched = std::async(std::launch::async, systemPrinters);
}

QStringList Printers::names()
{
    load();
    QStringList list;
    for (const Entry &e : std::as_const(state().entries))
        list.append(e.name);
    return list;
}

int Printers::count()
{
    load();
    return int(state().entries.size());
}

int Printers::defaultIndex()
{
    load();
    return state().defaultIndex;
}

QString Printers::defaultName()
{
    return nameAt(defaultIndex());
}

int Printers::indexOf(const QString &name)
{
    load();
    const QList<Entry> &entries = state().entries;
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].name == name)
            return i;
    return -1;
}

QString Printers::nameAt(int index)
{
    load();
    const QList<Entry> &entries = state().entries;
    return index >= 0 && index < entries.size() ? entries[index].name : QString();
}

std::unique_ptr<PrinterDevice> Printers::open(const QString &name)
{
    // An unknown name gives -1, which openAt answers with null.
    return openAt(indexOf(name));
}

std::unique_ptr<PrinterDevice> Printers::openAt(int index)
{
    load();
    const State &s = state();
    if (index < 0 || index >= s.entries.size())
        return nullptr;
    const Entry &e = s.entries[index];
    // Looked up before the kind of printer is considered, so the built-in PDF can be replaced too.
    const auto substitute = s.substitutes.constFind(e.name);
    if (substitute != s.substitutes.constEnd())
        return (*substitute)();
    if (e.builtInPdf)
        return std::make_unique<PdfPrinter>(e.name);
    return std::make_unique<CupsPrinterDevice>(e.name, QPrinterInfo::printerInfo(e.name));
}

PrinterDevice *Printers::current()
{
    State &s = state();
    // Tries the remembered index first; at the start it is -1, which fails and leads to the
    // default. The result is null when that cannot be opened either.
    if (!s.currentChosen && !setCurrentIndex(s.currentIndex))
        setCurrentIndex(defaultIndex());
    return s.current.get();
}

int Printers::currentIndex()
{
    current();
    return state().currentIndex;
}

bool Printers::setCurrentIndex(int index)
{
    State &s = state();
    // Replacing the device would destroy it in the middle of its job.
    if (s.current && s.current->printing())
        return false;
    // Opened before the old device is let go, so a failure leaves the current printer unchanged.
    std::unique_ptr<PrinterDevice> device = openAt(index);
    if (!device)
        return false;
    // The static initialiser registers the clean-up once, however often the printer changes.
    static const bool registered = (qAddPostRoutine(releaseCurrent), true);
    Q_UNUSED(registered);
    s.current = std::move(device);
    s.currentIndex = index;
    s.currentChosen = true;
    return true;
}

bool Printers::showProperties(const QString &name, QWidget *parent)
{
    // The current printer's own device is used so that accepted settings stay with it for later
    // jobs; for another printer, a temporary device is opened and goes when this function returns.
    PrinterDevice *device = current();
    std::unique_ptr<PrinterDevice> own;
    if (!device || device->name() != name) {
        own = open(name);
        device = own.get();
    }
    // The cast also gives null for a null device, so an unknown name ends here too.
    auto *qt = dynamic_cast<QtPrinterDevice *>(device);
    if (!qt || qt->printing())
        return false;
    QPrintDialog dialog(&qt->qprinter(), parent);
    dialog.setWindowTitle(QStringLiteral("Propriétés de l'imprimante %1").arg(name));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    // The settings of this printer only: the program's printer is chosen in its own list, and
    // another one picked here would be dropped.
    for (QComboBox *choice : dialog.findChildren<QComboBox *>(QStringLiteral("printers")))
        choice->setEnabled(false);
    const bool accepted = dialog.exec() == QDialog::Accepted;
    // Runs after a cancelled dialog as well as an accepted one.
    qt->restoreOutput();
    return accepted;
}

void Printers::setSystemSourceForTests(SystemSource source, bool withPdf)
{
    forget();
    state().source = std::move(source);
    state().withPdf = withPdf;
}

void Printers::substituteForTests(const QString &name, DeviceFactory factory)
{
    // The current device may have been opened before this substitute existed, so it is dropped.
    releaseCurrent();
    state().substitutes.insert(name, std::move(factory));
}

void Printers::resetForTests()
{
    forget();
    state().source = {};
    state().withPdf = true;
    state().substitutes.clear();
}
