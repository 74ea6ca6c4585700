#pragma once

#include <QObject>

#include "formats/LayoutField.h"

class SpinEdit;
class TMainFormQL;
struct BankFormat;

// The layout tabs of the 26 formats in the settings panel: for each format its spin edits
// Edit<N>Bq<SpinSuffix> in two group boxes and its factory reset button, all built from the
// format table. A change re-places the on-screen cheque; the first change of a format still at
// its factory values advises a backup.
class FormatLayoutTabs : public QObject
{
    Q_OBJECT
public:
    explicit FormatLayoutTabs(TMainFormQL &w);

    SpinEdit *edit(const BankFormat &format, LayoutFieldNumber n) const;

    // The change handler of every layout edit.
    void layoutEditChange(const BankFormat &format, LayoutFieldNumber n);
    // The click handler of every reset button.
    void resetClick(const BankFormat &format);

    static const char *backupAdvice();

private:
    void buildTab(const BankFormat &format, QWidget *page);

    TMainFormQL &m_w;
};
