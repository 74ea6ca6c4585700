#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Field n (from 1; below 1 counts as 1) of the text split at each separator; the whole text when
// it holds no separator, empty when the field does not exist.
QString GetString(const QString &text, QChar separator, int n);
// The text after the last separator; the whole text when it holds none.
QString DroiteDroite(QChar separator, const QString &text);

// Points the Windows paths of the copied settings file into Param\: every line that holds
// "\Roaming\" or "C:\" becomes its key, "=", "Param\" and the path's last part. The file is taken
// as plain text lines (Windows-1252), not as a profile file.
class PathRewrite
{
public:
    struct Line {
        QString section; // the header line above it, empty before the first
        QString text;    // as rewritten
        QString path;    // "Param\" and the last part
    };
    struct Result {
        QByteArray bytes; // every line ended by CR LF
        int replaced = 0;
        int total = 0;
        QList<Line> rewritten; // in the file's order
    };

    static Result rewrite(const QByteArray &settingsFile);
};
