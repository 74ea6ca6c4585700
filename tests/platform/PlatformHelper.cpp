// A helper process for the platform tests.
//   platform_helper argv <file> [args...]  writes its working folder and each argument, each
//                                           ended by a NUL byte, to <file> (complete or absent)
//   platform_helper lock                    takes the "MonMtx" lock, prints "acquired", "refused"
//                                           or "failed", and holds it until its input ends
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "argv") == 0) {
        QByteArray bytes = QFile::encodeName(QDir::currentPath()) + '\0';
        for (int i = 3; i < argc; ++i)
            bytes += QByteArray(argv[i]) + '\0';
        QSaveFile out(QFile::decodeName(argv[2]));
        if (!out.open(QIODevice::WriteOnly))
            return 2;
        out.write(bytes);
        return out.commit() ? 0 : 2;
    }
    if (argc == 2 && std::strcmp(argv[1], "lock") == 0) {
        QCoreApplication app(argc, argv);
        SingleInstance lock;
        const bool acquired = lock.acquire();
        std::cout << (acquired ? "acquired" : lock.failed() ? "failed" : "refused") << std::endl;
        if (acquired) {
            std::string line;
            while (std::getline(std::cin, line)) {
            }
        }
        return 0;
    }
    return 1;
}
