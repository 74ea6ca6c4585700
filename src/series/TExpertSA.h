#pragma once

#include <QDialog>

class TMainFormQL;

// The series file editor: a wizard ("NEW") or a text editor ("EDIT") on the file of edtPathSA,
// the mode being read from the main window's edtMemorySA. Created for each use, shown modally.
class TExpertSA : public QDialog
{
    Q_OBJECT
public:
    explicit TExpertSA(TMainFormQL &main, QWidget *parent = nullptr);

Q_SIGNALS:
    // After a save under a new name: the runner takes the path as its current file.
    void savedAs(const QString &path);

private:
    TMainFormQL &m_main;
};
