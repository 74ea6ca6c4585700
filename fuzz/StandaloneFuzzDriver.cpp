// Runs a fuzz target without libFuzzer (g++ has none): every seed of the corpus folders, each
// truncation of them, then random mutations until the run budget (-max_total_time=N seconds,
// -runs=N inputs) is spent. The mutations draw their bytes and pieces from the seeds, so they
// speak the target's language. Exits non-zero only by crashing, as libFuzzer does.
#include "FuzzTarget.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
void runOne(const QByteArray &input)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(input.constData()), std::size_t(input.size()));
}
} // namespace

int main(int argc, char **argv)
{
    long seconds = 10;
    long runs = 200000;
    std::vector<QByteArray> seeds;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "-max_total_time=", 16) == 0)
            seconds = std::atol(argv[i] + 16);
        else if (std::strncmp(argv[i], "-runs=", 6) == 0)
            runs = std::atol(argv[i] + 6);
        else
            for (const QFileInfo &f : QDir(QString::fromLocal8Bit(argv[i])).entryInfoList(QDir::Files)) {
                QFile file(f.absoluteFilePath());
                if (file.open(QIODevice::ReadOnly))
                    seeds.push_back(file.readAll());
            }
    }
    if (seeds.empty())
        seeds.push_back(QByteArray());
    for (const QByteArray &s : seeds)
        for (qsizetype n = 0; n <= s.size(); ++n)
            runOne(s.left(n));
    QRandomGenerator random(20261216);
    QElapsedTimer clock;
    clock.start();
    QByteArray alphabet(" \r\n\x80\xe9\xff");
    for (const QByteArray &s : seeds)
        for (char c : s)
            if (!alphabet.contains(c))
                alphabet.append(c);
    long done = 0;
    for (; done < runs && clock.elapsed() < seconds * 1000; ++done) {
        QByteArray data = seeds[std::size_t(random.bounded(int(seeds.size())))];
        const int edits = 1 + int(random.bounded(16));
        for (int e = 0; e < edits; ++e) {
            const auto at = data.isEmpty() ? 0 : qsizetype(random.bounded(int(data.size())));
            const char c = alphabet[random.bounded(int(alphabet.size()))];
            switch (random.bounded(5)) {
            case 0:
                if (!data.isEmpty())
                    data[at] = c;
                break;
            case 1:
                data.insert(at, QByteArray(1 + int(random.bounded(32)), c));
                break;
            case 2:
                data.remove(at, 1 + int(random.bounded(32)));
                break;
            case 3: {
                // A piece of a seed, as a tag or a keyword.
                const QByteArray &from = seeds[std::size_t(random.bounded(int(seeds.size())))];
                if (!from.isEmpty()) {
                    const auto start = qsizetype(random.bounded(int(from.size())));
                    data.insert(at, from.mid(start, 1 + int(random.bounded(24))));
                }
                break;
            }
            default:
                data.insert(at, char(random.bounded(256)));
            }
        }
        runOne(data);
    }
    std::printf("Done %ld runs in %lld ms\n", done, static_cast<long long>(clock.elapsed()));
    return 0;
}
