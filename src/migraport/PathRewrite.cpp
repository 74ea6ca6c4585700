#include "migraport/PathRewrite.h"

#include "platform/Cp1252.h"

#include <QDir>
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

PathRewrite::PathRewrite(const QString &classicFolder, const QSet<QString> &copied)
    : m_classicFolder(QDir::cleanPath(QDir::fromNativeSeparators(classicFolder))), m_copied(copied)
{
}

std::optional<QString> PathRewrite::below(const QString &path) const
{
    // A Windows path of the roaming folder, on any drive, or the classic folder of this machine.
    static const QRegularExpression roaming(QStringLiteral("^[A-Za-z]:/(?:.*/)?Roaming/Quillane(?:/|$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = roaming.match(path);
    if (m.hasMatch())
        return path.mid(m.capturedEnd());
    if (path.compare(m_classicFolder, Qt::CaseInsensitive) == 0)
        return QString();
    if (path.startsWith(m_classicFolder + QLatin1Char('/'), Qt::CaseInsensitive))
        return path.mid(m_classicFolder.size() + 1);
    return std::nullopt;
}

std::optional<QString> PathRewrite::portablePath(const QString &value) const
{
    QString given = value.trimmed();
    if (given.size() >= 2 && given.startsWith(QLatin1Char('"')) && given.endsWith(QLatin1Char('"')))
        given = given.mid(1, given.size() - 2);
    const QString slashed = QString(given).replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (slashed.isEmpty())
        return std::nullopt;
    // Cleaned first, so that ".." cannot lead a path out of the folder and still match it.
    const std::optional<QString> rest = below(QDir::cleanPath(slashed));
    if (!rest)
        return std::nullopt;
    if (!rest->isEmpty() && !m_copied.contains(rest->toLower()))
        return std::nullopt;
    QString portable = QStringLiteral("Param\\") + QString(*rest).replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (!rest->isEmpty() && slashed.endsWith(QLatin1Char('/')))
        portable += QLatin1Char('\\');
    return portable;
}

PathRewrite::Result PathRewrite::rewrite(const QByteArray &settingsFile) const
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = Cp1252::decode(settingsFile).split(lineBreak);
    // The break after the last line ends it; it starts no line of its own.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();

    Result result;
    result.total = int(lines.size());
    for (QString &line : lines) {
        const int equals = int(line.indexOf(QLatin1Char('=')));
        const QString head = line.trimmed();
        // Only settings: section headers, comments and lines without a key are left as they are.
        if (equals <= 0 || head.startsWith(QLatin1Char('[')) || head.startsWith(QLatin1Char(';')))
            continue;
        const std::optional<QString> portable = portablePath(line.mid(equals + 1));
        if (!portable)
            continue;
        line = GetString(line, QLatin1Char('='), 1) + QLatin1Char('=') + *portable;
        ++result.replaced;
    }
    QString text;
    for (const QString &line : std::as_const(lines))
        text += line + QStringLiteral("\r\n");
    result.bytes = Cp1252::encode(text);
    return result;
}
