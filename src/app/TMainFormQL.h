#pragma once

#include <QMainWindow>

// The main window, the hub whose controls hold the program's state.
class TMainFormQL : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMainFormQL(QWidget *parent = nullptr);
};
