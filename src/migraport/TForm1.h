#pragma once

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>

// The only form of the portability helper. It is never shown: its creation runs the whole
// conversion of the classic edition's data into the portable layout, then starts Quillane again
// and asks the application to end.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    // endRequest ends the application; by default a quit queued for the message loop.
    explicit TForm1(std::function<void()> endRequest = {});

    // Sets PortableIniPath, runs GetPortability; on every way out Quillane is started again (or
    // the user is told why it cannot be) and the end of the application requested.
    void FormCreate();
    void GetPortability();

    // Migraport's own folder (Syst/ of the portable layout), with a trailing "/".
    static QString DonneFolderAppli();
    // The classic edition's application-data folder, without a trailing "/".
    static QString DonnePathUser();

    // True when the witness file exists and its first line could be read.
    bool WitnessExist();
    // True when the folder is missing or holds nothing at all.
    static bool IsEmptyDirectory(const QString &folder);

    // "Témoin de portabilité ..." for that moment, without its line break.
    static QString WitnessLine(const QDateTime &moment);

    QString PortableIniPath;

private:
    QString classicFolder() const;
    QString witnessPath() const;
    bool readWitness(QString *firstLine, QString *error) const;
    void showWitnessBox();
    void errorBox(const QString &caption, const QString &text) const;
    bool backUpSettings(QString *error) const;
    QString nextBackupFolder() const;
    void Relaunch();

    void MsgFugEtapeUne();
    void MsgFugEtapeDeux();
    void MsgFugEtapeTrois();
    void MsgFugEtapeRelanceQL();

    std::function<void()> m_endRequest;
    QString m_witnessLine;
};
