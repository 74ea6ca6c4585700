#pragma once

#include <QDialog>

#include <functional>

class ColorPanel;
class MainShell;
class QLabel;
class QLineEdit;

// The two programs or documents that the main window's launch buttons start: their paths and
// names, kept in [PATH] of the settings file.
class TLiensProgrLance : public QDialog
{
    Q_OBJECT
public:
    // The shell holds the launch buttons' names; the panel takes the colour of the cheque face at
    // each showing.
    TLiensProgrLance(QWidget *window, MainShell &shell, std::function<void(ColorPanel *)> paintInFaceColour);

    void FormShow();
    void FormClose();
    // k = 1 or 2.
    void BtnCheminClick(int k);
    void GommeProgrClick(int k);
    void GommeProgrNameClick(int k);
    void BtnAideInterfaceLancProgrClick();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    MainShell &m_shell;
    const std::function<void(ColorPanel *)> m_paintInFaceColour;
    QLabel *m_path[2] = {};
    QLineEdit *m_name[2] = {};
    bool m_closed = false;
};
