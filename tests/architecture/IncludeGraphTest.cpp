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

// A module is a .h/.cpp pair of src/, named by its path without the suffix ("areas/face/FaceArea").
// A .cpp without a header of its own that defines members of the class of the first header it
// includes is part of that header's module (areas/face/FaceWordsDisplay.cpp of areas/face/FaceArea);
// any other is a module that nobody includes.
using Graph = std::map<std::string, std::set<std::string>>;

// The module a file belongs to, from its path relative to src/ and its includes.
std::string moduleOf(const QString &relative, const QString &text, const QStringList &includes)
{
    const QString base = relative.left(relative.lastIndexOf('.'));
    if (!relative.endsWith(QStringLiteral(".cpp")) || includes.isEmpty() ||
        QFile::exists(QStringLiteral(SOURCE_ROOT "/src/") + base + QStringLiteral(".h")))
        return base.toStdString();
    const QString cls = includes.first().section('/', -1);
    const QRegularExpression member(QStringLiteral(R"(^[A-Za-z].*\b%1::[A-Za-z_~]+\()").arg(cls),
                                    QRegularExpression::MultilineOption);
    return (member.match(text).hasMatch() ? includes.first() : base).toStdString();
}

const QRegularExpression &includeLine()
{
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*"([a-z_]+/[\w/]+)\.h")"),
                                            QRegularExpression::MultilineOption);
    return include;
}

QStringList includesOf(const QString &text)
{
    QStringList includes;
    auto m = includeLine().globalMatch(text);
    while (m.hasNext())
        includes << m.next().captured(1);
    return includes;
}

Graph moduleGraph()
{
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
        const QString text = QString::fromUtf8(f.readAll());
        const QStringList includes = includesOf(text);
        included[moduleOf(relative, text, includes)] << includes;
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
    {"areas/face/FaceArea", "areas/formats/FormatsArea", "areas/printing/ChequeFacePrinter",
     "areas/printing/JournalCommands", "areas/printing/PrintingArea", "areas/printing/TJournal_QL",
     "areas/stub_back/BackArea", "areas/stub_back/StubBackArea"},
    {"areas/face/GiantDisplay", "areas/face/TBigDigits"},
    {"core/formats/FactoryLayout", "core/formats/FormatLayout"},
    {"platform/HttpGet", "platform/net/NetModule"},
    {"areas/series/TLancerSerieAuto", "areas/series/TSerieAutomatique"},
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

// The layers from the bottom, each a folder of src/: platform/ (our stand-in for the Windows
// platform), values/ (value types, headers only), core/ (the logic without windows, by subsystem),
// frame/ (what the areas' windows stand on), areas/ (the areas of the main window), and the two
// programs (app/, migraport/). A module includes only modules of its own layer or below it.
enum Layer { Platform, Values, Core, Frame, Area, Body };

const char *layerName(Layer l)
{
    static const char *const names[] = {"platform", "values", "core", "frame", "area", "program"};
    return names[l];
}

Layer layerOf(const std::string &module)
{
    static const std::pair<const char *, Layer> folders[] = {
        {"platform/", Platform}, {"values/", Values}, {"core/", Core},      {"frame/", Frame},
        {"areas/", Area},        {"app/", Body},      {"migraport/", Body},
    };
    for (const auto &[folder, layer] : folders)
        if (module.rfind(folder, 0) == 0)
            return layer;
    ADD_FAILURE() << module << " lies in no folder of a layer";
    return Body;
}

// quillane_core's modules, and the headers alone that include no window code and only these.
std::set<std::string> coreOf(const Graph &graph)
{
    std::set<std::string> core = coreModules();
    static const QRegularExpression windows(QStringLiteral(
        R"(#\s*include\s*[<"](Qt(Widgets|PrintSupport|Network|Multimedia)/|Q(Widget|Application|Dialog|Label|LineEdit|PushButton|Action|Menu|Printer)\b))"));
    const QString src = QStringLiteral(SOURCE_ROOT "/src/");
    std::set<std::string> headers;
    for (const auto &entry : graph) {
        const QString base = src + QString::fromStdString(entry.first);
        QFile f(base + QStringLiteral(".h"));
        if (!QFile::exists(base + QStringLiteral(".cpp")) && f.open(QIODevice::ReadOnly) &&
            !windows.match(QString::fromUtf8(f.readAll())).hasMatch())
            headers.insert(entry.first);
    }
    core.insert(headers.cbegin(), headers.cend());
    for (bool changed = true; changed;) {
        changed = false;
        for (const std::string &h : headers)
            if (core.count(h) && std::any_of(graph.at(h).cbegin(), graph.at(h).cend(),
                                             [&](const std::string &t) { return !core.count(t); })) {
                core.erase(h);
                changed = true;
            }
    }
    return core;
}

} // namespace

TEST(Architecture, AClassesOwnFilesBesideItsHeaderAreOfItsModule)
{
    // The face's files that define its members; a layout file of a window; a unit of its own
    // that only calls into the header it includes first; a table of rows for another class.
    const struct {
        const char *file;
        const char *module;
    } cases[] = {
        {"areas/face/FaceWordsDisplay.cpp", "areas/face/FaceArea"},
        {"areas/face/FaceFonts.cpp", "areas/face/FaceArea"},
        {"areas/stub_back/BackAreaLayout.cpp", "areas/stub_back/BackArea"},
        {"app/ProgramTestHooks.cpp", "app/ProgramTestHooks"},
        {"areas/face/FaceSettingsRows.cpp", "areas/face/FaceSettingsRows"},
        {"areas/face/FaceArea.cpp", "areas/face/FaceArea"},
    };
    for (const auto &c : cases) {
        QFile f(QStringLiteral(SOURCE_ROOT "/src/") + QLatin1String(c.file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.file;
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_EQ(moduleOf(QLatin1String(c.file), text, includesOf(text)), c.module) << c.file;
    }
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
        // A knot that grew out of it is told above.
        const bool grown = std::any_of(measured.cbegin(), measured.cend(), [&](const auto &knot) {
            return !std::includes(known.cbegin(), known.cend(), knot.cbegin(), knot.cend()) &&
                   std::any_of(knot.cbegin(), knot.cend(), [&](const std::string &m) { return known.count(m) > 0; });
        });
        if (grown)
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

TEST(Architecture, NoKnotHoldsMoreThanEightModules)
{
    for (const std::set<std::string> &knot : knots(moduleGraph()))
        EXPECT_LE(knot.size(), 8u) << "these " << knot.size()
                                   << " modules include each other round a cycle: " << joined(knot);
}

TEST(Architecture, EachModuleIncludesOnlyItsLayerOrBelow)
{
    const Graph graph = moduleGraph();
    const std::set<std::string> core = coreOf(graph);
    ASSERT_GT(core.size(), 20u);
    for (const auto &[from, next] : graph)
        for (const std::string &to : next) {
            // The core, the platform's part of it included, links without windows.
            EXPECT_TRUE(!core.count(from) || core.count(to))
                << from << " of the core includes " << to << ", which is not in the core";
            EXPECT_LE(layerOf(to), layerOf(from)) << from << " (" << layerName(layerOf(from)) << ") includes " << to
                                                  << " (" << layerName(layerOf(to)) << "), which lies above it";
        }
}

TEST(Architecture, AFilesFolderTellsItsLibrary)
{
    const Graph graph = moduleGraph();
    const std::set<std::string> core = coreOf(graph);
    for (const auto &entry : graph) {
        const std::string &m = entry.first;
        const Layer layer = layerOf(m);
        if (layer == Values || layer == Core)
            EXPECT_TRUE(core.count(m)) << m << " lies in the core's folders but is not of quillane_core";
        else if (layer != Platform)
            EXPECT_FALSE(core.count(m)) << m << " is of quillane_core but lies in " << layerName(layer) << "/";
    }
}
