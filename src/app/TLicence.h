#pragma once

#include <QDialog>

// The licence of the program, in French, for reading only.
class TLicence : public QDialog
{
    Q_OBJECT
public:
    explicit TLicence(QWidget *parent = nullptr);

    void FormCreate();
    static QString text();
};
