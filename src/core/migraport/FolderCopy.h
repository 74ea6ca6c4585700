#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// Copies a whole folder (files, sub-folders, hidden files) into another one as a single step:
// every question about a file that is already there is asked before anything changes, every
// file that will be replaced is first saved into a backup folder, and a copy that fails halfway
// is undone, so the destination is either the full copy or as it was, with its backup.
class FolderCopy
{
public:
    enum class Answer { Replace, ReplaceAll, Keep, Cancel };

    struct Existing {
        QString relative; // "/"-separated, below both folders
        QString source;
        QString target;
        qint64 sourceSize = 0, targetSize = 0;
        QDateTime sourceTime, targetTime;
    };
    using Ask = std::function<Answer(const Existing &)>;

    FolderCopy(const QString &source, const QString &destination);

    // Lists the source and decides for each file. A file whose relative name (case-folded) is in
    // alwaysReplace is replaced without a question; a journal of the destination newer than its
    // source is kept without one. False when the user cancelled: nothing was changed.
    bool plan(const Ask &ask, const QSet<QString> &alwaysReplace);

    // The files that will be replaced, copied into the folder with their relative names.
    // Nothing is written when no file will be replaced; the folder is made when missing.
    bool backUp(const QString &backupFolder, QString *error);
    bool willReplaceAny() const;

    // The copy itself: every file is first written beside its target, then put in its place, so
    // that a copy that fails (a full disk) has changed nothing. Should a file fail to take its
    // place, what was done is undone from the backup and the error says so.
    bool run(QString *error);
    // After a failed run, the files (relative names) that could not be put back as they were.
    const QStringList &notPutBack() const { return m_notPutBack; }

    // The destination's journals that were newer than the source's and so kept.
    const QStringList &keptJournals() const { return m_keptJournals; }

    // J_*.txt and Journal.txt directly in the folder, whatever their case.
    static bool isJournal(const QString &relative);

private:
    enum class Action { Create, Replace, Keep };
    struct Item {
        QString relative, source, target;
        bool folder = false;
        Action action = Action::Create;
    };

    bool undo(const std::vector<const Item *> &replaced, const QStringList &createdFiles,
              const QStringList &createdFolders, QString *error) const;

    QString m_source, m_destination, m_backup;
    std::vector<Item> m_items;
    QStringList m_keptJournals;
    mutable QStringList m_notPutBack;
};
