#pragma once

#include <QImage>
#include <QObject>

class FaceArea;
class QWidget;
class WindowFrame;

// The camera button of the cheque face: a picture of the main window to the clipboard.
class InterfaceCapture : public QObject
{
    Q_OBJECT
public:
    InterfaceCapture(QWidget &window, const WindowFrame &frame, FaceArea &face);

    void btnCaptureInterfaceClick();
    // The main window's picture at its outer size, put on the clipboard; false when either failed.
    bool CaptureFenetreActive();
    // The picture of the window with a frame and title bar around its own pixels.
    static QImage windowPicture(QWidget &window, const WindowFrame &frame);

private:
    QWidget &m_window;
    const WindowFrame &m_frame;
};
