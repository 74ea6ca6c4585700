// Fuzz target of the journal readers: any bytes, Windows-1252 and UTF-8 lines mixed, entries cut
// or damaged, give lines, counts and CSV rows, never a crash or a hang; the readers agree with
// one another on what they find.
#include "core/cheque/JournalSchema.h"
#include "core/printing/JournalCsvExport.h"
#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The readers of views are given the fuzzer's own buffer, so that a read past its end is seen.
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));

    // The text readers: one line of text per line of bytes, none holding a line end.
    const QStringList lines = JournalSchema::textLines(input);
    qsizetype byteLines = 0;
    JournalSchema::forEachLine(input, [&](QByteArrayView, qsizetype) {
        ++byteLines;
        return true;
    });
    require(lines.size() == byteLines);
    for (const QString &line : lines) {
        require(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
        JournalSchema::valueOf(JournalField::Cheque, line);
        JournalSchema::accountOf(line);
    }

    // The byte readers: the kept lines are in the code page, without the stub mark.
    qsizetype kept = 0;
    JournalSchema::forEachKeptLine(input, [&](QByteArrayView line, qsizetype) {
        require(!line.contains(JournalSchema::StubMarkByte));
        ++kept;
        return true;
    });
    require(kept <= byteLines);

    // The window's count, whole or line by line, is the number of rows of the plain export.
    JournalCsvExport::EntryCounter whole;
    whole.add(input);
    JournalCsvExport::EntryCounter sliced;
    // Slices end at a line feed, as the window reads them, so that no CR LF is split.
    for (qsizetype start = 0; start < input.size();) {
        const qsizetype lf = input.indexOf('\n', start);
        const qsizetype end = lf < 0 ? input.size() : lf + 1;
        sliced.add(input.sliced(start, end - start));
        start = end;
    }
    require(whole.entries() == sliced.entries());
    for (int stored : {1, 2, 77, 78}) {
        const JournalCsvExport::Result r =
            JournalCsvExport::build(*JournalCsvExport::variant(stored), input.toByteArray(), QStringLiteral("euros"));
        if (stored == 1)
            require(r.structureOk && r.rows == whole.entries());
        require(r.structureOk ? r.bytes.endsWith("\r\n") : r.bytes.isEmpty());
    }
    return 0;
}
