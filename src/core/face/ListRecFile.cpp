/*
 * Loads and saves three-column records and window positions in one settings file, and pads amounts
 * with decimals. Each call opens the file anew and keeps no state between calls; the writers end
 * with save() and return its result. Row numbers must run from 0 without a gap, because reading
 * ends at the first missing key of the first column.
 */
#include "core/face/ListRecFile.h"

#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

QString ListRecFile::path()
{
    return ProgramFolder::file(QStringLiteral("Param/ListRec.cfg"));
}

ListRecFile::Records ListRecFile::read(const QString &section)
{
    const IniFile ini(path());
    Records r;
    for (int i = 0; ini.ValueExists(section, QStringLiteral("Col1%1").arg(i)); ++i) {
        r.col1 << ini.ReadString(section, QStringLiteral("Col1%1").arg(i), QString());
        r.col2 << ini.ReadString(section, QStringLiteral("Col2%1").arg(i), QString());
        r.col3 << ini.ReadString(section, QStringLiteral("Col3%1").arg(i), QString());
    }
    return r;
}

bool ListRecFile::write(const QString &section, const Records &records, QString *error)
{
    IniFile batch(path(), IniFile::Mode::Batch);
    batch.EraseSectionCopies(section);
    const QStringList *cols[3] = {&records.col1, &records.col2, &records.col3};
    // The row count comes from col1; value(i) gives an empty text where another column is shorter,
    // so its key is still written. For c = 1 and i = 12 the key is Col212.
    for (int c = 0; c < 3; ++c)
        for (qsizetype i = 0; i < records.size(); ++i)
            batch.WriteString(section, QStringLiteral("Col%1%2").arg(c + 1).arg(i), cols[c]->value(i));
    if (batch.save())
        return true;
    if (error)
        *error = batch.errorString();
    return false;
}

std::optional<QPoint> ListRecFile::readPosition(const QString &form)
{
    const IniFile ini(path());
    if (!ini.SectionExists(form))
        return std::nullopt;
    return QPoint(ini.ReadInteger(form, QStringLiteral("Left"), 0), ini.ReadInteger(form, QStringLiteral("Top"), 0));
}

bool ListRecFile::writePosition(const QString &form, const QPoint &topLeft)
{
    IniFile batch(path(), IniFile::Mode::Batch);
    batch.WriteInteger(form, QStringLiteral("Left"), topLeft.x());
    batch.WriteInteger(form, QStringLiteral("Top"), topLeft.y());
    return batch.save();
}

QString ListRecFile::completeAmount(const QString &amount, bool threeDecimals)
{
    QString a = amount;
    if (!a.contains(u','))
        a += u',';
    // Counts the characters after the first comma: "12,5" gives 4 - 2 - 1 = 1, so one zero is
    // added for two decimals.
    const qsizetype after = a.size() - a.indexOf(u',') - 1;
    const int wanted = threeDecimals ? 3 : 2;
    if (after < wanted)
        a += QString(wanted - after, u'0');
    return a;
}
