#pragma once

#include <QDialog>

#include <functional>

class ColorPanel;
class QLabel;

// The about box: program, version, the publisher's links and a few facts about the computer.
class TAboutBox : public QDialog
{
    Q_OBJECT
public:
    // The box takes the window's icon and, at each showing, the colour of the cheque face.
    TAboutBox(QWidget *window, std::function<void(ColorPanel *)> paintInFaceColour);

    void FormCreate() {}
    // Fills the facts, at every showing.
    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *value(const char *name) const;

    const std::function<void(ColorPanel *)> m_paintInFaceColour;
};
