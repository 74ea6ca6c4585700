#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <functional>

class QToolButton;
class QWidget;

// The ten bank shortcut buttons of the toolbar, btnRacBq1 to btnRacBq10, stored in [RACTOOLBAR].
class BankShortcuts
{
public:
    static QString section() { return QStringLiteral("RACTOOLBAR"); }
    // RacBqBMP<n>: the picture, relative to the program folder; BqRac<n>BMP: the format index.
    static QString pictureKey(int n) { return QStringLiteral("RacBqBMP%1").arg(n); }
    static QString formatKey(int n) { return QStringLiteral("BqRac%1BMP").arg(n); }

    // The bar of the ten: the separator before them and the buttons, btnRacBq1 first.
    struct Bar {
        QWidget *separator;
        const std::array<QToolButton *, 10> &buttons;
    };
    // Start-up: shows button n with the stored picture at 25 x 25. A picture that cannot be read
    // leaves the button without one.
    static void AfficheBMP(const Bar &bar, int n, const QString &storedPath);
    // Shows button n (and the separator before the ten) with the picture set to size x size.
    static void showButton(const Bar &bar, int n, const QImage &picture, int size);
    // What a click reaches: whether the face is shown, the refusal while the back is, and the
    // formats area's selection of a format from a shortcut and its bringing of the format's tabs
    // to the front, by BankFormatIndex.
    struct Click {
        bool faceShown;
        std::function<void()> refuseWhileBackShown;
        std::function<void(int index)> selectFormat;
        std::function<void(int index)> bringTabsToFront;
    };
    // A click on button n: the stored format becomes current, its tabs come to the front.
    static void RaccourcisBanques(const Click &click, int n);
};
