#pragma once

#include "app/TMainFormQL.h"
#include "support/ModalDriver.h"
#include "support/TypedText.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

// Clicks "Imprimer" on the face and answers the pre-print panel as the user does: the optional
// line typed, then "Oui, je désire imprimer". Fails when the button is not there to click or no
// panel opens.
inline void clickPrintAndSayYes(TMainFormQL *w, const QString &optionalLine = QString())
{
    auto *button = w->ctl<QPushButton>(QStringLiteral("BtnPrintCheque"));
    ASSERT_TRUE(button->isVisible()) << "no print button to click";
    QString opened;
    ModalDriver driver;
    driver.then([&](QDialog *panel) {
        opened = panel->objectName();
        if (!optionalLine.isEmpty())
            typeText(panel->findChild<QLineEdit *>(QStringLiteral("EditLigneOptionnelle")), optionalLine);
        if (auto *yes = panel->findChild<QPushButton *>(QStringLiteral("BtnOUI")))
            QTest::mouseClick(yes, Qt::LeftButton);
        else
            panel->reject();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(opened, QStringLiteral("AlertePrint")) << "the pre-print panel";
}
