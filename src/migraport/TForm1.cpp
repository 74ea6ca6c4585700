/*
 * Copies the classic edition's data folder into the portable Param/ folder, adapts the paths in
 * the copied settings file, then starts Quillane again. FormCreate drives it all: it sets
 * PortableIniPath, clears leftovers, runs GetPortability, then Relaunch, and requests the end
 * last. Inside GetPortability each step relies on those before it: witness test, checks on the
 * source, questions, backups, copy, path rewriting, witness. A step that fails shows a box and
 * returns, so the witness file stands for a conversion whose earlier steps all succeeded.
 * WitnessExist and showWitnessBox share m_witnessLine, filled by the first and read by the second.
 */
#include "migraport/TForm1.h"

#include "core/migraport/FolderCopy.h"
#include "core/migraport/PathRewrite.h"
#include "core/program/LeftoverFiles.h"
#include "platform/Clock.h"
#include "platform/Cp1252.h"
#include "platform/DefaultErrorBox.h"
#include "platform/FileOps.h"
#include "platform/HandlerGuard.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/QuillaneError.h"
#include "platform/Shell.h"
#include "platform/SoundCues.h"
#include "platform/TransientNotice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMetaObject>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {
const QString kCrLf = QStringLiteral("\r\n");

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Common form of the four step notices: they differ in text, caption and width, while height,
// rounds and pause are fixed here.
void transientBox(const QString &text, const QString &caption, int width)
{
    // The Windows media sound tada.wav that comes first has no file here, as every media sound.
    TransientNotice::Timed notice;
    notice.text = text;
    notice.caption = caption;
    notice.type = TransientNotice::Type::Information;
    notice.width = width;
    notice.height = 100;
    notice.rounds = TransientNotice::kOkRounds;
    notice.pauseMs = TransientNotice::kOkPauseMs;
    TransientNotice::showTimed(notice);
}

// Describes the existing file first and the incoming one second, the order the question's wording
// needs. The file name goes in through arg() before the other pieces are appended, so a name that
// itself contains "%1" or "%2" is not filled in by a later argument.
QString replaceQuestion(const FolderCopy::Existing &e)
{
    const QLocale french(QLocale::French, QLocale::France);
    // A size of 12345 reads "12345 octets", without digit grouping; the time follows on a second
    // indented line.
    const auto describe = [&](qint64 size, const QDateTime &time) {
        return QStringLiteral("    %1 octets\r\n    modifié le %2")
            .arg(size)
            .arg(french.toString(time, QStringLiteral("dd/MM/yyyy à HH:mm")));
    };
    return QStringLiteral("Ce dossier contient déjà un fichier nommé « %1 ».").arg(native(e.relative)) + kCrLf + kCrLf +
           QStringLiteral("Voulez-vous remplacer le fichier existant") + kCrLf + describe(e.targetSize, e.targetTime) +
           kCrLf + kCrLf + QStringLiteral("par celui-ci ?") + kCrLf + describe(e.sourceSize, e.sourceTime);
}

FolderCopy::Answer askReplace(const FolderCopy::Existing &e)
{
    Prompter::Message m;
    m.caption = QStringLiteral("Confirmer le remplacement du fichier");
    m.text = replaceQuestion(e);
    m.icon = Prompter::Icon::Question;
    m.buttons = {Prompter::Button::Yes, Prompter::Button::YesToAll, Prompter::Button::No, Prompter::Button::Cancel};
    m.defaultButton = Prompter::Button::Yes;
    switch (Prompter::instance()->message(m)) {
    case Prompter::Button::Yes:
        return FolderCopy::Answer::Replace;
    case Prompter::Button::YesToAll:
        return FolderCopy::Answer::ReplaceAll;
    case Prompter::Button::No:
        return FolderCopy::Answer::Keep;
    // Cancel, and whatever else the box may return, stops the copy: an unclear answer must never
    // count as leave to overwrite a file.
    default:
        return FolderCopy::Answer::Cancel;
    }
}
} // namespace

TForm1::TForm1(std::function<void()> endRequest) : m_endRequest(std::move(endRequest))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Form1"));
    auto *label = new QLabel(QStringLiteral("Opérations de portabilité en cours..."), this);
    label->setObjectName(QStringLiteral("Label1"));
    // The quit is queued because main() calls FormCreate before app.exec(): a direct quit would
    // find no running loop and be lost, leaving the program running without a window. Posted, it
    // waits until exec() delivers it.
    if (!m_endRequest)
        m_endRequest = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); };
}

QString TForm1::DonneFolderAppli()
{
    // Callers append "../Param" or "../Syst" straight to this result, so they depend on its
    // trailing "/".
    return ProgramFolder::path();
}

QString TForm1::DonnePathUser()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString TForm1::classicFolder() const
{
    return DonnePathUser() + QStringLiteral("/Quillane/");
}

// WitnessExist, readWitness and the final write of GetPortability all use this path, so the file
// written by one run is the one the next run looks for. FormCreate also derives from it where to
// clear leftovers.
QString TForm1::witnessPath() const
{
    return ProgramFolder::resolveCase(classicFolder() + QStringLiteral("Witness.txt"));
}

QString TForm1::WitnessLine(const QDateTime &moment)
{
    // The system's long date; a machine without a language of its own gets the French one.
    QLocale locale = QLocale::system();
    // The C locale would put English day and month names in the middle of a French sentence.
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::French, QLocale::France);
    return QStringLiteral("Témoin de portabilité Quillane portable ajouté le ") +
           locale.toString(moment.date(), QLocale::LongFormat) + QStringLiteral(" à ") +
           moment.time().toString(QStringLiteral("HH:mm")) + QLatin1Char('.');
}

bool TForm1::readWitness(QString *firstLine, QString *error) const
{
    QByteArray bytes;
    if (!FileOps::read(witnessPath(), &bytes, error))
        return false;
    QString text = Cp1252::decode(bytes);
    // Stops at the first CR or LF, whichever comes first: "abc\r\ndef" gives "abc". Text without a
    // break is taken whole, and an empty file gives an empty line, which still counts as read.
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
    *firstLine = end < 0 ? text : text.left(end);
    return true;
}

// Must run before showWitnessBox, as it fills m_witnessLine. A folder that happens to be named
// Witness.txt does not count as a witness.
bool TForm1::WitnessExist()
{
    if (!QFileInfo(witnessPath()).isFile())
        return false;
    QString error;
    // An unreadable witness throws instead of returning false: false would mean "not converted
    // yet" and make GetPortability start the whole procedure again over an existing conversion.
    if (!readWitness(&m_witnessLine, &error))
        throw QuillaneError(error);
    return true;
}

bool TForm1::IsEmptyDirectory(const QString &folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return true;
    // Hidden and system entries count as content. Without NoDotAndDotDot the entries "." and ".."
    // would be listed too, and no folder would ever be found empty.
    return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

void TForm1::showWitnessBox()
{
    SoundCues::JoueRing06();
    const QString text =
        QStringLiteral("Oupsss, la procédure de portabilité de Quillane a déjà été effectuée : \r\n\r\n") +
        m_witnessLine + kCrLf + kCrLf + QStringLiteral("Le fichier nommé Witness.txt situé en :") + kCrLf +
        native(DonnePathUser() + QStringLiteral("/Quillane/Witness.txt")) + kCrLf +
        QStringLiteral("témoigne de cette action datée.") + kCrLf + kCrLf +
        QStringLiteral("Si vous souhaitez tout de même reprendre totalement cette procédure :") + kCrLf +
        QStringLiteral("suffit simplement de supprimer le fichier nommé Witness.txt suivant chemin ci-dessus.") +
        kCrLf +
        QStringLiteral("Auquel cas, faudra gérer les demandes de confirmation d'écrasement fichier par fichier") +
        kCrLf + QStringLiteral("ici en votre sous-dossier nommé Param de votre dossier de portabilité.");
    Prompter::instance()->message({QString(), text, Prompter::Icon::Information, {Prompter::Button::Ok}});
}

void TForm1::errorBox(const QString &caption, const QString &text) const
{
    Prompter::instance()->message({caption, text, Prompter::Icon::Error, {Prompter::Button::Ok}});
}

// The first run's copies of both settings files, never replaced afterwards.
bool TForm1::backUpSettings(QString *error) const
{
    // The helper sits in Syst/, so the path goes up and back down:
    // ".../Syst/../Syst/Quilpar_SAV_ONE.ini" is cleaned to ".../Syst/Quilpar_SAV_ONE.ini".
    const QString first = QDir::cleanPath(DonneFolderAppli() + QStringLiteral("../Syst/Quilpar_SAV_ONE.ini"));
    const QString roaming = QDir::cleanPath(DonneFolderAppli() + QStringLiteral("../Syst/Quilpar_SAV_ROAMING.ini"));
    const QString portable = ProgramFolder::resolveCase(PortableIniPath);
    // A portable folder without a settings file yet is normal and skips this copy without an
    // error. The second copy below has no such test, because GetPortability has already made sure
    // that the classic Quilpar.ini is there. PortableIniPath must be set by then, which FormCreate
    // does.
    if (!QFileInfo::exists(first) && QFileInfo(portable).isFile() && !FileOps::copy(portable, first, false, error))
        return false;
    if (!QFileInfo::exists(roaming) &&
        !FileOps::copy(ProgramFolder::resolveCase(classicFolder() + QStringLiteral("Quilpar.ini")), roaming, false,
                       error))
        return false;
    return true;
}

// Syst/Param_SAV_<n>/ with the first free n: every run keeps its own backup.
QString TForm1::nextBackupFolder() const
{
    const QString base = QDir::cleanPath(DonneFolderAppli() + QStringLiteral("../Syst/Param_SAV_"));
    // Takes the lowest free number, so gaps are filled: with Param_SAV_1 and Param_SAV_3 present
    // the result is Param_SAV_2. A plain file of that name also makes the number taken. Nothing is
    // created here, so a second call gives the same name until the folder exists.
    for (int n = 1;; ++n) {
        const QString folder = base + QString::number(n);
        if (!QFileInfo::exists(ProgramFolder::resolveCase(folder)))
            return folder;
    }
}

// Expects PortableIniPath to be set. Every early return leaves the restart of Quillane to
// FormCreate, so no path through here has to start it.
void TForm1::GetPortability()
{
    if (WitnessExist()) {
        showWitnessBox();
        return;
    }
    MsgFugEtapeUne();

    const QString classic = classicFolder();
    if (!QFileInfo(ProgramFolder::resolveCase(classic + QStringLiteral("Quilpar.ini"))).isFile()) {
        errorBox(QStringLiteral("Fichier absent..."),
                 QStringLiteral("Le fichier Quilpar.ini est absent en dossier Roaming\\Quillane."));
        return;
    }
    if (IsEmptyDirectory(classic)) {
        errorBox(QStringLiteral("Dossier vide..."),
                 QStringLiteral("Le dossier Roaming\\Quillane est vide ou inexistant !"));
        return;
    }

    // Every question comes before any change, so a cancelled copy leaves everything as it was.
    const QString target = QDir::cleanPath(DonneFolderAppli() + QStringLiteral("../Param/"));
    // One object carries the copy from start to finish: plan collects the answers, backUp and run
    // act on them, and notPutBack and keptJournals report on the outcome. They must therefore be
    // called on this same instance and in this order.
    FolderCopy copy(classic, target);
    if (!copy.plan(askReplace, {QStringLiteral("quilpar.ini")})) {
        errorBox(QStringLiteral("Copie stoppée..."),
                 QStringLiteral("Opération de copie interrompue par l'utilisateur..."));
        return;
    }
    QString error;
    // Kept in a variable because the failure box below names the same folder; asking again once it
    // exists would give the next number.
    const QString backup = nextBackupFolder();
    // The settings copies come first and a failure there skips the folder backup. run is reached
    // only when both have succeeded, and error holds the message of the one that failed.
    if (!backUpSettings(&error) || !copy.backUp(backup, &error)) {
        DefaultErrorBox::show(error);
        return;
    }
    if (!copy.run(&error)) {
        // An empty list means that the failed copy was undone completely; otherwise the box names
        // each file that could not be put back. Either way it gives the backup folder, so that the
        // user can restore by hand.
        const QString state =
            copy.notPutBack().isEmpty()
                ? QStringLiteral("Le dossier Param est resté tel qu'il était")
                : QStringLiteral(
                      "Le dossier Param n'a pas pu être remis tel qu'il était : ces fichiers ont changé : ") +
                      native(copy.notPutBack().join(QStringLiteral(", ")));
        errorBox(QStringLiteral("Copie stoppée..."),
                 QStringLiteral("Opération de copie interrompue :") + kCrLf + error + kCrLf + kCrLf + state +
                     QStringLiteral(" ; les fichiers qu'elle devait remplacer sont sauvegardés en :") + kCrLf +
                     native(backup));
        return;
    }
    MsgFugEtapeDeux();

    const QString settings = ProgramFolder::resolveCase(PortableIniPath);
    QByteArray bytes;
    // Read after the copy, so that the rewriting applies to the settings file as the copy left it,
    // and written back to the same path.
    if (!FileOps::read(settings, &bytes, &error)) {
        DefaultErrorBox::show(error);
        return;
    }
    const PathRewrite::Result rewritten = PathRewrite::rewrite(bytes);
    if (!FileOps::writeAtomically(settings, rewritten.bytes, &error)) {
        DefaultErrorBox::show(error);
        return;
    }
    // Only a finished conversion is witnessed: a run stopped earlier can simply be run again.
    if (!FileOps::writeAtomically(witnessPath(), Cp1252::encode(WitnessLine(QDateTime::currentDateTime()) + kCrLf),
                                  &error)) {
        DefaultErrorBox::show(error);
        return;
    }

    MsgFugEtapeTrois();
    SoundCues::JoueRing10();
    QString text =
        QStringLiteral("FÉLICITATIONS !\r\n\r\nCette procédure de portabilité est terminée avec succès.\r\n\r\n") +
        QString::number(rewritten.replaced) +
        QStringLiteral(" lignes traitées pour adaptation chemin de portabilité.") + kCrLf +
        QString::number(rewritten.total) +
        QStringLiteral(" lignes totales vérifiées composant ce fichier Quilpar.ini.") + kCrLf + kCrLf;
    // Every Windows path was pointed into Param\, also those of files that were never in the
    // classic folder or sat in one of its sub-folders: the user learns which to set again.
    QStringList unnamed;
    // The witness is already written at this point: a path that leads nowhere is reported to the
    // user but does not make the conversion fail.
    for (const PathRewrite::Line &line : rewritten.rewritten) {
        // Rewritten paths are relative to the folder above Syst/ and use backslashes. With the
        // helper in /media/key/Syst/, "Param\Photos\a.jpg" is looked up as
        // /media/key/Param/Photos/a.jpg. An existing folder counts as found, just like a file.
        const QString target = QDir::cleanPath(DonneFolderAppli() + QStringLiteral("../") +
                                               QString(line.path).replace(QLatin1Char('\\'), QLatin1Char('/')));
        if (!QFileInfo::exists(ProgramFolder::resolveCase(target)))
            unnamed << QStringLiteral("    ") + (line.section.isEmpty() ? QString() : line.section + QLatin1Char(' ')) +
                           line.text;
    }
    // This paragraph and the next appear only when they have something to list, so an uneventful
    // run shows just the counts and the closing advice.
    if (!unnamed.isEmpty())
        text += QStringLiteral("ATTENTION : ces chemins adaptés ne désignent aucun fichier du dossier portable, "
                               "à régler de nouveau dans Quillane :") +
                kCrLf + unnamed.join(kCrLf) + kCrLf + kCrLf;
    if (!copy.keptJournals().isEmpty())
        text += QStringLiteral("Journaux portables plus récents conservés tels quels : ") +
                copy.keptJournals().join(QStringLiteral(", ")) + QLatin1Char('.') + kCrLf + kCrLf;
    text += QStringLiteral("Vous pouvez désormais disposer d'un programme totalement portable d'une clé USB à une "
                           "autre, ou d'une machine à une autre.") +
            kCrLf + kCrLf + QStringLiteral("L'auteur vous souhaite un agréable et utile usage de ce programme.") +
            kCrLf + kCrLf + kCrLf +
            QStringLiteral("NOTA : Sachez que votre version classique installable n'est en rien modifiée par ce "
                           "traitement.") +
            kCrLf + kCrLf + kCrLf +
            QStringLiteral("IMPORTANT : Pour des raisons de multiplication de ressources non synchronisées ; il est "
                           "fortement déconseillé de posséder en même temps une version classique installable et une "
                           "portable.");
    Prompter::instance()->message({QString(), text, Prompter::Icon::Information, {Prompter::Button::Ok}});
    MsgFugEtapeRelanceQL();
}

void TForm1::Relaunch()
{
    // Quillane is expected one level above Syst/, next to Param/.
    const QString exe = QDir::cleanPath(DonneFolderAppli() + QStringLiteral("../Quillane"));
    const QFileInfo info(exe);
    // The tests run in order, so a start is attempted only on an executable file. A missing file,
    // one without execute permission and a failed start all end in the same box, which shows the
    // path to start by hand.
    if (info.isFile() && info.isExecutable() && Shell::instance()->startDetached(exe, {}, {}))
        return;
    errorBox(QStringLiteral("Relance impossible..."),
             QStringLiteral("Quillane n'a pas pu être relancé automatiquement :") + kCrLf + native(exe) + kCrLf +
                 kCrLf + QStringLiteral("Merci de le démarrer vous-même."));
}

void TForm1::FormCreate()
{
    // Set before anything else, as GetPortability and backUpSettings both read it.
    PortableIniPath = QDir::cleanPath(DonneFolderAppli() + QStringLiteral("../Param/Quilpar.ini"));
    // A run killed mid-copy left its temporary files in Syst/ (the settings copies, the backups)
    // and beside the witness; the relaunched program clears those of Param/.
    LeftoverFiles::removeAtomicWriteLeftovers(QDir::cleanPath(DonneFolderAppli() + QStringLiteral("../Syst")), true);
    // The witness lies in the classic edition's folder, not in one of the helper's own, so this
    // call also passes the witness's file name.
    const QFileInfo witness(witnessPath());
    LeftoverFiles::removeAtomicWriteLeftovers(witness.absolutePath(), false, witness.fileName());
    HandlerGuard::run([this] { GetPortability(); });
    // Whatever happened above, the user is not left with nothing running.
    Clock::processEvents();
    // Guarded separately from the conversion, so that an exception thrown there, such as the one
    // for an unreadable witness, does not take the restart with it.
    HandlerGuard::run([this] { Relaunch(); });
    Clock::processEvents();
    // Comes after the last processEvents: the default request posts its quit, and a later round of
    // event processing here would use it up before main() enters exec().
    m_endRequest();
}

void TForm1::MsgFugEtapeUne()
{
    transientBox(QStringLiteral("L'étape une de fermeture de Quillane s'est correctement déroulée."),
                 QStringLiteral("Étape une effectuée..."), 490);
}

// Shown once the copy has succeeded, before the settings file is read for rewriting.
void TForm1::MsgFugEtapeDeux()
{
    transientBox(QStringLiteral("L'étape de copie est effectuée, merci de patienter..."),
                 QStringLiteral("Étape Deux effectuée..."), 360);
}

// Shown after both the rewritten settings file and the witness are on disk.
void TForm1::MsgFugEtapeTrois()
{
    transientBox(QStringLiteral("L'étape de conversion du fichier d'initialisation Quilpar.ini est terminée."),
                 QStringLiteral("Étape Trois effectuée..."), 490);
}

// Only a successful conversion gets this notice, and it precedes the actual start, which
// FormCreate makes after GetPortability has returned.
void TForm1::MsgFugEtapeRelanceQL()
{
    transientBox(QStringLiteral("Quillane devenu portable se relance automatiquement, merci de patienter..."),
                 QStringLiteral("Re lancement..."), 550);
}
