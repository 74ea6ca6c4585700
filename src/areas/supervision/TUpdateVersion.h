#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;

// The notice of a newer published version: what is new, and the way to its download.
class TUpdateVersion : public QDialog
{
    Q_OBJECT
public:
    // What is new is read from the version file of the check.
    TUpdateVersion(QWidget *owner, const QString &versionFile);

    void FormCreate();
    void GetUpdate();
    void btnUpdateClick();
    void btnCancelDownloadClick();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QLabel *m_version = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QWidget *m_focus = nullptr;
    QString m_versionFile;
};
