#pragma once

#include <QString>

#include <stdexcept>

// An error that ends the handler that raised it and reaches the application's default error
// box (HandlerGuard). The text is French and shown as it stands.
class QuillaneError : public std::runtime_error
{
public:
    explicit QuillaneError(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

// A settings or data file that the system refused to write.
class FileWriteError : public QuillaneError
{
public:
    // The text, when given, says why as well.
    explicit FileWriteError(const QString &path, const QString &text = QString())
        : QuillaneError(text.isEmpty() ? QStringLiteral("Impossible d'écrire dans le fichier %1").arg(path) : text),
          m_path(path)
    {
    }
    const QString &path() const { return m_path; }

private:
    QString m_path;
};
