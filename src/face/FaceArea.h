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

    // Entry points the format selection, the print and the series rely on.
    // Places every field of the on-screen cheque from the current format's layout edits.
    void SeeScreenLines();
    // Applies the fonts of the cheque fields and re-splits the amount in words.
    void GetFont();
    // Puts the priority payee into the payee field when it is on.
    void GardeBenefAuto();
    // Converts the amount into words; false when the conversion refused (nothing may be printed).
    bool Convertir();

private:
    TMainFormQL &m_w;
};
