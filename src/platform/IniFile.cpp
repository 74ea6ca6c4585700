#include "platform/IniFile.h"

#include "platform/Cp1252.h"
#include "platform/FileOps.h"
#include "platform/QuillaneError.h"

#include <QFile>

#include <algorithm>

#include <sys/stat.h>

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

QString trimBlanks(QStringView s);
QString trimBlanks(const QString &s);

// Names are compared as the file's lines are read: blanks around them dropped, case ignored.
// Names are nearly always plain ASCII: those are folded here without the Unicode tables, and
// without a copy when there is nothing to change.
QString fold(const QString &name)
{
    QStringView v(name);
    qsizetype b = 0, e = v.size();
    while (b < e && isBlank(v[b]))
        ++b;
    while (e > b && isBlank(v[e - 1]))
        --e;
    v = v.mid(b, e - b);
    bool upper = false;
    for (const QChar c : v) {
        if (c.unicode() >= 0x80)
            return v.toString().toCaseFolded();
        upper = upper || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
    }
    if (!upper)
        return v.size() == name.size() ? name : v.toString();
    QString folded(v.size(), Qt::Uninitialized);
    QChar *to = folded.data();
    for (const QChar c : v)
        *to++ = c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + 32) : c;
    return folded;
}

QStringView trimmedView(QStringView s)
{
    qsizetype b = 0, e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

QString trimBlanks(QStringView s)
{
    return trimmedView(s).toString();
}

// The string itself, without a copy, when it has no blanks around it.
QString trimBlanks(const QString &s)
{
    const QStringView t = trimmedView(s);
    return t.size() == s.size() ? s : t.toString();
}

// A value in one pair of matching quotes loses them, as the reader gives it back.
bool unquoted(QString &v)
{
    if (v.size() < 2 || (v.front() != QLatin1Char('"') && v.front() != QLatin1Char('\'')) || v.back() != v.front())
        return false;
    v = v.mid(1, v.size() - 2);
    return true;
}

// A section header: "[" then the name up to the first "]", or up to the end of the line when
// there is none, as Windows reads them.
bool headerName(const QString &line, QString *name)
{
    const QStringView t = trimmedView(line);
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        close = t.size();
    *name = trimBlanks(t.mid(1, close - 1));
    return true;
}

// A key line: a name, "=", a value. Comments (";") and lines without "=" hold no key.
bool keyName(const QString &line, QString *name)
{
    const QStringView t = trimmedView(line);
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')))
        return false;
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *name = trimBlanks(t.left(eq));
    return true;
}

QString valueOf(const QString &line)
{
    return trimBlanks(QStringView(line).mid(line.indexOf(QLatin1Char('=')) + 1));
}

// A line break in a value would start a new line of the file: it is written as a blank.
QString oneLine(const QString &value)
{
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return v;
}

} // namespace

IniFile::IniFile(const QString &path, Mode mode) : m_path(path), m_mode(mode) {}

IniFile::Stamp IniFile::stampNow() const
{
    Stamp s;
    struct stat st;
    if (m_encodedPath.isEmpty())
        m_encodedPath = QFile::encodeName(m_path);
    if (::stat(m_encodedPath.constData(), &st) == 0) {
        s.exists = true;
        s.inode = st.st_ino;
        s.size = st.st_size;
        s.mtimeNs = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    }
    return s;
}

void IniFile::refresh() const
{
    // A look at the file costs a system call, which a read does not: a burst of reads looks once
    // per short while, and at once after any change of a file by the program itself.
    constexpr qint64 kRecheckNs = 200'000;
    if (m_loaded && m_checkedAt.isValid() && m_checkedChanges == FileOps::changes() &&
        m_checkedAt.nsecsElapsed() < kRecheckNs)
        return;
    m_checkedChanges = FileOps::changes();
    m_checkedAt.start();
    const Stamp now = stampNow();
    if (m_loaded && now == m_stamp)
        return;
    QByteArray bytes;
    if (now.exists)
        FileOps::read(m_path, &bytes); // an unreadable file reads as empty, like a missing one
    parse(bytes);
    m_stamp = now;
    m_loaded = true;
    for (const Op &op : m_pending)
        apply(op);
}

void IniFile::parse(const QByteArray &bytes) const
{
    m_sections.clear();
    m_sections.push_back(Section{});
    const QString text = Cp1252::decode(bytes);
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        // A line ends at CR LF, at a lone LF or at a lone CR, as Windows reads the file.
        qsizetype stop = start;
        while (stop < n && text[stop] != QLatin1Char('\n') && text[stop] != QLatin1Char('\r'))
            ++stop;
        const QString raw = text.mid(start, stop - start);
        start = stop + 1;
        if (stop + 1 < n && text[stop] == QLatin1Char('\r') && text[stop + 1] == QLatin1Char('\n'))
            ++start;

        QString name;
        if (headerName(raw, &name)) {
            Section s;
            s.header = raw;
            s.name = fold(name);
            m_sections.push_back(std::move(s));
            continue;
        }
        Line line;
        line.raw = raw;
        if (keyName(raw, &name)) {
            line.isKey = true;
            line.key = fold(name);
        }
        m_sections.back().lines.push_back(std::move(line));
    }
    for (Section &s : m_sections)
        reindex(s);
    reindexSections();
}

void IniFile::reindex(Section &s) const
{
    s.firstKey.clear();
    s.keyCount = 0;
    for (int i = 0; i < static_cast<int>(s.lines.size()); ++i) {
        const Line &l = s.lines[i];
        if (!l.isKey)
            continue;
        ++s.keyCount;
        if (!s.firstKey.contains(l.key))
            s.firstKey.insert(l.key, i);
    }
}

void IniFile::reindexSections() const
{
    m_firstSection.clear();
    for (int i = 1; i < static_cast<int>(m_sections.size()); ++i)
        if (!m_firstSection.contains(m_sections[i].name))
            m_firstSection.insert(m_sections[i].name, i);
}

const IniFile::Section *IniFile::findSection(const QString &section) const
{
    const auto it = m_firstSection.constFind(fold(section));
    return it == m_firstSection.constEnd() ? nullptr : &m_sections[it.value()];
}

QByteArray IniFile::serialise() const
{
    const QLatin1String eol("\r\n");
    qsizetype size = 0;
    for (const Section &s : m_sections) {
        size += s.header.size() + eol.size();
        for (const Line &l : s.lines)
            size += l.raw.size() + eol.size();
    }
    QString out;
    out.reserve(size);
    for (const Section &s : m_sections) {
        if (&s != &m_sections.front()) {
            out += s.header;
            out += eol;
        }
        for (const Line &l : s.lines) {
            out += l.raw;
            out += eol;
        }
    }
    return Cp1252::encode(out);
}

bool IniFile::apply(const Op &op) const
{
    const QString sec = fold(op.section);
    const auto it = m_firstSection.constFind(sec);
    switch (op.kind) {
    case OpKind::Write: {
        const QString key = fold(op.key);
        if (it == m_firstSection.constEnd()) {
            Section s;
            s.header = QLatin1Char('[') + op.section + QLatin1Char(']');
            s.name = sec;
            s.lines.push_back(Line{op.key + QLatin1Char('=') + op.value, key, true});
            reindex(s);
            m_sections.push_back(std::move(s));
            m_firstSection.insert(sec, static_cast<int>(m_sections.size()) - 1);
            return true;
        }
        Section &s = m_sections[it.value()];
        const auto k = s.firstKey.constFind(key);
        if (k != s.firstKey.constEnd()) {
            Line &l = s.lines[k.value()];
            const QString raw = l.raw;
            // The key keeps its spelling; the line is rewritten as name=value.
            QString name;
            keyName(raw, &name);
            l.raw = name + QLatin1Char('=') + op.value;
            return l.raw != raw;
        }
        // A new key goes after the last key of its section (before trailing blank lines and
        // comments), or right after the header when the section holds no key.
        int pos = 0;
        for (int i = static_cast<int>(s.lines.size()) - 1; i >= 0; --i)
            if (s.lines[i].isKey) {
                pos = i + 1;
                break;
            }
        s.lines.insert(s.lines.begin() + pos, Line{op.key + QLatin1Char('=') + op.value, key, true});
        // Only lines without a key follow pos, so no indexed line moved: a long list of new keys
        // costs no rebuild of the index per key.
        s.firstKey.insert(key, pos);
        ++s.keyCount;
        return true;
    }
    case OpKind::EraseSection:
        if (it == m_firstSection.constEnd())
            return false;
        m_sections.erase(m_sections.begin() + it.value());
        reindexSections();
        return true;
    case OpKind::EraseSectionCopies: {
        const auto from =
            std::remove_if(m_sections.begin() + 1, m_sections.end(), [&](const Section &s) { return s.name == sec; });
        if (from == m_sections.end())
            return false;
        m_sections.erase(from, m_sections.end());
        reindexSections();
        return true;
    }
    case OpKind::DeleteKey: {
        if (it == m_firstSection.constEnd())
            return false;
        Section &s = m_sections[it.value()];
        const auto k = s.firstKey.constFind(fold(op.key));
        if (k == s.firstKey.constEnd())
            return false;
        s.lines.erase(s.lines.begin() + k.value());
        reindex(s);
        return true;
    }
    }
    return false;
}

void IniFile::change(const Op &op)
{
    refresh();
    if (m_mode == Mode::Batch) {
        m_pending.push_back(op);
        apply(op);
        return;
    }
    if (!apply(op))
        return; // the file already says so
    QString error;
    if (!FileOps::writeAtomically(m_path, serialise(), &error)) {
        m_loaded = false; // the model no longer matches the file
        throw FileWriteError(m_path, error);
    }
    m_stamp = stampNow();
}

QString IniFile::rawValue(const QString &section, const QString &key, bool *found) const
{
    refresh();
    *found = false;
    const Section *s = findSection(section);
    if (!s)
        return {};
    const auto k = s->firstKey.constFind(fold(key));
    if (k == s->firstKey.constEnd())
        return {};
    *found = true;
    QString v = valueOf(s->lines[k.value()].raw);
    unquoted(v);
    if (v.size() > kMaxValueLength)
        v.truncate(kMaxValueLength);
    return v;
}

QString IniFile::ReadString(const QString &section, const QString &key, const QString &def) const
{
    bool found;
    const QString v = rawValue(section, key, &found);
    return found ? v : def;
}

int IniFile::ReadInteger(const QString &section, const QString &key, int def) const
{
    bool found;
    const QString v = rawValue(section, key, &found);
    return found ? parseInteger(v, def) : def;
}

bool IniFile::ReadBool(const QString &section, const QString &key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool IniFile::SectionExists(const QString &section) const
{
    refresh();
    const Section *s = findSection(section);
    return s && s->keyCount > 0;
}

bool IniFile::ValueExists(const QString &section, const QString &key) const
{
    bool found;
    rawValue(section, key, &found);
    return found;
}

QStringList IniFile::ReadSection(const QString &section) const
{
    refresh();
    QStringList keys;
    const Section *s = findSection(section);
    if (!s)
        return keys;
    for (int i = 0; i < static_cast<int>(s->lines.size()); ++i) {
        const Line &l = s->lines[i];
        if (l.isKey && s->firstKey.value(l.key) == i) {
            QString name;
            keyName(l.raw, &name);
            keys.append(name);
        }
    }
    return keys;
}

QStringList IniFile::ReadSections() const
{
    refresh();
    QStringList names;
    for (int i = 1; i < static_cast<int>(m_sections.size()); ++i)
        if (m_firstSection.value(m_sections[i].name) == i) {
            QString name;
            headerName(m_sections[i].header, &name);
            names.append(name);
        }
    return names;
}

void IniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    change(Op{OpKind::Write, trimBlanks(section), trimBlanks(key), oneLine(value)});
}

void IniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    WriteString(section, key, QString::number(value));
}

void IniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::EraseSection(const QString &section)
{
    change(Op{OpKind::EraseSection, section, {}, {}});
}

void IniFile::EraseSectionCopies(const QString &section)
{
    change(Op{OpKind::EraseSectionCopies, section, {}, {}});
}

void IniFile::DeleteKey(const QString &section, const QString &key)
{
    change(Op{OpKind::DeleteKey, section, key, {}});
}

bool IniFile::save()
{
    m_error.clear();
    if (m_pending.empty())
        return true;
    refresh(); // another writer may have changed the file: its keys are kept, ours win
    if (!FileOps::writeAtomically(m_path, serialise(), &m_error)) {
        m_loaded = false;
        return false;
    }
    m_pending.clear();
    m_stamp = stampNow();
    return true;
}

QString IniFile::valueAsReadBack(const QString &text)
{
    // Until it is its own read-back: what one pair of quotes held may sit in another.
    QString v = trimBlanks(oneLine(text));
    while (unquoted(v))
        v = trimBlanks(v);
    return v;
}

int IniFile::parseInteger(const QString &text, int def)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < t.size() && t[i] == QLatin1Char('$')) {
        base = 16;
        ++i;
    } else if (i + 1 < t.size() && t[i] == QLatin1Char('0') &&
               (t[i + 1] == QLatin1Char('x') || t[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    if (i >= t.size())
        return def;
    unsigned long long v = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        const int d = QStringView(t).mid(i, 1).toInt(nullptr, 16);
        const bool isDigit = c.isDigit() && c.unicode() < 128;
        const bool isHex = isDigit || (base == 16 && ((c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                                                      (c >= QLatin1Char('A') && c <= QLatin1Char('F'))));
        if (!isHex)
            return def;
        v = v * base + static_cast<unsigned>(d);
        if (v > 0xFFFFFFFFULL)
            return def;
    }
    if (base == 16) {
        // Hexadecimal fills 32 bits, as Delphi's conversion does: $FFFFFFFF is -1.
        const auto bits = static_cast<unsigned int>(v);
        return static_cast<int>(negative ? 0u - bits : bits);
    }
    if (negative)
        return v <= 2147483648ULL ? static_cast<int>(-static_cast<long long>(v)) : def;
    return v <= 2147483647ULL ? static_cast<int>(v) : def;
}
