#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

// The file Param/ListRec.cfg: two lists of three columns (recurring payments in [GESTILISTREC],
// endorsement profiles in [GESTILISTDOS]) and the last place of each list window.
class ListRecFile
{
public:
    // Record i is item i of each column.
    struct Records {
        QStringList col1, col2, col3;
        qsizetype size() const { return col1.size(); }
    };

    static QString path();
    // From Col10 on, up to the first missing Col1<i>; Col2<i> and Col3<i> default to empty.
    static Records read(const QString &section);
    // Erases the section (every copy of it), then writes every Col1<i>, every Col2<i>, every Col3<i>. False, with
    // the reason, when the file could not be written (it is then left whole).
    static bool write(const QString &section, const Records &records, QString *error = nullptr);

    // The window's Left and Top from the section named after its form, when that section exists.
    static std::optional<QPoint> readPosition(const QString &form);
    static bool writePosition(const QString &form, const QPoint &topLeft);

    // An amount completed to exactly two decimals (three when asked): "12" gives "12,00", "12,5"
    // gives "12,50".
    static QString completeAmount(const QString &amount, bool threeDecimals);
};
