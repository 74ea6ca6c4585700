#include "core/stub_back/LogoCopy.h"

#include "platform/FileOps.h"
#include "platform/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool sameContent(const QString &a, const QString &b)
{
    QByteArray x, y;
    return FileOps::read(a, &x) && FileOps::read(b, &y) && x == y;
}

} // namespace

QString LogoCopy::intoFolder(const QString &source, const QString &folder, QString *error)
{
    const QFileInfo from(source);
    if (!from.isFile()) {
        if (error)
            *error = QStringLiteral("Le fichier %1 est introuvable.").arg(source);
        return {};
    }
    QString dir = folder;
    if (!dir.endsWith(u'/'))
        dir += u'/';
    if (!FileOps::makeFolder(dir, error))
        return {};
    const QString base = from.completeBaseName();
    const QString suffix = from.suffix().isEmpty() ? QString() : u'.' + from.suffix();
    for (int n = 1;; ++n) {
        const QString name = n == 1 ? from.fileName() : QStringLiteral("%1 (%2)%3").arg(base).arg(n).arg(suffix);
        const QString target = dir + name;
        // Names are compared without regard to case, as on Windows: "LOGO.BMP" is taken when
        // "logo.bmp" is there, so the folder stays whole when it is carried back to Windows.
        const QFileInfo to(ProgramFolder::resolveCase(target));
        if (to.exists()) {
            if (to.canonicalFilePath() == from.canonicalFilePath() ||
                (to.isFile() && sameContent(source, to.filePath())))
                return to.filePath();
            continue;
        }
        if (!FileOps::copy(source, target, false, error))
            return {};
        return target;
    }
}
