#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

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

// A module is a .h/.cpp pair of src/, named by its path without the suffix ("face/FaceArea"); a
// .cpp without a header of its own is a module that nobody includes.
using Graph = std::map<std::string, std::set<std::string>>;

Graph moduleGraph()
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*"([a-z_]+/[\w/]+)\.h")"),
                                            QRegularExpression::MultilineOption);
    const QDir src(QStringLiteral(SOURCE_ROOT "/src"));
    std::map<std::string, QStringList> included;
    QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString relative = src.relativeFilePath(file);
        QStringList &to = included[relative.left(relative.lastIndexOf('.')).toStdString()];
        auto m = include.globalMatch(QString::fromUtf8(f.readAll()));
        while (m.hasNext())
            to << m.next().captured(1);
    }
    Graph graph;
    for (const auto &[module, to] : included) {
        std::set<std::string> &next = graph[module];
        for (const QString &t : to)
            if (t.toStdString() != module && included.count(t.toStdString()))
                next.insert(t.toStdString());
    }
    return graph;
}

// The knots of the graph: its strongly connected components of more than one module (Tarjan).
std::vector<std::set<std::string>> knots(const Graph &graph)
{
    std::map<std::string, int> index, low;
    std::vector<std::string> stack;
    std::set<std::string> onStack;
    std::vector<std::set<std::string>> found;
    int counter = 0;
    std::function<void(const std::string &)> visit = [&](const std::string &v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        onStack.insert(v);
        for (const std::string &w : graph.at(v)) {
            if (!index.count(w)) {
                visit(w);
                low[v] = std::min(low[v], low[w]);
            } else if (onStack.count(w)) {
                low[v] = std::min(low[v], index[w]);
            }
        }
        if (low[v] != index[v])
            return;
        std::set<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.insert(w);
        } while (w != v);
        if (component.size() > 1)
            found.push_back(component);
    };
    for (const auto &entry : graph)
        if (!index.count(entry.first))
            visit(entry.first);
    return found;
}

std::string joined(const std::set<std::string> &names)
{
    std::string text;
    for (const std::string &n : names)
        text += (text.empty() ? "" : ", ") + n;
    return text;
}

// The modules that still include each other round a cycle, knot by knot. A knot may lose modules
// or split, never grow nor appear: the list only shrinks.
const std::vector<std::set<std::string>> kKnownKnots = {
    {"app/FactoryValuesCheck",
     "app/InformationMenu",
     "app/InterfaceCapture",
     "app/JournalNameMigration",
     "app/MainCommands",
     "app/MainShell",
     "app/MigrationGuide",
     "app/ProgramBody",
     "app/ProgramLaunchers",
     "app/ProgramRestart",
     "app/SettingsBackup",
     "app/SettingsPanel",
     "app/SettingsRows",
     "app/SkinColours",
     "app/TAboutBox",
     "app/TCredit",
     "app/TLicence",
     "app/TLiensProgrLance",
     "app/TMainFormQL",
     "app/TRestauration",
     "app/TipOfDay",
     "face/ChequeLists",
     "face/FaceArea",
     "face/FacePlacement",
     "face/GiantDisplay",
     "face/ListEditor",
     "face/SlantedLabel",
     "face/TBigDigits",
     "face/TGestiBenef",
     "face/TGestiSommes",
     "face/TListProfils",
     "face/TListRecur",
     "face/ThreeColumnList",
     "formats/BankShortcuts",
     "formats/FormatLayoutTabs",
     "formats/FormatsArea",
     "formats/FormatsAreaBuilder",
     "formats/TBanqueParDefaut",
     "formats/TCompteNumero",
     "formats/TModifNomBq",
     "formats/TRaccourcisBq",
     "printing/ChequeFacePrinter",
     "printing/HeaderPrinting",
     "printing/JournalCommands",
     "printing/PrintPromptParts",
     "printing/PrintingArea",
     "printing/SignatureSettings",
     "printing/TAlertePrint",
     "printing/TChoixOrientPrint",
     "printing/TJournal_QL",
     "printing/TPrinteuses",
     "printing/TRTF_Editor",
     "series/TExpertSA",
     "series/TLancerSerieAuto",
     "series/TSerieAutomatique",
     "stub_back/BackArea",
     "stub_back/BackPrinter",
     "stub_back/StubBackArea",
     "supervision/InternetServices",
     "supervision/IpLookup",
     "supervision/SupervisionCommands",
     "supervision/TSupervision",
     "supervision/TUpdateVersion",
     "supervision/UpdateCheck"},
    {"formats/FactoryLayout", "formats/FormatLayout"},
    {"platform/HttpGet", "platform/net/NetModule"},
};

// The drawn order of the folders, from the bottom: a folder includes only folders below it or
// beside it. The areas sit beside each other.
int folderRank(const std::string &folder)
{
    if (folder == "platform")
        return 0;
    if (folder == "cheque")
        return 1;
    if (folder == "app" || folder == "migraport")
        return 3;
    return 2;
}

// The area folders that still include the program body above them; the list only shrinks.
const std::set<Edge> kKnownUpwardEdges = {
    {"face", "app"},   {"formats", "app"},   {"printing", "app"},
    {"series", "app"}, {"stub_back", "app"}, {"supervision", "app"},
};

// The modules of quillane_core, from its list of sources.
std::set<std::string> coreModules()
{
    std::set<std::string> modules;
    QFile list(QStringLiteral(CORE_SOURCES_LIST));
    if (!list.open(QIODevice::ReadOnly))
        return modules;
    const QDir src(QStringLiteral(SOURCE_ROOT "/src"));
    for (QString source : QString::fromUtf8(list.readAll()).split('\n', Qt::SkipEmptyParts)) {
        if (!source.startsWith('/'))
            source = QStringLiteral(SOURCE_ROOT "/") + source;
        // The generated files of the build tree are no module.
        if (!source.startsWith(src.path() + QLatin1Char('/')) || !source.endsWith(QStringLiteral(".cpp")))
            continue;
        const QString relative = src.relativeFilePath(source);
        modules.insert(relative.left(relative.lastIndexOf('.')).toStdString());
    }
    return modules;
}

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

TEST(Architecture, NoModuleKnotAppearsOrGrows)
{
    const Graph graph = moduleGraph();
    ASSERT_GT(graph.size(), 100u);
    const std::vector<std::set<std::string>> measured = knots(graph);
    for (const std::set<std::string> &knot : measured) {
        const auto known = std::find_if(kKnownKnots.cbegin(), kKnownKnots.cend(), [&](const auto &k) {
            return std::includes(k.cbegin(), k.cend(), knot.cbegin(), knot.cend());
        });
        if (known != kKnownKnots.cend())
            continue;
        std::set<std::string> added = knot;
        for (const auto &k : kKnownKnots)
            for (const std::string &m : k)
                if (knot.count(m))
                    added.erase(m);
        ADD_FAILURE() << "these " << knot.size() << " modules include each other round a cycle: " << joined(knot)
                      << "; not in a known knot: " << joined(added);
    }
    for (const std::set<std::string> &known : kKnownKnots) {
        if (std::find(measured.cbegin(), measured.cend(), known) != measured.cend())
            continue;
        std::string parts;
        for (const std::set<std::string> &knot : measured)
            if (std::includes(known.cbegin(), known.cend(), knot.cbegin(), knot.cend()))
                parts += "\n  {" + joined(knot) + "}";
        ADD_FAILURE() << "the knot of " << known.size() << " modules {" << joined(known)
                      << "} has shrunk: shrink the list of knots to what it is now:"
                      << (parts.empty() ? std::string("\n  (no knot left)") : parts);
    }
}

TEST(Architecture, EachFolderIncludesOnlyTheFoldersDrawnBelowOrBesideIt)
{
    const std::set<Edge> edges = folderEdges();
    ASSERT_FALSE(edges.empty());
    std::set<Edge> upward;
    for (const Edge &e : edges)
        if (folderRank(e.second) > folderRank(e.first))
            upward.insert(e);
    for (const Edge &e : upward)
        EXPECT_TRUE(kKnownUpwardEdges.count(e))
            << "src/" << e.first << " includes src/" << e.second << ", which is drawn above it";
    for (const Edge &e : kKnownUpwardEdges)
        EXPECT_TRUE(upward.count(e)) << "src/" << e.first << " no longer includes src/" << e.second
                                     << ": take it off the list";
}

// The core logic of every folder sits below the windows: a module of quillane_core includes
// only the core's own modules and the headers beside them that include no window header.
TEST(Architecture, CoreModulesIncludeOnlyCoreModules)
{
    const Graph graph = moduleGraph();
    const std::set<std::string> core = coreModules();
    ASSERT_GT(core.size(), 20u);
    // A header alone belongs to the core when it and all it includes do.
    static const QRegularExpression windows(QStringLiteral(
        R"(#\s*include\s*[<"](Qt(Widgets|PrintSupport|Network|Multimedia)/|Q(Widget|Application|Dialog|Label|LineEdit|PushButton|Action|Menu|Printer)\b))"));
    std::set<std::string> headerOnly;
    for (const auto &[module, next] : graph)
        if (!QFile::exists(QStringLiteral(SOURCE_ROOT "/src/") + QString::fromStdString(module) +
                           QStringLiteral(".cpp")))
            headerOnly.insert(module);
    std::set<std::string> below = core;
    for (const std::string &h : headerOnly) {
        QFile f(QStringLiteral(SOURCE_ROOT "/src/") + QString::fromStdString(h) + QStringLiteral(".h"));
        if (f.open(QIODevice::ReadOnly) && !windows.match(QString::fromUtf8(f.readAll())).hasMatch())
            below.insert(h);
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (const std::string &h : headerOnly)
            if (below.count(h) && std::any_of(graph.at(h).cbegin(), graph.at(h).cend(),
                                              [&](const std::string &t) { return !below.count(t); })) {
                below.erase(h);
                changed = true;
            }
    }
    for (const std::string &module : core) {
        const auto at = graph.find(module);
        ASSERT_NE(at, graph.end()) << module;
        for (const std::string &to : at->second)
            EXPECT_TRUE(below.count(to)) << module << " of the core includes " << to << ", which is window code";
    }
}
