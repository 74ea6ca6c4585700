#pragma once

#include <QDialog>

class QLabel;
class TMainFormQL;

// The about box: program, version, the publisher's links and a few facts about the computer.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(TMainFormQL &w);

    void FormCreate() {}
    // Fills the facts, at every showing.
    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *value(const char *name) const;

    TMainFormQL &m_w;
};
