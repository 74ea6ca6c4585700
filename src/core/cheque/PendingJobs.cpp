/*
 * Turns a Job into one section of the settings file and back, driven by the kFields table, whose
 * rows each pair a key with a writer and a reader. put walks the rows to write a job, and read
 * walks them in the same order to fill a fresh one, which matters because some readers depend on
 * what earlier rows have set. Long or free text passes through writeValue and readValue, the other
 * types through short store and load overloads. Nothing is remembered between calls: the IniFile
 * passed in holds all the state.
 */
#include "core/cheque/PendingJobs.h"

#include "core/formats/BankFormatTable.h"
#include "platform/IniFile.h"

namespace {

// Values go percent-encoded: the file keeps their blanks, quotes and every character, and a value
// longer than the file's limit is cut into numbered parts.
constexpr qsizetype kPart = 2000;

void writeValue(IniFile &ini, const QString &section, const QString &key, const QString &value)
{
    const QString encoded = QString::fromLatin1(value.toUtf8().toPercentEncoding());
    for (int n = 1;; ++n) {
        const QString part = encoded.mid((n - 1) * kPart, kPart);
        const QString name = n == 1 ? key : key + QLatin1Char('.') + QString::number(n);
        if (n > 1 && part.isEmpty()) {
            // Deleting the name just past the last part ends the value for readValue when a
            // shorter text replaces a longer one. Higher parts may stay behind, but the gap hides
            // them, and a later, longer value again deletes the name after its own last part.
            ini.DeleteKey(section, name);
            return;
        }
        ini.WriteString(section, name, part);
    }
}

// Joins the parts up to the first missing number and decodes only then, since a cut at 2000
// characters can fall inside a %XX escape. A missing key reads as an empty text.
QString readValue(const IniFile &ini, const QString &section, const QString &key)
{
    QString encoded = ini.ReadString(section, key, QString());
    for (int n = 2; ini.ValueExists(section, key + QLatin1Char('.') + QString::number(n)); ++n)
        encoded += ini.ReadString(section, key + QLatin1Char('.') + QString::number(n), QString());
    return QString::fromUtf8(QByteArray::fromPercentEncoding(encoded.toLatin1()));
}

using Job = PendingJobs::Job;
using Standing = Job::Standing;

// These words are the stored form that standingOf compares against. Changing one would make
// sections already written with it read back as Unanswered.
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
    for (Standing s : {Standing::NotYet, Standing::Counted, Standing::GivenUp})
        if (text.compare(standingText(s), Qt::CaseInsensitive) == 0)
            return s;
    // Unknown words count as the least settled state, which keeps the number taken and asks.
    return Standing::Unanswered;
}

// How each type of field is kept: one pair of overloads a type.
void store(IniFile &ini, const QString &s, const QString &key, const QString &v)
{
    writeValue(ini, s, key, v);
}
void load(const IniFile &ini, const QString &s, const QString &key, QString &v)
{
    v = readValue(ini, s, key);
}
void store(IniFile &ini, const QString &s, const QString &key, const QByteArray &v)
{
    writeValue(ini, s, key, QString::fromLatin1(v));
}
void load(const IniFile &ini, const QString &s, const QString &key, QByteArray &v)
{
    v = readValue(ini, s, key).toUtf8();
}
void store(IniFile &ini, const QString &s, const QString &key, bool v)
{
    ini.WriteString(s, key, v ? QStringLiteral("1") : QStringLiteral("0"));
}
void load(const IniFile &ini, const QString &s, const QString &key, bool &v)
{
    v = ini.ReadBool(s, key, false);
}
void store(IniFile &ini, const QString &s, const QString &key, int v)
{
    ini.WriteInteger(s, key, v);
}
void load(const IniFile &ini, const QString &s, const QString &key, int &v)
{
    v = ini.ReadInteger(s, key, 0);
}
void store(IniFile &ini, const QString &s, const QString &key, const QDateTime &v)
{
    writeValue(ini, s, key, v.toString(Qt::ISODateWithMs));
}
// An invalid date is written as an empty text and comes back invalid. Qt::ISODate also accepts the
// milliseconds that the writer adds.
void load(const IniFile &ini, const QString &s, const QString &key, QDateTime &v)
{
    v = QDateTime::fromString(readValue(ini, s, key), Qt::ISODate);
}
// The standing stays a plain word, readable in the file.
void store(IniFile &ini, const QString &s, const QString &key, Standing v)
{
    ini.WriteString(s, key, standingText(v));
}
void load(const IniFile &ini, const QString &s, const QString &key, Standing &v)
{
    v = standingOf(ini.ReadString(s, key, QString()));
}
// A pointer means nothing to the next run of the program, so the format's index is stored, with -1
// for null. A missing key is looked up as -1 too.
void store(IniFile &ini, const QString &s, const QString &key, const BankFormat *v)
{
    ini.WriteInteger(s, key, v ? v->BankFormatIndex : -1);
}
void load(const IniFile &ini, const QString &s, const QString &key, const BankFormat *&v)
{
    v = BankFormatTable::byIndex(ini.ReadInteger(s, key, -1));
}

// One key of a job's section. `At` is a stateless lambda that points at the field, so that the
// writer and the reader reach the same member.
struct Field {
    const char *key;
    void (*write)(IniFile &, const QString &section, const QString &key, const Job &);
    void (*read)(const IniFile &, const QString &section, const QString &key, Job &);
};

// The lambda is passed for its type alone: being captureless, it can be default-constructed inside
// functions that capture nothing themselves, and so these convert to the plain function pointers
// of Field. Its auto parameter takes a const Job for the writer and a mutable one for the reader,
// and the type of the member it points at selects the store and load overloads.
template <class At> constexpr Field field(const char *key, At)
{
    return {key, [](IniFile &ini, const QString &s, const QString &k, const Job &j) { store(ini, s, k, *At{}(j)); },
            [](const IniFile &ini, const QString &s, const QString &k, Job &j) { load(ini, s, k, *At{}(j)); }};
}

using PayeeFill = ChequeDraft::PayeeFill;
// The payee's fill is kept as the state of each of its three radio buttons. Read back, "no fill"
// wins over the others and the payee's own fill over the stars, as on the journal's line.
template <PayeeFill Fill> constexpr Field fillField(const char *key)
{
    return {key,
            [](IniFile &ini, const QString &s, const QString &k, const Job &j) {
                store(ini, s, k, j.entry.cheque.payeeFill == Fill);
            },
            [](const IniFile &ini, const QString &s, const QString &k, Job &j) {
                bool checked = false;
                load(ini, s, k, checked);
                // This relies on the row order. SansTags is read first and, once it has set None,
                // blocks the other two; TagsLibelle comes last and replaces the Stars set by
                // TagsCaracteres. With no button checked, the fill of a fresh Job stays, and that
                // must not be None, or the other fills could not be read.
                if (checked && j.entry.cheque.payeeFill != PayeeFill::None)
                    j.entry.cheque.payeeFill = Fill;
            }};
}

// The section's keys in the order they are written.
const Field kFields[] = {
    field("Imprimante", [](auto &j) { return &j.ref.printer; }),
    field("File", [](auto &j) { return &j.ref.queue; }),
    field("Travail", [](auto &j) { return &j.ref.id; }),
    field("Uuid", [](auto &j) { return &j.ref.uuid; }),
    field("Cle", [](auto &j) { return &j.numberKey; }),
    field("Cheque", [](auto &j) { return &j.number; }),
    field("Compte", [](auto &j) { return &j.account; }),
    field("Etat", [](auto &j) { return &j.standing; }),
    field("Format", [](auto &j) { return &j.entry.cheque.format; }),
    field("NomFormat", [](auto &j) { return &j.entry.cheque.formatName; }),
    field("NumeroCompte", [](auto &j) { return &j.entry.cheque.account; }),
    field("JournalUnique", [](auto &j) { return &j.entry.switches.single; }),
    field("Journal", [](auto &j) { return &j.entry.switches.on; }),
    field("Inverse", [](auto &j) { return &j.entry.switches.inverted; }),
    field("Edite", [](auto &j) { return &j.entry.writtenAt; }),
    fillField<PayeeFill::None>("SansTags"),
    fillField<PayeeFill::Stars>("TagsCaracteres"),
    fillField<PayeeFill::Line>("TagsLibelle"),
    field("LigneOptionnelle", [](auto &j) { return &j.entry.cheque.optionalLine; }),
    field("NumCompte", [](auto &j) { return &j.entry.cheque.accountNumber; }),
    field("NumCheque", [](auto &j) { return &j.entry.cheque.chequeNumber; }),
    field("Souche", [](auto &j) { return &j.entry.cheque.stub.shown; }),
    field("DateSouche", [](auto &j) { return &j.entry.cheque.stub.date; }),
    field("BenSouche", [](auto &j) { return &j.entry.cheque.stub.payee; }),
    field("SomSouche", [](auto &j) { return &j.entry.cheque.stub.amount; }),
    field("LigneSouche1", [](auto &j) { return &j.entry.cheque.stub.lines[0]; }),
    field("Lettres1", [](auto &j) { return &j.entry.cheque.wordsLines[0]; }),
    field("LigneSouche2", [](auto &j) { return &j.entry.cheque.stub.lines[1]; }),
    field("Lettres2", [](auto &j) { return &j.entry.cheque.wordsLines[1]; }),
    field("LigneSouche3", [](auto &j) { return &j.entry.cheque.stub.lines[2]; }),
    field("Lettres3", [](auto &j) { return &j.entry.cheque.wordsLines[2]; }),
    field("Monnaie", [](auto &j) { return &j.entry.cheque.currencyPlural; }),
    field("Somme", [](auto &j) { return &j.entry.cheque.amountFigures; }),
    // The payee the journal names; a series' one is kept whole.
    {"Beneficiaire",
     [](IniFile &ini, const QString &s, const QString &k, const Job &j) {
         store(ini, s, k, j.entry.cheque.journalPayee());
     },
     [](const IniFile &ini, const QString &s, const QString &k, Job &j) { load(ini, s, k, j.entry.cheque.payeeCopy); }},
    {"BeneficiaireSerie",
     [](IniFile &ini, const QString &s, const QString &k, const Job &j) {
         store(ini, s, k, j.entry.cheque.seriesPayee.has_value());
     },
     [](const IniFile &ini, const QString &s, const QString &k, Job &j) {
         // The section holds just a flag for the series, and the name is copied from payeeCopy.
         // This row must therefore stay after Beneficiaire, whose reader fills that member.
         bool series = false;
         load(ini, s, k, series);
         if (series)
             j.entry.cheque.seriesPayee = j.entry.cheque.payeeCopy;
     }},
    field("Lieu", [](auto &j) { return &j.entry.cheque.place; }),
    field("Date", [](auto &j) { return &j.entry.cheque.date; }),
};

// Keys that are absent take their loader's default, such as an empty text, 0, false or Unanswered.
// The result does not tell a missing section from an empty one, hence the checks in all and find.
Job read(const IniFile &ini, const QString &s)
{
    Job j;
    for (const Field &f : kFields)
        f.read(ini, s, QLatin1String(f.key), j);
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
        // The reference comes from the keys inside the section, not from the section's name. A
        // section without a valid one is passed over but stays in the file.
        if (j.ref.valid())
            jobs << j;
    }
    return jobs;
}

std::optional<PendingJobs::Job> PendingJobs::find(const IniFile &settings, const QByteArray &uuid)
{
    // Without the existence test, read would return a Job full of defaults, whose Unanswered
    // standing makes blocks() true. An empty uuid would name the bare prefix as its section.
    if (uuid.isEmpty() || !settings.SectionExists(section(uuid)))
        return std::nullopt;
    return read(settings, section(uuid));
}

// The job needs a non-empty uuid, which names its section. Keys outside the table are left in
// place, and save() is not called here: a caller that opened the file in Batch mode does that, as
// carryOver does.
void PendingJobs::put(IniFile &ini, const Job &j)
{
    const QString s = section(j.ref.uuid);
    for (const Field &f : kFields)
        f.write(ini, s, QLatin1String(f.key), j);
}

void PendingJobs::remove(IniFile &settings, const QByteArray &uuid)
{
    settings.EraseSection(section(uuid));
}

// The jobs are all read before the target is opened, and with none to carry the target is not
// touched. Jobs the target holds under other uuids stay there.
bool PendingJobs::carryOver(const QString &fromPath, const QString &toPath)
{
    const QList<Job> jobs = all(IniFile(fromPath));
    if (jobs.isEmpty())
        return true;
    IniFile to(toPath, IniFile::Mode::Batch);
    for (const Job &j : jobs) {
        // Starts the section afresh, so that no key of the target's own copy of this job, such as
        // a leftover numbered part, stays beside the carried values.
        to.EraseSection(section(j.ref.uuid));
        put(to, j);
    }
    return to.save();
}
