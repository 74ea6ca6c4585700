#pragma once

#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPainter;
class SpinEdit;
struct PrinterCaps;
struct PrintPlacement;

// The signature tab: the picture (copied into Param/), its place and scale on the cheque, its
// preview on the screen cheque and the risk question of the first activation in a session; and
// the picture drawn on the cheque.
class SignatureSettings : public QObject
{
    Q_OBJECT
public:
    // The print area's signature controls it works on.
    struct Fields {
        SpinEdit *x;         // EditPrintSignX
        SpinEdit *y;         // EditPrintSignY
        SpinEdit *scale;     // EditSqualeSign
        QCheckBox *printBox; // CheckBoxSign
        QLabel *image;       // imgSignature
        // Loads the picture into imgSignature at the scale of EditSqualeSign; raises when the file
        // is no picture.
        std::function<void(const QString &)> loadPicture;
    };
    // Owned by the window; tells through reportWriteFailure that the settings file cannot be
    // written.
    SignatureSettings(QObject &owner, Fields fields, std::function<void(const QString &)> reportWriteFailure);

    void CheckBoxSignClick();
    void btnChercheSignClick();
    void btnDefautSignClick();
    void btnDefautSignAmplClick();
    void GetPosSignScreen();
    void GetPercentSqualSignSpinEdit();

    // Before the print job: the picture to print, read now. False when the stored picture is
    // missing or unreadable (the user has been told, nothing may print); true with a null
    // picture when no picture is stored.
    bool prepare();
    // Draws the prepared picture at its millimetres, (s + 1) x dpi / 600 printer pixels per
    // picture pixel.
    void PrintSign(QPainter &canvas, const PrinterCaps &caps, const PrintPlacement &placement) const;

    // The stored [SIGNATURE] PathSign; nothing when the key is absent.
    std::optional<QString> storedPath() const;
    // The picture file of a stored path: Param/ of the program folder + its file name part.
    static QString pictureFile(const QString &stored);

    bool SignRiskAccepted = false;

    // The Yes/No question (No by default) of a reset to factory values of a layout shared by all
    // formats: the backup advice about "ces réglages de disposition " + subject, then the question.
    static bool askLayoutDefaults(const QString &subject, const QString &question);

    static inline const QString RiskCaption = QStringLiteral("Très important, merci de lire avec attention...");

private:
    static int value(const QLineEdit *edit);

    Fields m_fields;
    std::function<void(const QString &)> m_reportWriteFailure;
    QImage m_prepared;
};
