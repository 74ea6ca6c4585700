#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include "core/formats/BankFormatTable.h"
#include "core/formats/LayoutField.h"

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QWidget;
class SpinEdit;
class WindowFrame;

// The layout tabs of the 26 formats in the settings panel: for each format its spin edits
// Edit<N>Bq<SpinSuffix> in two group boxes and its factory reset button, all built from the
// format table. A change re-places the on-screen cheque; the first change of a format still at
// its factory values advises a backup.
class FormatLayoutTabs : public QObject
{
    Q_OBJECT
public:
    // Made in the window after the formats area: the tabs go on its letter tabs, the advice and
    // the reset question name the chosen format, and seeScreenLines re-places the face's lines.
    FormatLayoutTabs(QObject &window, WindowFrame &frame, const QLabel &chosenFormat,
                     std::function<void()> seeScreenLines);

    SpinEdit *edit(const BankFormat &format, LayoutFieldNumber n) const;
    // The title of the CESU tab, which shows the format's display name.
    QLabel *cesuTitle() const { return m_cesuTitle; } // lblCESU

    // The change handler of every layout edit.
    void layoutEditChange(const BankFormat &format, LayoutFieldNumber n);
    // The click handler of every reset button.
    void resetClick(const BankFormat &format);

    static const char *backupAdvice();

    // Builds the tab of the format that holds the control of that name, when it is not built
    // yet; true when it built one.
    bool buildPendingFor(const QString &name);
    // A layout edit's text and a reset button's state, whether its tab is built or not.
    QString editText(const QString &editName) const;
    // The one reader of a format's layout values: the text of its field's edit, its tab built
    // first as at its first look-up; nothing for a field the format has not, or once the window's
    // controls are gone.
    std::optional<QString> text(const BankFormat &format, LayoutFieldNumber n);
    void setEditText(const QString &editName, const QString &text);
    bool resetEnabled(const BankFormat &format) const;
    void setResetEnabled(const BankFormat &format, bool enabled);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Pending {
        QPointer<QWidget> page;
        bool built = true;
        QHash<QString, QString> texts; // by edit name, until built
        bool resetEnabled = true;
    };
    struct EditOf {
        int format;
        LayoutFieldNumber number;
        QPointer<SpinEdit> edit; // once its tab is built
    };
    void buildTab(const BankFormat &format, QWidget *page, const Pending *values);
    void build(int format);
    void placeInFocusChain(QWidget *page, const QList<QWidget *> &created);

    WindowFrame &m_frame;
    const QLabel &m_chosenFormat;
    std::function<void()> m_seeScreenLines;
    QLabel *m_cesuTitle = nullptr;
    std::array<Pending, BankFormatTable::Count> m_tabs;
    QHash<QString, EditOf> m_edits;   // every layout edit's name
    QHash<QString, int> m_otherNames; // the group boxes and reset buttons, by name
};
