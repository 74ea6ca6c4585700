#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using Edge = std::pair<std::string, std::string>;

// Which folder of src/ includes which other one, from the #include "folder/..." lines.
std::set<Edge> folderEdges()
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*"([a-z_]+)/)"),
                                            QRegularExpression::MultilineOption);
    std::set<Edge> edges;
    const QDir src(QStringLiteral(SOURCE_ROOT "/src"));
    for (const QString &folder : src.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QDirIterator it(src.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            auto m = include.globalMatch(QString::fromUtf8(f.readAll()));
            while (m.hasNext()) {
                const QString to = m.next().captured(1);
                if (to != folder && src.exists(to))
                    edges.insert({folder.toStdString(), to.toStdString()});
            }
        }
    }
    return edges;
}

// The edges that lie on a cycle: the folder included reaches back to the one that includes it.
std::set<Edge> edgesOnCycles(const std::set<Edge> &edges)
{
    std::map<std::string, std::set<std::string>> next;
    for (const auto &[from, to] : edges)
        next[from].insert(to);
    auto reaches = [&](const std::string &from, const std::string &target) {
        std::set<std::string> seen;
        std::vector<std::string> stack{from};
        while (!stack.empty()) {
            const std::string at = stack.back();
            stack.pop_back();
            if (at == target)
                return true;
            if (seen.insert(at).second)
                stack.insert(stack.end(), next[at].begin(), next[at].end());
        }
        return false;
    };
    std::set<Edge> cyclic;
    for (const Edge &e : edges)
        if (reaches(e.second, e.first))
            cyclic.insert(e);
    return cyclic;
}

// The folder includes that still close a cycle. A new one fails; one that no longer closes a
// cycle must leave the list, so that the list only shrinks.
const std::set<Edge> kKnownCycleEdges = {
    {"app", "face"},
    {"app", "formats"},
    {"app", "printing"},
    {"app", "series"},
    {"app", "stub_back"},
    {"app", "supervision"},
    {"face", "app"},
    {"face", "formats"},
    {"face", "printing"},
    {"face", "stub_back"},
    {"formats", "app"},
    {"formats", "face"},
    {"formats", "printing"},
    {"formats", "stub_back"},
    {"printing", "app"},
    {"printing", "face"},
    {"printing", "formats"},
    {"printing", "stub_back"},
    {"printing", "supervision"},
    {"series", "app"},
    {"series", "face"},
    {"series", "formats"},
    {"series", "printing"},
    {"stub_back", "app"},
    {"stub_back", "face"},
    {"stub_back", "formats"},
    {"stub_back", "printing"},
    {"supervision", "app"},
    {"supervision", "printing"},
};

} // namespace

TEST(Architecture, NoFolderIncludeClosesANewCycle)
{
    const std::set<Edge> edges = folderEdges();
    ASSERT_FALSE(edges.empty());
    const std::set<Edge> cyclic = edgesOnCycles(edges);
    for (const Edge &e : cyclic)
        EXPECT_TRUE(kKnownCycleEdges.count(e))
            << "src/" << e.first << " now includes src/" << e.second << ", which includes it back";
    for (const Edge &e : kKnownCycleEdges)
        EXPECT_TRUE(cyclic.count(e)) << "src/" << e.first << " -> src/" << e.second
                                     << " no longer closes a cycle: take it off the list";
    // The platform layer sits below every area.
    for (const auto &[from, to] : edges)
        EXPECT_NE(from, "platform") << "src/platform includes src/" << to;
}
