/*
 * Shows what a newer version brings and offers its download. The constructor builds the controls
 * and then calls FormCreate, which colours the memo and has GetUpdate fill it from the version
 * file, so that file must be in place before the dialog is constructed. Showing the window moves
 * the focus and plays a sound. One button opens the download and accepts, while the other, like
 * Escape, rejects.
 */
#include "areas/supervision/TUpdateVersion.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "areas/supervision/InternetServices.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/Shell.h"
#include "platform/SoundCues.h"

using Controls::hint;
using Controls::make;

TUpdateVersion::TUpdateVersion(QWidget *owner, const QString &versionFile) : QDialog(owner), m_versionFile(versionFile)
{
    setObjectName(QStringLiteral("UpdateVersion"));
    setWindowTitle(QStringLiteral("Service mise à jour de ") + InternetServices::serverPage(QString()).host());
    setFixedSize(571, 317);

    make<QLabel>(this, QStringLiteral("lblNewVersion"), 16, 12, 540, 20)
        ->setText(QStringLiteral("Une nouvelle version portable de Quillane est disponible"));
    m_version = make<QLabel>(this, QStringLiteral("lblVersion"), 16, 36, 540, 20);
    // The number comes from the server: shown as it stands, never as markup.
    m_version->setTextFormat(Qt::PlainText);
    hint(m_version, QStringLiteral("Numéro de cette nouvelle version"));
    make<QLabel>(this, QStringLiteral("lblQuid"), 16, 62, 200, 18)->setText(QStringLiteral("Quoi de neuf :"));
    // Lies behind the memo and takes the focus, so no button shows it.
    m_focus = make<QWidget>(this, QStringLiteral("pnlFocus"), 20, 90, 10, 10);
    m_focus->setFocusPolicy(Qt::StrongFocus);
    // Created after m_focus so that it covers it: the 10 by 10 widget at (20, 90) falls inside the
    // memo's rectangle.
    m_memo = make<QPlainTextEdit>(this, QStringLiteral("memoUpdate"), 16, 82, 539, 180);
    m_memo->setReadOnly(true);
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    hint(m_memo, QStringLiteral("Les nouveautés apportées à cette nouvelle version, et de sa méthode d'installation "));

    auto *update = make<QPushButton>(this, QStringLiteral("btnUpdate"), 16, 276, 300, 28);
    update->setText(QStringLiteral("Je télécharge le zip de ce programme "));
    // Enter presses this button as long as the focus is not on another button, which is the case
    // when the window opens.
    update->setDefault(true);
    hint(update, QStringLiteral("Je mets directement à jour cette nouvelle version"));
    connect(update, &QPushButton::clicked, this, guarded([this] { btnUpdateClick(); }));
    auto *later = make<QPushButton>(this, QStringLiteral("btnCancelDownload"), 435, 276, 120, 28);
    later->setText(QStringLiteral("Plus tard..."));
    hint(later, QStringLiteral("Je téléchargerais peut-être plus tard..."));
    connect(later, &QPushButton::clicked, this, guarded([this] { btnCancelDownloadClick(); }));

    // Must stay last: it writes to m_memo and m_version, which are null until the lines above have
    // run.
    FormCreate();
}

void TUpdateVersion::FormCreate()
{
    QPalette palette = m_memo->palette();
    // Base is the background role of text entry widgets; Window would colour the surroundings
    // instead.
    palette.setColor(QPalette::Base, QColor(225, 234, 205));
    palette.setColor(QPalette::Text, QColor(0, 0, 128));
    m_memo->setPalette(palette);
    m_memo->setPlainText(QString());
    GetUpdate();
}

void TUpdateVersion::GetUpdate()
{
    IniFile ini(m_versionFile);
    // Reads key "line" plus the number from [info], so line(2) gives the value of line2. A missing
    // key gives an empty string.
    auto line = [&ini](int n) { return ini.ReadString(QStringLiteral("info"), QStringLiteral("line%1").arg(n), QString()); };
    m_version->setText(line(1));
    // line1 is the version shown above; line2 to line8 are the notes. Each adds its line break
    // even when empty, so a file with fewer notes leaves blank lines before the closing text.
    QString notes;
    for (int n = 2; n <= 8; ++n)
        notes += line(n) + QLatin1Char('\n');
    notes += QStringLiteral("\nCette version de Quillane est portable.\n\n"
                            "L'auteur vous souhaite un agréable et utile usage de Quillane,\n"
                            "Les développeurs de Quillane\n") +
             InternetServices::serverPage(QString()).host();
    // The memo starts with one empty line.
    m_memo->setPlainText(QStringLiteral("\n") + notes);
}

// Hands two addresses to the shell, first the update page and then the zip, and closes the dialog
// without looking at the outcome of either. Nothing is installed from here.
void TUpdateVersion::btnUpdateClick()
{
    Shell::instance()->openUrlOrTell(InternetServices::serverPage(QStringLiteral("quillane_p_update.php")));
    Shell::instance()->openUrlOrTell(InternetServices::serverPage(QStringLiteral("download/quillane_p.zip")));
    accept();
}

void TUpdateVersion::btnCancelDownloadClick()
{
    reject();
}

void TUpdateVersion::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_focus->setFocus();
    SoundCues::JoueRing10();
}

void TUpdateVersion::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    // Other keys keep the dialog's usual handling, including Enter for the default button.
    QDialog::keyPressEvent(event);
}
