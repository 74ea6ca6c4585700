#pragma once

#include <QString>

#include <array>
#include <functional>

class PrinterDevice;
class QCheckBox;
class QLabel;
class QLineEdit;
class SpinEdit;
struct PrintPlacement;
struct PrinterCaps;

// Prints the back of the cheque on the current printer: its logos, then its four lines.
class BackPrinter
{
public:
    enum Logo { Top, Bottom };
    enum Axis { X, Y };

    // What printing the back takes, read when it prints: the back's controls, the font chosen on
    // the face, which the back prints in when asked to, and the print area's positioned job.
    struct Job {
        // LabelMemoryPictureH and B: the stored logo values, empty for no logo.
        std::array<QLabel *, 2> memory;
        // EditImgLogoXH.. and EditDosAmplitudeXH..: by logo, then axis.
        std::array<std::array<SpinEdit *, 2>, 2> position;
        std::array<std::array<SpinEdit *, 2>, 2> step;
        // EditDosLigne1 to EditDosLigne4.
        std::array<QLineEdit *, 4> lines;
        SpinEdit *copies;   // EditDosNbrCopies
        QCheckBox *fontBox; // cbDosFontCustom
        const QString &chosenFont;
        // The picture file a stored logo value names.
        std::function<QString(const QString &)> logoFile;
        // Starts the job on the device at the chosen print position; false when it did not start.
        std::function<bool(PrinterDevice &, PrintPlacement &)> beginPositionedJob;
        // The current printer's capabilities, once its job started.
        std::function<PrinterCaps()> caps;
    };
    // The back's print button and Ctrl+P on the back: asks, then prints on Yes.
    static void BtnPrintDosChqClick(const Job &job);
    // One job of the number of copies asked. Both pictures are read before the job starts, so a
    // picture that fails prints nothing. False when nothing was printed.
    static bool BtnPrintDos(const Job &job);
};
