/*
 * Manages the signature picture: choosing it, placing and scaling it on the screen cheque, and
 * drawing it on the printed one. A chosen file is copied into Param/ and its name stored in the
 * settings file; later steps read that stored path again instead of remembering the file. Changes
 * in the three number edits refresh the preview through their textChanged signals. Printing takes
 * two calls: prepare loads the picture into m_prepared before the job, then PrintSign draws it
 * with the edits' current values.
 */
#include "areas/printing/SignatureSettings.h"

#include "core/printing/PrinterGeometry.h"
#include "core/program/AppFolders.h"
#include "core/program/SettingsFile.h"
#include "platform/Controls.h"
#include "platform/FileOps.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/QuillaneError.h"
#include "platform/SoundCues.h"
#include "platform/SpinEdit.h"
#include "values/ScreenMillimetres.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

using Controls::make;

namespace {
const QString kSection = QStringLiteral("SIGNATURE");
const QString kPathSign = QStringLiteral("PathSign");

// Ends with a slash, so callers append a bare file name.
QString param()
{
    return DonneFolderAppli() + QStringLiteral("Param/");
}

// A name in Param/ for the chosen picture that never stands for a different file: the same
// name when it is free or holds the same bytes, else the first free "name-n.ext".
QString copyName(const QString &source)
{
    const QFileInfo info(source);
    QByteArray wanted;
    FileOps::read(source, &wanted);
    QString name = info.fileName();
    // If "sign.bmp" is taken by other bytes, "sign-2.bmp" is tried, then "sign-3.bmp". Each try
    // starts from the original base name, so suffixes do not pile up.
    for (int n = 2;; ++n) {
        const QString target = param() + name;
        if (!QFileInfo::exists(target))
            return name;
        QByteArray there;
        // An existing file that cannot be read counts as different, so its name is passed over
        // rather than reused.
        if (FileOps::read(target, &there) && there == wanted)
            return name;
        name = info.completeBaseName() + QStringLiteral("-%1.").arg(n) + info.suffix();
    }
}
} // namespace

SignatureSettings::SignatureSettings(QObject &owner, Fields fields,
                                     std::function<void(const QString &)> reportWriteFailure)
    : QObject(&owner), m_fields(std::move(fields)), m_reportWriteFailure(std::move(reportWriteFailure))
{
    setObjectName(QStringLiteral("SignatureSettings"));
    // The buttons go on the page that holds the x edit, so that edit must already have its parent
    // when this object is made.
    QWidget *page = m_fields.x->parentWidget();
    auto button = [page](const char *name, int left, int width, const char *text) {
        auto *b = make<QPushButton>(page, QString::fromLatin1(name), left, 50, width, 24);
        b->setText(QString::fromUtf8(text));
        return b;
    };
    connect(button("btnDefautSign", 8, 190, "Remise aux valeurs par défaut "), &QPushButton::clicked, this,
            guarded([this] { btnDefautSignClick(); }));
    connect(button("btnDefautSignAmpl", 204, 90, "Par défaut "), &QPushButton::clicked, this,
            guarded([this] { btnDefautSignAmplClick(); }));
    connect(button("btnChercheSign", 300, 170, "Ouvrir image signature"), &QPushButton::clicked, this,
            guarded([this] { btnChercheSignClick(); }));
    Controls::hint(m_fields.scale, QStringLiteral("Réglage amplitude signature : 5 représente le rapport 1/1"));
    // The ranges are set before the handlers are connected, so a text change they cause cannot
    // start a preview update.
    m_fields.x->setRange(0, 175);
    m_fields.y->setRange(0, 80);
    m_fields.scale->setRange(1, 10);

    for (SpinEdit *e : {m_fields.x, m_fields.y, m_fields.scale}) {
        const bool scale = e == m_fields.scale;
        connect(e, &QLineEdit::textChanged, this, guarded([this, e, scale] {
                    // setText emits textChanged again from inside this handler; "0" is not empty,
                    // so the nesting stops there.
                    if (e->text().isEmpty())
                        e->setText(QStringLiteral("0"));
                    if (scale)
                        GetPercentSqualSignSpinEdit();
                    else
                        GetPosSignScreen();
                }));
    }
    // A user's click only: the settings load ticks the box without asking.
    connect(m_fields.printBox, &QCheckBox::clicked, this, guarded([this] { CheckBoxSignClick(); }));
}

// Text that is no whole number, or is empty, gives 0; " 77 " gives 77.
int SignatureSettings::value(const QLineEdit *edit)
{
    return edit->text().trimmed().toInt();
}

// Opens the settings file at each call, so a path just written by btnChercheSignClick is seen at
// once. Callers rely on the difference between no key and an empty one: CheckBoxSignClick reports
// an error only for the first.
std::optional<QString> SignatureSettings::storedPath() const
{
    IniFile ini(SettingsFile::path());
    if (!ini.ValueExists(kSection, kPathSign))
        return std::nullopt;
    return ini.ReadString(kSection, kPathSign, QString());
}

// Only the file name of the stored text counts. "Param\sign.bmp" leads to sign.bmp in the current
// Param/ folder, whatever folder was stored with it.
QString SignatureSettings::pictureFile(const QString &stored)
{
    return ProgramFolder::resolveCase(param() + QFileInfo(ProgramFolder::slashes(stored)).fileName());
}

void SignatureSettings::GetPosSignScreen()
{
    m_fields.image->move(MillimetresToScreenX(value(m_fields.x)), MillimetresToScreenY(value(m_fields.y)));
}

// Passes no scale on, since loadPicture reads the scale edit itself. With the box unticked, or the
// file gone, the preview stays as it is without a message.
void SignatureSettings::GetPercentSqualSignSpinEdit()
{
    if (!m_fields.printBox->isChecked())
        return;
    const std::optional<QString> stored = storedPath();
    if (stored && !stored->isEmpty() && QFileInfo::exists(pictureFile(*stored)))
        m_fields.loadPicture(pictureFile(*stored));
}

// Runs on a user's click and also after a new picture is chosen, when the box may be ticked or
// not; the image's visibility therefore follows the box instead of being simply turned on.
void SignatureSettings::CheckBoxSignClick()
{
    QCheckBox *box = m_fields.printBox;
    QWidget *image = m_fields.image;
    const std::optional<QString> stored = storedPath();
    if (!stored) {
        box->setChecked(false);
        Prompter::instance()->error(
            QStringLiteral("Erreur..."),
            QStringLiteral("IMAGE SIGNATURE ABSENTE !\r\n\r\n"
                           "L'image de la signature doit être auparavant ouverte et visible..."));
        return;
    }
    // An empty path leaves the tick as the user set it; prepare then lets the cheque print without
    // a signature.
    if (stored->isEmpty())
        return;
    const QString file = pictureFile(*stored);
    const bool exists = QFileInfo::exists(file);
    // Once the risk has been accepted, the flag stays set for the life of this object and later
    // clicks only show or hide the image.
    if (SignRiskAccepted) {
        image->setVisible(box->isChecked());
        if (box->isChecked() && exists)
            m_fields.loadPicture(file);
        GetPosSignScreen();
        return;
    }
    if (exists)
        m_fields.loadPicture(file);
    SoundCues::JoueSon000();
    const bool yes = Prompter::instance()->question(
        RiskCaption,
        QStringLiteral("Acceptez-vous le risque d'utilisation de cette impression de signature, à votre insu et à des "
                       "fins délictueuses, par une personne autre que vous-même, sur vos propres chèques ?\r\n\r\n\r\n"
                       "ACCEPTEZ-VOUS RISQUER QU'UNE AUTRE PERSONNE, ÉDITE VOS CHÈQUES ET UTILISE VOTRE SIGNATURE, "
                       "SANS VOTRE ACCORD ?"),
        Prompter::Button::No, Prompter::Icon::Warning);
    if (yes) {
        SoundCues::JoueRing10();
        SignRiskAccepted = true;
        image->setVisible(box->isChecked());
        GetPosSignScreen();
    } else {
        // setChecked does not emit clicked, so unticking here does not start this handler again.
        box->setChecked(false);
        image->hide();
        SignRiskAccepted = false;
    }
}

// The order matters: copy, load, then store the path. loadPicture raises when the file is no
// picture, so such a file never becomes the stored signature, although its copy stays in Param/.
void SignatureSettings::btnChercheSignClick()
{
    Prompter::FileChoice choice;
    choice.folder = SpecialFolder(0);
    choice.filters = QStringLiteral("Bitmaps (*.bmp)");
    const std::optional<QString> chosen = Prompter::instance()->openFile(choice);
    if (!chosen)
        return;
    FileOps::makeFolder(param());
    const QString name = copyName(*chosen);
    const QString copy = param() + name;
    QString error;
    // copyName returns the name of an existing file only when the bytes are equal, so a target
    // that exists needs no copying.
    if (!QFileInfo::exists(copy) && !FileOps::copy(*chosen, copy, false, &error)) {
        SoundCues::JoueSon004();
        Prompter::instance()->error(QString(), QStringLiteral("L'image de la signature n'a pas pu être copiée dans "
                                                              "%1.\r\n\r\n%2")
                                                   .arg(param(), error));
        return;
    }
    m_fields.loadPicture(copy);
    {
        // The block ends the life of ini before CheckBoxSignClick opens the same settings file to
        // read the path back.
        IniFile ini(SettingsFile::path());
        try {
            ini.WriteString(kSection, kPathSign, QStringLiteral("Param\\") + name);
        } catch (const FileWriteError &e) {
            m_reportWriteFailure(e.text());
        }
    }
    CheckBoxSignClick();
    SoundCues::JoueRing08();
    Prompter::instance()->information(
        QString(), QStringLiteral("Une copie de l'image de cette signature, a été automatiquement déposée, dans votre "
                                  "dossier utilisateur personnel de Quillane, suivant ce chemin : \r\n\r\n") +
                       param() +
                       QStringLiteral("\r\n\r\nCette image sera précieusement conservée exactement au même endroit."));
}

bool SignatureSettings::askLayoutDefaults(const QString &subject, const QString &question)
{
    return Prompter::instance()->question(
        QStringLiteral("Paramétrage commmun à tous les formats bancaires..."),
        QStringLiteral("VOTRE ATENTION S'IL VOUS PLAÎT\r\n\r\n"
                       "Avant toute modification : il est recommandé d'effectuer une\r\n"
                       "sauvegarde de votre fichier personnel d'initialisation, mémorisant\r\n"
                       "également les données de ces réglages de disposition ") +
            subject +
            QStringLiteral(".\r\nOption en menu : \"Sauvegarde fichier des paramètres de réglage\".\r\n\r\n") +
            question,
        Prompter::Button::No, Prompter::Icon::Warning);
}

void SignatureSettings::btnDefautSignClick()
{
    if (!askLayoutDefaults(QStringLiteral("de signature"),
                           QStringLiteral("SOUHAITEZ-VOUS REMETTRE LA VALEUR X ET Y D'ORIGINE ?\r\n(Non conseillé)")))
        return;
    // Each setText fires the edit's textChanged handler, which moves the preview, so no explicit
    // refresh is needed. The scale reset below relies on the same mechanism.
    m_fields.x->setText(QStringLiteral("77"));
    m_fields.y->setText(QStringLiteral("44"));
}

void SignatureSettings::btnDefautSignAmplClick()
{
    if (askLayoutDefaults(
            QStringLiteral("de signature"),
            QStringLiteral("SOUHAITEZ-VOUS REMETTRE LA VALEUR D'AMPLITUDE D'ORIGINE ?\r\n(Non conseillé)")))
        m_fields.scale->setText(QStringLiteral("5"));
}

bool SignatureSettings::prepare()
{
    // Cleared first, so a picture left from an earlier job cannot be drawn when none is stored
    // now.
    m_prepared = QImage();
    const std::optional<QString> stored = storedPath();
    if (!stored || stored->isEmpty())
        return true; // nothing chosen: the cheque prints without signature
    const QString file = pictureFile(*stored);
    // QImage gives a null image for a missing file as well as for an unreadable one, so the single
    // test below covers both.
    m_prepared = QImage(file);
    if (!m_prepared.isNull())
        return true;
    SoundCues::JoueSon004();
    Prompter::instance()->error(
        QString(), QStringLiteral("L'image de la signature est introuvable ou illisible :\r\n\r\n%1\r\n\r\n"
                                  "Aucun chèque n'a été imprimé. Ouvrez à nouveau l'image de la signature, ou "
                                  "décochez \"Imprimer la signature\".")
                       .arg(file));
    return false;
}

void SignatureSettings::PrintSign(QPainter &canvas, const PrinterCaps &caps, const PrintPlacement &placement) const
{
    if (m_prepared.isNull())
        return;
    // Whole printer pixels per picture pixel, with the fraction dropped. Scale 5 gives 6 at 600
    // dpi and 3 at 300 dpi; scale 1 at 200 dpi gives 400 / 600, hence 0, and nothing is drawn.
    const int k = (value(m_fields.scale) + 1) * PrinterGeometry::PixelsParPouce(caps) / 600;
    const int x = PrinterGeometry::MillimetresToPixelsX(caps, placement, value(m_fields.x)) -
                  PrinterGeometry::PrinterOffsetX(caps);
    const int y = PrinterGeometry::MillimetresToPixelsY(caps, placement, value(m_fields.y)) -
                  PrinterGeometry::PrinterOffsetY(caps);
    if (k <= 0)
        return;
    // Both sides grow by the same whole factor, which keeps the proportions: a 200 x 80 picture
    // with k = 3 covers 600 x 240 printer pixels.
    canvas.drawImage(QRect(x, y, k * m_prepared.width(), k * m_prepared.height()), m_prepared);
}
