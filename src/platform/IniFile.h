#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QStringList>

#include <sys/types.h>
#include <vector>

// A settings file with the rules of the Windows profile functions: section and key names
// compared without regard to case, values trimmed and one pair of enclosing quotes removed,
// integers in decimal or "0x"/"0X"/"$" hexadecimal, values cut at 2047 characters, the first of
// duplicate sections or keys read and written, CR LF, Windows-1252.
//
// A write-through object writes every change at once: the file as it is on disk is read, the
// change applied and the result replaces the file atomically, so two objects open at once lose
// nothing (last writer wins key by key); a refused write raises FileWriteError. A batch object
// collects its changes and writes them once with save(), which reports failure and never raises.
// Reads always see the file as it is on disk, plus a batch's own pending changes.
class IniFile
{
public:
    enum class Mode { WriteThrough, Batch };

    explicit IniFile(const QString &path, Mode mode = Mode::WriteThrough);
    IniFile(const IniFile &) = delete;
    IniFile &operator=(const IniFile &) = delete;

    const QString &fileName() const { return m_path; }

    QString ReadString(const QString &section, const QString &key, const QString &def) const;
    int ReadInteger(const QString &section, const QString &key, int def) const;
    bool ReadBool(const QString &section, const QString &key, bool def) const;
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;
    // Key names of the section, in file order, first of duplicates only.
    QStringList ReadSection(const QString &section) const;
    // Names of the sections, in file order, first of duplicates only.
    QStringList ReadSections() const;

    void WriteString(const QString &section, const QString &key, const QString &value);
    void WriteInteger(const QString &section, const QString &key, int value);
    void WriteBool(const QString &section, const QString &key, bool value);
    void EraseSection(const QString &section);
    // Erases the section and every later copy of it, so that none of them comes back as the
    // section once the first is gone.
    void EraseSectionCopies(const QString &section);
    void DeleteKey(const QString &section, const QString &key);

    // Batch mode: writes the pending changes once. False, with errorString(), when the file
    // could not be written; the changes stay pending.
    bool save();
    bool hasPendingChanges() const { return !m_pending.empty(); }
    QString errorString() const { return m_error; }

    // The integer forms of the profile functions; anything else gives def.
    static int parseInteger(const QString &text, int def);
    // The text a value written now gives back when read, and keeps through later writes: the
    // blanks at either end and the pairs of enclosing quotes that reading drops are gone.
    static QString valueAsReadBack(const QString &text);

    static constexpr int kMaxValueLength = 2047;

private:
    struct Line {
        QString raw;
        QString key; // case-folded; empty when the line holds no key
        bool isKey = false;
    };
    struct Section {
        QString header; // the header line as found; empty for the lines before the first section
        QString name;   // case-folded
        std::vector<Line> lines;
        QHash<QString, int> firstKey; // case-folded key -> line index
        int keyCount = 0;
    };
    enum class OpKind { Write, EraseSection, EraseSectionCopies, DeleteKey };
    struct Op {
        OpKind kind;
        QString section, key, value;
    };
    struct Stamp {
        bool exists = false;
        ino_t inode = 0;
        off_t size = 0;
        long long mtimeNs = 0;
        bool operator==(const Stamp &) const = default;
    };

    void refresh() const;
    void parse(const QByteArray &bytes) const;
    QByteArray serialise() const;
    Stamp stampNow() const;
    void reindex(Section &s) const;
    void reindexSections() const;
    const Section *findSection(const QString &section) const;
    bool apply(const Op &op) const; // true when the model changed
    void change(const Op &op);
    QString rawValue(const QString &section, const QString &key, bool *found) const;

    QString m_path;
    Mode m_mode;
    QString m_error;
    std::vector<Op> m_pending;
    // The model mirrors the file; reads refresh it when the file changed on disk.
    mutable std::vector<Section> m_sections;
    mutable QHash<QString, int> m_firstSection;
    mutable Stamp m_stamp;
    mutable bool m_loaded = false;
    mutable QByteArray m_encodedPath;
    mutable QElapsedTimer m_checkedAt;
    mutable unsigned m_checkedChanges = 0;
};
