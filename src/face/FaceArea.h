#pragma once

#include <QObject>

class TMainFormQL;

// The cheque face: the frame panel, the face panel and its entry fields, the words lines.
class FaceArea : public QObject
{
    Q_OBJECT
public:
    explicit FaceArea(TMainFormQL &w);

    // Fills EditDate with today's date in the checked date style, and LieuDate after it.
    void fillDate();
    // Entry points of the format selection, filled in with the cheque face.
    void GardeBenefAuto() {}
    void SeeScreenLines() {}
    void GetFont() {}

private:
    TMainFormQL &m_w;
};
