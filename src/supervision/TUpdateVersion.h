#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

// The notice of a newer published version: what is new, and the way to its download.
class TUpdateVersion : public QDialog
{
    Q_OBJECT
public:
    explicit TUpdateVersion(QWidget *owner);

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
};
