#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class TMainFormQL;

// The two programs or documents that the main window's launch buttons start: their paths and
// names, kept in [PATH] of the settings file.
class TLiensProgrLance : public QDialog
{
    Q_OBJECT
public:
    explicit TLiensProgrLance(TMainFormQL &w);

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
    TMainFormQL &m_w;
    QLabel *m_path[2] = {};
    QLineEdit *m_name[2] = {};
    bool m_closed = false;
};
