#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

#include <optional>

// Field n (from 1; below 1 counts as 1) of the text split at each separator; the whole text when
// it holds no separator, empty when the field does not exist.
QString GetString(const QString &text, QChar separator, int n);

// Points the paths of a settings file that lead into the classic data folder at the copy of that
// folder in Param\. The file is taken as plain text lines (Windows-1252), not as a profile file.
class PathRewrite
{
public:
    struct Result {
        QByteArray bytes; // every line ended by CR LF
        int replaced = 0;
        int total = 0;
    };

    // classicFolder: the data folder as this machine names it; copied: the files and folders of
    // the copy, relative to that folder, with "/" and case-folded.
    PathRewrite(const QString &classicFolder, const QSet<QString> &copied);

    Result rewrite(const QByteArray &settingsFile) const;

    // "Param\" + the part below the classic folder, keeping sub-folders, for a path into the
    // classic folder (as a Windows path below "\Roaming\Quillane", or below classicFolder) that
    // names the folder itself or something that was copied; nothing otherwise.
    std::optional<QString> portablePath(const QString &value) const;

private:
    std::optional<QString> below(const QString &path) const;

    QString m_classicFolder;
    QSet<QString> m_copied;
};
