#pragma once

#include <QObject>

class TMainFormQL;

// The upper stub above the cheque and the back of the cheque.
class StubBackArea : public QObject
{
    Q_OBJECT
public:
    explicit StubBackArea(TMainFormQL &w);

    // Saves the back page; called at close while the back is shown.
    void SauveDosCheque();
    // Saves the upper-stub settings of the current account; called at close while the stub is shown.
    void WriteSoucheSup();
    // Loads the upper-stub settings of the current account; called last by every format selection.
    void ReadSoucheSup();

private:
    TMainFormQL &m_w;
};
