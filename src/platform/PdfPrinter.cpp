/*
 * Turns a print job into a finished PDF in two steps. prepareJob fixes the folder and time stamp,
 * creates a temporary file there and points the QPrinter at it; finishJob checks what was written
 * and renames it to the first free number. m_jobFolder, m_stamp and m_part carry the job from one
 * step to the other, so finishJob relies on a prepareJob that succeeded.
 */
#include "platform/PdfPrinter.h"

#include "platform/FileFaults.h"
#include "platform/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

// A PDF has no unprintable margin: physical offsets 0, at 600 dots per inch.
PdfPrinter::PdfPrinter(const QString &name, std::function<QDateTime()> clock, const QString &folder)
    : QtPrinterDevice(name, Resolution, 0, 0), m_clock(std::move(clock)), m_folder(folder)
{
    if (!m_clock)
        m_clock = [] { return QDateTime::currentDateTime(); };
}

PdfPrinter::~PdfPrinter()
{
    // Called here because, once the base destructor runs, virtual calls no longer reach this
    // class's overrides and m_part is already destroyed.
    abortJob();
}

QString PdfPrinter::folder() const
{
    if (!m_folder.isEmpty())
        return m_folder;
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

void PdfPrinter::restoreOutput()
{
    // An empty output file name would turn the printer native: the last name stays until the next job.
    if (printer().outputFormat() != QPrinter::PdfFormat)
        printer().setOutputFormat(QPrinter::PdfFormat);
    if (printer().resolution() != Resolution)
        printer().setResolution(Resolution);
    printer().setFullPage(true);
}

bool PdfPrinter::prepareJob(QString *error)
{
    m_jobFolder = QDir::cleanPath(folder());
    m_stamp = m_clock().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString refused = QStringLiteral("Impossible de créer le fichier PDF dans le dossier %1")
                                .arg(QDir::toNativeSeparators(m_jobFolder));
    if (!FileOps::makeFolder(m_jobFolder, error))
        return false;
    m_part = std::make_unique<QTemporaryFile>(
        FileOps::temporaryTemplate(m_jobFolder, QStringLiteral("Quillane"), QStringLiteral(".pdf")));
    if (FileFaults::writeRefused(m_part->fileTemplate()) || !m_part->open()) {
        m_part.reset();
        return fail(error, refused);
    }
    // Closing a QTemporaryFile does not delete it: the name stays taken for the printer to write
    // to until m_part goes.
    m_part->close();
    restoreOutput();
    printer().setOutputFileName(m_part->fileName());
    return true;
}

bool PdfPrinter::finishJob(bool completed, QString *error)
{
    // Held locally from here, so every return deletes the temporary file unless auto-removal was
    // switched off.
    std::unique_ptr<QTemporaryFile> part = std::move(m_part);
    if (!completed || !part)
        return true; // the temporary file goes with its object
    if (FileFaults::writeRefused(part->fileName()) || !pdfWrittenWhole(part->fileName()))
        return fail(error, QStringLiteral("Le fichier PDF du chèque n'a pas pu être écrit en entier dans le dossier "
                                          "%1 : le disque est peut-être plein.")
                               .arg(QDir::toNativeSeparators(m_jobFolder)));
    // The rename never replaces: a name taken meanwhile only moves on to the next number.
    for (int n = 1; n < 1000000; ++n) {
        const QString target = m_jobFolder + QStringLiteral("/Quillane-%1-%2.pdf").arg(m_stamp).arg(n);
        if (QFileInfo::exists(target))
            continue;
        // QTemporaryFile creates its file for the owner alone and a rename keeps the mode, so
        // reading is opened to others before the final name appears.
        QFile::setPermissions(part->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);
        if (FileOps::renameNoReplace(part->fileName(), target)) {
            part->setAutoRemove(false);
            m_lastFile = target;
            return true;
        }
        // If the target exists now, another writer took the number and the next one is tried: with
        // 1 and 2 taken, n reaches 3. If it does not, the rename failed for another reason that a
        // new number would not cure.
        if (!QFileInfo::exists(target))
            break;
    }
    return fail(error, QStringLiteral("Impossible d'écrire le fichier PDF dans le dossier %1")
                           .arg(QDir::toNativeSeparators(m_jobFolder)));
}
