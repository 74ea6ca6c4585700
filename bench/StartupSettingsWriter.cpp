// Writes the settings file of the whole-process start-up benchmark into a program folder: a full
// file as a close writes it, with a bank format chosen and nothing left to ask at start-up.
#include "app/TMainFormQL.h"
#include "core/program/SettingsFile.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/QuillaneApplication.h"

#include <QDir>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <program folder>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QuillaneApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quillane"));
    const QString folder = QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/');
    QDir(folder).mkpath(QStringLiteral("Param"));
    ProgramFolder::setForTests(folder);
    {
        TMainFormQL w;
        if (!w.FormCreate(nullptr))
            return 1;
        w.Fermer();
    }
    IniFile ini(SettingsFile::path());
    ini.WriteInteger(QStringLiteral("CHOIX BANQUE"), QStringLiteral("Banque"), 3);
    ini.WriteBool(QStringLiteral("PRINT"), QStringLiteral("Migr4To5"), true);
    ini.WriteBool(QStringLiteral("SHOW"), QStringLiteral("TipOfDay_Show"), false);
    ini.WriteBool(QStringLiteral("SHOW"), QStringLiteral("VerifMaJ"), false);
    return 0;
}
