#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

// A fresh portable program folder (Quillane/ with Param/, Wav/, Doc/) in a temporary directory,
// with a HOME and an XDG_RUNTIME_DIR of its own, so tests run in parallel and nothing reaches
// the real desktop. The program folder of the code under test points at it.
class ProgramFolderFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The program folder, with its trailing "/".
    QString programFolder() const;
    QString home() const;
    QString runtimeDir() const;
    // A path below the program folder ("Param/Quilpar.ini").
    QString path(const QString &relative) const;

    void writeFile(const QString &relative, const QByteArray &bytes) const;
    QByteArray readFile(const QString &relative) const;

private:
    QTemporaryDir m_root;
};
