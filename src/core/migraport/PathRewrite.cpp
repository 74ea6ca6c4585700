/*
 * Rewrites the Windows paths in a settings file, line by line, so that they point into Param\. The
 * bytes are decoded, split into lines, changed where a path is found, then joined and encoded
 * again. The two free functions cut out the key and the last part of the path.
 */
#include "core/migraport/PathRewrite.h"

#include "platform/Cp1252.h"

#include <QRegularExpression>
#include <QStringList>

QString GetString(const QString &text, QChar separator, int n)
{
    if (!text.contains(separator))
        return text;
    const QStringList fields = text.split(separator);
    const int index = qMax(n, 1) - 1;
    return index < fields.size() ? fields.at(index) : QString();
}

QString DroiteDroite(QChar separator, const QString &text)
{
    // Without a separator lastIndexOf gives -1, so the cut starts at 0 and keeps the whole text.
    return text.mid(text.lastIndexOf(separator) + 1);
}

PathRewrite::Result PathRewrite::rewrite(const QByteArray &settingsFile)
{
    // CR LF comes first in the pattern, so that the pair counts as one break and not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = Cp1252::decode(settingsFile).split(lineBreak);
    // The break after the last line ends it; it starts no line of its own.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();

    Result result;
    result.total = int(lines.size());
    QString section;
    for (QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')))
            section = trimmed;
        if (!line.contains(QLatin1String("\\Roaming\\")) && !line.contains(QLatin1String("C:\\")))
            continue;
        // For example, "Logo=C:\Images\a.bmp" becomes "Logo=Param\a.bmp".
        const QString path = QStringLiteral("Param\\") + DroiteDroite(QLatin1Char('\\'), line);
        line = GetString(line, QLatin1Char('='), 1) + QLatin1Char('=') + path;
        result.rewritten.append({section, line, path});
        ++result.replaced;
    }
    QString text;
    for (const QString &line : std::as_const(lines))
        text += line + QStringLiteral("\r\n");
    result.bytes = Cp1252::encode(text);
    return result;
}
