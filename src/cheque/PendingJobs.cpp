/*
 * Keeps records of print jobs in an INI file, one section per job, named by SectionPrefix and the
 * job's uuid. put() and read() mirror each other: a key written by one is read by the other under
 * the same name, so a field must be added or renamed in both. Text goes through writeValue() and
 * readValue(), flags through writeFlag() and readFlag(), and the standing is stored as a word.
 * put() and remove() do not call save(), so a caller that opened the file in Batch mode must;
 * carryOver() saves its own target.
 */
#include "cheque/PendingJobs.h"

#include "formats/BankFormatTable.h"
#include "platform/IniFile.h"

namespace {

// Values go percent-encoded: the file keeps their blanks, quotes and every character, and a value
// longer than the file's limit is cut into numbered parts.
constexpr qsizetype kPart = 2000;

void writeValue(IniFile &ini, const QString &section, const QString &key, const QString &value)
{
    // Percent-encoding leaves only ASCII, so fromLatin1() loses nothing. An encoded text of 4500
    // characters becomes key with 2000, key.2 with 2000 and key.3 with 500.
    const QString encoded = QString::fromLatin1(value.toUtf8().toPercentEncoding());
    for (int n = 1;; ++n) {
        const QString part = encoded.mid((n - 1) * kPart, kPart);
        const QString name = n == 1 ? key : key + QLatin1Char('.') + QString::number(n);
        // The first part is written even when empty. Deleting the name after the last part ends
        // the chain: when a shorter value replaces a longer one, readValue() would otherwise run
        // on into a leftover part and append old text.
        if (n > 1 && part.isEmpty()) {
            ini.DeleteKey(section, name);
            return;
        }
        ini.WriteString(section, name, part);
    }
}

QString readValue(const IniFile &ini, const QString &section, const QString &key)
{
    QString encoded = ini.ReadString(section, key, QString());
    // Parts are joined up to the first missing number and decoded only afterwards, since a cut may
    // fall inside a %XX group or between the bytes of one UTF-8 character. A missing key gives an
    // empty string.
    for (int n = 2; ini.ValueExists(section, key + QLatin1Char('.') + QString::number(n)); ++n)
        encoded += ini.ReadString(section, key + QLatin1Char('.') + QString::number(n), QString());
    return QString::fromUtf8(QByteArray::fromPercentEncoding(encoded.toLatin1()));
}

void writeFlag(IniFile &ini, const QString &section, const QString &key, bool on)
{
    ini.WriteString(section, key, on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool readFlag(const IniFile &ini, const QString &section, const QString &key)
{
    return ini.ReadBool(section, key, false);
}

using Standing = PendingJobs::Job::Standing;

QString standingText(Standing s)
{
    switch (s) {
    case Standing::Unanswered:
        return QStringLiteral("SansReponse");
    case Standing::NotYet:
        return QStringLiteral("PasEncore");
    case Standing::Counted:
        return QStringLiteral("Compte");
    case Standing::GivenUp:
        return QStringLiteral("Abandonne");
    }
    return {};
}

Standing standingOf(const QString &text)
{
    // Unanswered is not in the list because it is the fallback anyway. A new standing must be
    // added here and in standingText(), or it comes back from the file as Unanswered.
    for (Standing s : {Standing::NotYet, Standing::Counted, Standing::GivenUp})
        if (text.compare(standingText(s), Qt::CaseInsensitive) == 0)
            return s;
    // Unknown words count as the least settled state, which keeps the number taken and asks.
    return Standing::Unanswered;
}

PendingJobs::Job read(const IniFile &ini, const QString &s)
{
    PendingJobs::Job j;
    j.ref.printer = readValue(ini, s, QStringLiteral("Imprimante"));
    j.ref.queue = readValue(ini, s, QStringLiteral("File"));
    j.ref.id = ini.ReadInteger(s, QStringLiteral("Travail"), 0);
    j.ref.uuid = readValue(ini, s, QStringLiteral("Uuid")).toUtf8();
    j.numberKey = readValue(ini, s, QStringLiteral("Cle"));
    j.number = readValue(ini, s, QStringLiteral("Cheque"));
    j.account = readValue(ini, s, QStringLiteral("Compte"));
    j.standing = standingOf(ini.ReadString(s, QStringLiteral("Etat"), QString()));

    JournalEntry &e = j.entry;
    // A missing Format reads as -1, the same index put() writes for an entry without a format.
    e.selection.format = BankFormatTable::byIndex(ini.ReadInteger(s, QStringLiteral("Format"), -1));
    e.selection.displayName = readValue(ini, s, QStringLiteral("NomFormat"));
    e.selection.account = ini.ReadInteger(s, QStringLiteral("NumeroCompte"), 0);
    e.selection.journalUnique = readFlag(ini, s, QStringLiteral("JournalUnique"));
    e.journalOn = readFlag(ini, s, QStringLiteral("Journal"));
    e.inverted = readFlag(ini, s, QStringLiteral("Inverse"));
    // put() writes the milliseconds too; Qt's ISO parser accepts the fraction of a second under
    // Qt::ISODate.
    e.writtenAt = QDateTime::fromString(readValue(ini, s, QStringLiteral("Edite")), Qt::ISODate);
    e.rbTags = readFlag(ini, s, QStringLiteral("SansTags"));
    e.rbTagsChars = readFlag(ini, s, QStringLiteral("TagsCaracteres"));
    e.rbTagsLine = readFlag(ini, s, QStringLiteral("TagsLibelle"));
    e.optionalLine = readValue(ini, s, QStringLiteral("LigneOptionnelle"));
    e.accountNumber = readValue(ini, s, QStringLiteral("NumCompte"));
    e.chequeNumber = readValue(ini, s, QStringLiteral("NumCheque"));
    e.stubShown = readFlag(ini, s, QStringLiteral("Souche"));
    e.cbDateSouche = readFlag(ini, s, QStringLiteral("DateSouche"));
    e.cbBenSouche = readFlag(ini, s, QStringLiteral("BenSouche"));
    e.cbSomSouche = readFlag(ini, s, QStringLiteral("SomSouche"));
    for (int i = 0; i < 3; ++i) {
        // Index 0 is kept under LigneSouche1 and Lettres1, index 2 under LigneSouche3 and
        // Lettres3.
        e.stubLines[size_t(i)] = readValue(ini, s, QStringLiteral("LigneSouche%1").arg(i + 1));
        e.wordsLines[size_t(i)] = readValue(ini, s, QStringLiteral("Lettres%1").arg(i + 1));
    }
    e.currencyPlural = readValue(ini, s, QStringLiteral("Monnaie"));
    e.amountFigures = readValue(ini, s, QStringLiteral("Somme"));
    e.payee = readValue(ini, s, QStringLiteral("Beneficiaire"));
    e.payeeFromSeries = readFlag(ini, s, QStringLiteral("BeneficiaireSerie"));
    e.place = readValue(ini, s, QStringLiteral("Lieu"));
    e.date = readValue(ini, s, QStringLiteral("Date"));
    return j;
}

} // namespace

QString PendingJobs::section(const QByteArray &uuid)
{
    return SectionPrefix + QString::fromLatin1(uuid);
}

QList<PendingJobs::Job> PendingJobs::all(const IniFile &settings)
{
    QList<Job> jobs;
    for (const QString &s : settings.ReadSections()) {
        if (!s.startsWith(SectionPrefix, Qt::CaseInsensitive))
            continue;
        Job j = read(settings, s);
        // A section without a valid job reference is left out of the list, though it stays in the
        // file.
        if (j.ref.valid())
            jobs << j;
    }
    return jobs;
}

std::optional<PendingJobs::Job> PendingJobs::find(const IniFile &settings, const QByteArray &uuid)
{
    // An empty uuid would give the bare prefix as section name, which belongs to no single job.
    if (uuid.isEmpty() || !settings.SectionExists(section(uuid)))
        return std::nullopt;
    return read(settings, section(uuid));
}

void PendingJobs::put(IniFile &ini, const Job &j)
{
    // The uuid names the section, so putting a job again, with a new standing for example,
    // overwrites its record instead of adding a second one.
    const QString s = section(j.ref.uuid);
    writeValue(ini, s, QStringLiteral("Imprimante"), j.ref.printer);
    writeValue(ini, s, QStringLiteral("File"), j.ref.queue);
    ini.WriteInteger(s, QStringLiteral("Travail"), j.ref.id);
    writeValue(ini, s, QStringLiteral("Uuid"), QString::fromLatin1(j.ref.uuid));
    writeValue(ini, s, QStringLiteral("Cle"), j.numberKey);
    writeValue(ini, s, QStringLiteral("Cheque"), j.number);
    writeValue(ini, s, QStringLiteral("Compte"), j.account);
    ini.WriteString(s, QStringLiteral("Etat"), standingText(j.standing));

    const JournalEntry &e = j.entry;
    ini.WriteInteger(s, QStringLiteral("Format"), e.selection.format ? e.selection.format->BankFormatIndex : -1);
    writeValue(ini, s, QStringLiteral("NomFormat"), e.selection.displayName);
    ini.WriteInteger(s, QStringLiteral("NumeroCompte"), e.selection.account);
    writeFlag(ini, s, QStringLiteral("JournalUnique"), e.selection.journalUnique);
    writeFlag(ini, s, QStringLiteral("Journal"), e.journalOn);
    writeFlag(ini, s, QStringLiteral("Inverse"), e.inverted);
    writeValue(ini, s, QStringLiteral("Edite"), e.writtenAt.toString(Qt::ISODateWithMs));
    writeFlag(ini, s, QStringLiteral("SansTags"), e.rbTags);
    writeFlag(ini, s, QStringLiteral("TagsCaracteres"), e.rbTagsChars);
    writeFlag(ini, s, QStringLiteral("TagsLibelle"), e.rbTagsLine);
    writeValue(ini, s, QStringLiteral("LigneOptionnelle"), e.optionalLine);
    writeValue(ini, s, QStringLiteral("NumCompte"), e.accountNumber);
    writeValue(ini, s, QStringLiteral("NumCheque"), e.chequeNumber);
    writeFlag(ini, s, QStringLiteral("Souche"), e.stubShown);
    writeFlag(ini, s, QStringLiteral("DateSouche"), e.cbDateSouche);
    writeFlag(ini, s, QStringLiteral("BenSouche"), e.cbBenSouche);
    writeFlag(ini, s, QStringLiteral("SomSouche"), e.cbSomSouche);
    for (int i = 0; i < 3; ++i) {
        writeValue(ini, s, QStringLiteral("LigneSouche%1").arg(i + 1), e.stubLines[size_t(i)]);
        writeValue(ini, s, QStringLiteral("Lettres%1").arg(i + 1), e.wordsLines[size_t(i)]);
    }
    writeValue(ini, s, QStringLiteral("Monnaie"), e.currencyPlural);
    writeValue(ini, s, QStringLiteral("Somme"), e.amountFigures);
    writeValue(ini, s, QStringLiteral("Beneficiaire"), e.payee);
    writeFlag(ini, s, QStringLiteral("BeneficiaireSerie"), e.payeeFromSeries);
    writeValue(ini, s, QStringLiteral("Lieu"), e.place);
    writeValue(ini, s, QStringLiteral("Date"), e.date);
}

void PendingJobs::remove(IniFile &settings, const QByteArray &uuid)
{
    settings.EraseSection(section(uuid));
}

bool PendingJobs::carryOver(const QString &fromPath, const QString &toPath)
{
    // The jobs are copied out of the source before the target is opened, and the source is left
    // unchanged. With no jobs the target is not touched and the result is true.
    const QList<Job> jobs = all(IniFile(fromPath));
    if (jobs.isEmpty())
        return true;
    IniFile to(toPath, IniFile::Mode::Batch);
    for (const Job &j : jobs) {
        // put() replaces only the keys it writes; erasing first keeps parts of an older record
        // with the same uuid from staying behind. The single save() after the loop covers all the
        // jobs, and its result is what the caller gets.
        to.EraseSection(section(j.ref.uuid));
        put(to, j);
    }
    return to.save();
}
