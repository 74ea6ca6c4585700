#pragma once

#include <QDialog>

class WindowFrame;

// The thanks to the projects whose work the program is built on.
class TCredit : public QDialog
{
    Q_OBJECT
public:
    // Rings when made after the start-up of the window.
    TCredit(QWidget *parent, const WindowFrame &w);

    void FormCreate();
    static QString thanks();

private:
    const WindowFrame &m_w;
};
