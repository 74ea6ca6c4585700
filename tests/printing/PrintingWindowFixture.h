#pragma once

#include "app/TMainFormQL.h"
#include "support/MainWindowFixture.h"
#include "support/VirtualPrinter.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

// The main window started and shown on a system whose one printer, "Virtuelle", is virtual: 600
// dots per inch, an unprintable edge of 3 and 4 mm, each job written to cheque.pdf in the program
// folder.
class PrintingWindowFixture : public MainWindowFixture
{
protected:
    static constexpr int kDpi = 600;
    static constexpr int kOffX = 71; // 3 mm
    static constexpr int kOffY = 95; // 4 mm

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        VirtualPrinter::installOnly(QStringLiteral("Virtuelle"), kDpi, kOffX, kOffY, pdfPath());
        ASSERT_TRUE(create());
        show();
    }

    QString pdfPath() const { return path(QStringLiteral("cheque.pdf")); }

};
