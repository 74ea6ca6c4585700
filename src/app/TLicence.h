#pragma once

#include <QDialog>

class WindowFrame;

// The licence of the program, in French, for reading only.
class TLicence : public QDialog
{
    Q_OBJECT
public:
    // Rings when made after the start-up of the window.
    TLicence(QWidget *parent, const WindowFrame &w);

    void FormCreate();
    static QString text();

private:
    const WindowFrame &m_w;
};
