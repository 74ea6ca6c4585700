// Fuzz target of the rich-text reader: any input loads or is refused, never crashes or hangs;
// what loads is written, and what is written reads back to the same text and formats.
#include "FuzzTarget.h"
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QGuiApplication>
#include <QTextDocument>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "rtf_reader_fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = QGuiApplication::instance() ? nullptr : new QGuiApplication(argc, argv);
    (void)app;
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument doc;
    if (RtfReader::read(input, &doc)) {
        // What we save loads again unchanged.
        const QByteArray saved = RtfWriter::write(doc);
        QTextDocument again;
        require(RtfReader::read(saved, &again) && RtfWriter::write(again) == saved);
    }
    return 0;
}
