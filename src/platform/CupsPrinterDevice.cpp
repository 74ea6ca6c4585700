/*
 * Has Qt render a job into a temporary file, submits that file to CUPS and polls until the job's
 * end is known. prepareJob redirects the printer to the file; finishJob checks it, submits it and
 * calls follow, which hands each status to ended and, when the user gives up, the outcome of the
 * cancel to withdrawn. The base class reports only success or failure, so m_end carries the
 * detailed end from finishJob to endJobFollowed. Calls to CUPS run on worker threads while the
 * window's events are still processed, and m_following keeps a second job from being ended in that
 * time. lookUp and withdraw take the same route for a job named by an earlier reference, with
 * lookOf wording the result.
 */
#include "platform/CupsPrinterDevice.h"

#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "platform/ReentryGuard.h"

#include <QApplication>
#include <QDir>
#include <QPageLayout>
#include <QPrintEngine>
#include <QTemporaryFile>
#include <QWidget>

#include <atomic>
#include <functional>
#include <thread>

namespace {

using State = CupsClient::JobState;

// The key under which Qt's CUPS engine keeps the options its print dialog chose (name, value, ...).
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Returns false in every case, so a caller can report and leave in one statement, also as "printed
// || fail(...)". A null error is accepted and the text is then dropped.
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// The leading space belongs to the result, so callers append it directly: "toner" gives " (« toner
// »)", and an empty text leaves no stray space or brackets.
QString quoted(const QString &said)
{
    return said.isEmpty() ? QString() : QStringLiteral(" (« %1 »)").arg(said);
}

// While a job is followed, the windows take no input but the question about it: what the user
// types or clicks meanwhile would change the cheque whose record is still to be written.
class InputHold : public QObject
{
public:
    InputHold()
    {
        // Installed on the application, the filter sees the events of its widgets before they do,
        // so no window has to know that a job is being followed.
        qApp->installEventFilter(this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~InputHold() override
    {
        // Override cursors form a stack, so this must run exactly once for the cursor set in the
        // constructor.
        QApplication::restoreOverrideCursor();
        qApp->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::Close:
            // Only these kinds of input go on to the tests below; painting, timers and the rest
            // pass, which keeps the windows alive during the wait.
            break;
        default:
            return false;
        }
        // The program's own events (a notice closing itself) go through.
        if (!event->spontaneous())
            return false;
        // Objects that are not widgets pass, such as the window object that gets native input
        // first; the event is stopped once it reaches a widget. The active modal widget and its
        // children keep their input, otherwise the question about the job could not be answered.
        auto *widget = qobject_cast<QWidget *>(watched);
        QWidget *modal = QApplication::activeModalWidget();
        if (!widget || (modal && (widget == modal || modal->isAncestorOf(widget))))
            return false;
        // Taken as overridden, a key starts no shortcut either.
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        return true;
    }
};

using JobEnd = PrinterDevice::JobEnd;

JobEnd endOf(JobEnd::Paper paper, const QString &said = QString(), const PrinterDevice::JobRef &job = {})
{
    JobEnd e;
    e.paper = paper;
    e.said = said;
    e.job = job;
    return e;
}

using Fate = PrinterDevice::JobLook::Fate;

// answered is separate from fate because lookOf also gives NoAnswer when CUPS did reply but named
// no state it knows.
PrinterDevice::JobLook lookWith(Fate fate, bool answered, const QString &said)
{
    PrinterDevice::JobLook l;
    l.fate = fate;
    l.answered = answered;
    l.said = said;
    return l;
}

// Where a job that has not ended stands, as CUPS answered it.
QString whereOf(const CupsClient::JobStatus &s)
{
    QString where;
    switch (s.state) {
    case State::Pending:
        where = QStringLiteral("il est en attente");
        break;
    case State::Held:
        where = QStringLiteral("il est retenu dans la file d'attente");
        break;
    case State::Processing:
        where = QStringLiteral("il est en cours d'impression");
        break;
    default:
        where = QStringLiteral("son état est inconnu") + quoted(s.error);
        break;
    }
    // Added whatever the state is, so a waiting job on a stopped queue reads "il est en attente,
    // la file d'attente de l'imprimante est arrêtée", followed by CUPS's message in brackets if
    // there is one.
    if (s.printerStopped)
        where += QStringLiteral(", la file d'attente de l'imprimante est arrêtée");
    return where + quoted(s.message);
}

// One call to CUPS on a thread of its own, so that a scheduler that hangs never freezes the
// window; the call gives up by its own timeout. What it shares lives as long as the thread.
template <class T> class OffThread
{
public:
    explicit OffThread(std::function<T()> call) : m_state(std::make_shared<State>())
    {
        // The thread holds its own reference to the state and never touches this object, so an
        // OffThread may be destroyed while its call still runs. For the same reason the call must
        // own what it uses, and the callers capture by value.
        std::thread([state = m_state, call = std::move(call)] {
            state->value = call();
            // Stored after the value: whoever reads done as true also sees the complete value.
            state->done.store(true);
        }).detach();
    }
    bool done() const { return m_state->done.load(); }
    // Valid only once done() is true, and only once, since the value is moved out.
    T take() { return std::move(m_state->value); }

private:
    struct State {
        std::atomic<bool> done{false};
        T value{};
    };
    std::shared_ptr<State> m_state;
};

// The answer of the call, the window going on meanwhile.
template <class T> T answerOf(std::function<T()> call)
{
    // Events are processed during this wait, so other code of the program can run and call back
    // into the device. The callers therefore set m_following first, finishJob directly and the
    // other two public calls through answerAbout.
    OffThread<T> c(std::move(call));
    while (!c.done())
        Clock::sleepProcessing(CupsPrinterDevice::AnswerStepMs);
    return c.take();
}

// The answer about a job handed over earlier: no job starts on the printer meanwhile (following
// set), and the windows take no input but the questions.
template <class T> T answerAbout(bool &following, std::function<T()> call)
{
    ReentryGuard looking(following);
    const InputHold hold;
    return answerOf<T>(std::move(call));
}

} // namespace

// CUPS writes a printer instance as queue/instance. Only the part before the slash names the
// queue: "Bureau/Brouillon" gives "Bureau".
CupsPrinterDevice::CupsPrinterDevice(const QString &name, const QPrinterInfo &info)
    : QtPrinterDevice(name, info), m_queue(info.printerName().section(QLatin1Char('/'), 0, 0))
{
}

CupsPrinterDevice::~CupsPrinterDevice()
{
    // Called here because virtual calls still reach this class's overrides and m_file still
    // exists; in the base destructor neither would hold.
    abortJob();
}

bool CupsPrinterDevice::printing() const
{
    return m_following || QtPrinterDevice::printing();
}

bool CupsPrinterDevice::endJob(QString *error)
{
    // Tested before m_end is cleared, so a call that arrives while another job is followed leaves
    // that job's end untouched.
    if (m_following)
        return fail(error, QStringLiteral("L'imprimante %1 est déjà en cours d'impression.").arg(name()));
    // Cleared for each job, so that one failing before its hand-over does not show the end of the
    // job before it.
    m_end = JobEnd();
    return QtPrinterDevice::endJob(error);
}

// Combines the result of endJob with the m_end that finishJob left. Success gives Printed and
// keeps any sentence already in m_end; Unknown is passed on whole, with its job reference. Any
// other failure, such as a file that could not be written, becomes NotPrinted with the error text.
PrinterDevice::JobEnd CupsPrinterDevice::endJobFollowed()
{
    QString error;
    const bool printed = endJob(&error);
    JobEnd end = m_end;
    if (printed)
        end.paper = JobEnd::Paper::Printed;
    else if (end.paper != JobEnd::Paper::Unknown)
        end = endOf(JobEnd::Paper::NotPrinted, error, end.job);
    return end;
}

void CupsPrinterDevice::abortJob()
{
    // A job handed over is followed to its end by its own call.
    if (!m_following)
        QtPrinterDevice::abortJob();
}

bool CupsPrinterDevice::prepareJob(QString *error)
{
    // Not named .pdf: the output stays Qt's CUPS engine, with the printer's page, and only the
    // hand-over to CUPS is ours.
    m_file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/Quillane-XXXXXX.travail"));
    if (!m_file->open()) {
        m_file.reset();
        return fail(error, QStringLiteral("Impossible de préparer le travail d'impression pour l'imprimante %1 dans le "
                                          "dossier temporaire %2.")
                               .arg(name(), QDir::toNativeSeparators(QDir::tempPath())));
    }
    // Opening created the file and gave it its unique name. Closing keeps it on disk until the
    // QTemporaryFile is destroyed, so Qt can write to it by path.
    m_file->close();
    printer().setOutputFileName(m_file->fileName());
    return true;
}

// True means that the job printed or that there was nothing to hand over. False covers both a
// certain failure and an unknown end, which only m_end tells apart.
bool CupsPrinterDevice::finishJob(bool completed, QString *error)
{
    // Held by a local from here on, so every return deletes the file from the disk.
    std::unique_ptr<QTemporaryFile> file = std::move(m_file);
    // Undone before the first return, so the printer never keeps the path of a deleted file,
    // whatever becomes of this job.
    printer().setOutputFileName(QString());
    if (!completed || !file)
        return true;
    // Checked while CUPS has no job yet, so an incomplete file needs no withdrawal.
    if (!pdfWrittenWhole(file->fileName()))
        return fail(error, QStringLiteral("Le travail d'impression pour l'imprimante %1 n'a pas pu être écrit en "
                                          "entier dans le dossier temporaire %2 : le disque est peut-être plein.")
                               .arg(name(), QDir::toNativeSeparators(QDir::tempPath())));
    // The guard and the hold last until this method returns, so they cover the submission, the
    // polling, the question and any withdrawal made from follow, ended or withdrawn.
    ReentryGuard following(m_following);
    const InputHold hold;
    // Everything the worker needs is copied here, on the window's thread, so the worker never
    // reads the printer or this object.
    const QString queue = m_queue, title = printer().docName(), path = file->fileName();
    const CupsClient::Options given = options();
    const CupsClient::Submitted job = answerOf<CupsClient::Submitted>(
        [queue, title, path, given] { return CupsClient::submit(queue, title, path, given); });
    // The submission has returned, so the file is no longer read. It goes now because following
    // the job can take as long as the user agrees to wait.
    file.reset();
    // Tested before the plain failures: here CUPS may hold the job although it confirmed nothing,
    // and returning an ordinary error would leave a job that can still print.
    if (job.mayPrint) {
        // The scheduler may take it when it answers again: withdrawn, unless it already printed.
        const int id = job.jobId;
        const QByteArray uuid = job.uuid;
        const CupsClient::Withdrawal w =
            answerOf<CupsClient::Withdrawal>([queue, id, uuid] { return CupsClient::withdraw(queue, id, uuid); });
        // started is false because no look has seen the job processed; withdrawn raises it from
        // the statuses in w. The sentence given is only the beginning, to which withdrawn adds
        // what became of the job.
        m_end = withdrawn(w, id, uuid,
                          QStringLiteral("Le travail d'impression n° %1 a été envoyé en entier à l'imprimante %2, "
                                         "mais CUPS n'a pas confirmé l'avoir reçu.")
                              .arg(id)
                              .arg(name()),
                          false);
        return m_end.paper == JobEnd::Paper::Printed || fail(error, m_end.said);
    }
    if (job.unreachable)
        return fail(error, QStringLiteral("Le système d'impression CUPS ne répond pas : le travail n'a pas pu être "
                                          "envoyé à l'imprimante %1.")
                               .arg(name()));
    // CUPS numbers its jobs from 1, so zero or less means that none was created and nothing needs
    // to be withdrawn.
    if (job.jobId <= 0) {
        QString text = QStringLiteral("L'imprimante %1 a refusé le travail d'impression. CUPS répond : « %2 »")
                           .arg(name(), job.said);
        if (!job.printerMessage.isEmpty())
            text += QStringLiteral("\r\nÉtat de l'imprimante : « %1 »").arg(job.printerMessage);
        return fail(error, text + QLatin1Char('.'));
    }
    // Only Printed counts as success. With an Unknown end the caller gets false and the sentence,
    // and endJobFollowed still finds the reference in m_end.
    m_end = follow(job.jobId, job.uuid);
    return m_end.paper == JobEnd::Paper::Printed || fail(error, m_end.said);
}

CupsClient::Options CupsPrinterDevice::options() const
{
    // As Qt's CUPS engine gives them to cupsPrintFile.
    CupsClient::Options o;
    auto add = [&o](const QByteArray &name, const QByteArray &value) { o.append({name, value}); };
    const QPrinter &p = printer();
    const QPageLayout layout = p.pageLayout();
    const bool portrait = layout.orientation() == QPageLayout::Portrait;
    // The key is the page size's PPD name, for example "A4".
    add("media", layout.pageSize().key().toLocal8Bit());
    // A single copy sends neither option; Collate has a meaning only among several copies.
    if (p.copyCount() > 1) {
        add("copies", QByteArray::number(p.copyCount()));
        if (p.collateCopies())
            add("Collate", "True");
    }
    switch (p.duplex()) {
    case QPrinter::DuplexNone:
        add("sides", "one-sided");
        break;
    // Automatic duplex turns on the long edge in portrait and on the short edge in landscape, so
    // the back reads the same way up as the front.
    case QPrinter::DuplexAuto:
        add("sides", portrait ? "two-sided-long-edge" : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide:
        add("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        add("sides", "two-sided-short-edge");
        break;
    }
    if (!portrait)
        add("landscape", "");
    const QStringList chosen = p.printEngine()->property(kCupsOptions).toStringList();
    // The list is flat, a name and then its value. The bound i + 1 skips a last name without a
    // value: five entries give the pairs 0-1 and 2-3, and entry 4 is left out. Without stored
    // options the list is empty and nothing is added.
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
        add(chosen[i].toLocal8Bit(), chosen[i + 1].toLocal8Bit());
    return o;
}

// Polls until ended or withdrawn yields an end; there is no other way out of the loop. The caller
// must already hold m_following and the input, because every wait here processes events.
PrinterDevice::JobEnd CupsPrinterDevice::follow(int jobId, const QByteArray &uuid)
{
    const QString queue = m_queue;
    const std::function<CupsClient::JobStatus()> look = [queue, jobId, uuid] {
        return CupsClient::job(queue, jobId, uuid);
    };
    std::optional<OffThread<CupsClient::JobStatus>> asked;
    CupsClient::JobStatus s;
    bool started = false;
    int waited = 0;
    for (;;) {
        // A new look starts only after the last one was taken, so a scheduler that hangs ties up
        // one thread and not one more at each poll.
        if (!asked)
            asked.emplace(look);
        Clock::sleepProcessing(PollMs);
        waited += PollMs;
        if (asked->done()) {
            s = asked->take();
            asked.reset();
            // Once true it stays true: a job seen processing and later cancelled may have used
            // paper, even if the last status no longer shows it.
            started = started || s.started || s.state == State::Processing;
            if (std::optional<JobEnd> end = ended(s, jobId, uuid, started))
                return *end;
        }
        // With 250 ms a poll and a limit of 15000 ms, the question comes after 60 rounds without
        // an end.
        if (waited < AskAfterMs)
            continue;
        // A look still open means that s is older than the silence, so the silence is reported and
        // not the state in s.
        const QString where =
            asked || !s.answered ? QStringLiteral("le système d'impression CUPS ne répond pas") : whereOf(s);
        Prompter::Message m;
        m.caption = QStringLiteral("IMPRESSION EN ATTENTE...");
        m.text = QStringLiteral("Le travail d'impression n° %1 attend toujours sur l'imprimante %2 : %3.\r\n\r\n"
                                "Voulez-vous attendre encore ?\r\n\r\n"
                                "Oui : attendre la fin de son impression.\r\n"
                                "Non : l'abandonner ; il est alors retiré de la file d'attente et ne sera pas "
                                "imprimé.")
                     .arg(jobId)
                     .arg(name(), where);
        m.icon = Prompter::Icon::Question;
        m.buttons = {Prompter::Button::Yes, Prompter::Button::No};
        m.defaultButton = Prompter::Button::Yes;
        const bool keep = Prompter::instance()->message(m) == Prompter::Button::Yes;
        // The job went on while the user read: it is decided from what CUPS says now.
        while (asked && !asked->done())
            Clock::sleepProcessing(AnswerStepMs);
        // This answer may date from before the user's reply, so it is dropped. Emptying asked also
        // lets the next round start a fresh look.
        asked.reset();
        if (!keep) {
            // Looked at again, then cancelled only if it has not ended meanwhile.
            const CupsClient::Withdrawal w = answerOf<CupsClient::Withdrawal>(
                [queue, jobId, uuid] { return CupsClient::withdraw(queue, jobId, uuid); });
            started = started || w.before.started || w.before.state == State::Processing;
            // No cancel was sent, so the status read just before it decides. If that is no end
            // either, withdrawn below words the result.
            if (!w.asked) {
                if (std::optional<JobEnd> end = ended(w.before, jobId, uuid, started)) {
                    // ended gives Printed without a sentence. One is added here because the user
                    // has just chosen to give up a job that did print.
                    if (end->paper == JobEnd::Paper::Printed)
                        end->said = QStringLiteral("Le travail d'impression n° %1 s'est achevé sur l'imprimante %2 "
                                                   "pendant que vous répondiez : il est imprimé.")
                                        .arg(jobId)
                                        .arg(name());
                    return *end;
                }
            }
            return withdrawn(w, jobId, uuid,
                             QStringLiteral("Vous avez abandonné le travail d'impression n° %1 sur l'imprimante %2.")
                                 .arg(jobId)
                                 .arg(name()),
                             started);
        }
        // The user keeps waiting, so the job is looked at afresh at once: it may have ended while
        // the question was open.
        s = answerOf(look);
        started = started || s.started || s.state == State::Processing;
        if (std::optional<JobEnd> end = ended(s, jobId, uuid, started))
            return *end;
        // The next question comes only after another full AskAfterMs.
        waited = 0;
    }
}

// No value means that the job goes on and follow polls again. gone and lost are tested before
// answered, and the state last, since it means something only in an answer. For a stopped job this
// method also acts: it withdraws it and waits for the result.
std::optional<PrinterDevice::JobEnd> CupsPrinterDevice::ended(const CupsClient::JobStatus &s, int jobId,
                                                              const QByteArray &uuid, bool started)
{
    // It is on the scheduler's disk, which restores it when it starts again.
    if (s.gone)
        return endOf(JobEnd::Paper::Unknown,
                     QStringLiteral("Le système d'impression CUPS s'est arrêté pendant le travail d'impression n° %1 "
                                    "sur l'imprimante %2 : il a pu s'imprimer.")
                         .arg(jobId)
                         .arg(name()),
                     ref(jobId, uuid));
    // Carries no reference, unlike the end above: CUPS no longer knows the job, so there is
    // nothing to look up later.
    if (s.lost)
        return endOf(JobEnd::Paper::Unknown,
                     QStringLiteral("CUPS ne connaît plus le travail d'impression n° %1 de l'imprimante %2 (le système "
                                    "d'impression a sans doute redémarré) : il a pu s'imprimer.")
                         .arg(jobId)
                         .arg(name()));
    // Silence is not an end; follow asks the user if it lasts.
    if (!s.answered)
        return std::nullopt;
    // Filled in three steps: name and verb, then the number, then the last two places together. A
    // started job 12 gives "CUPS a annulé le travail n° 12 alors que son impression avait
    // commencé", then CUPS's message; otherwise the fourth place is empty.
    const QString ended = QStringLiteral("L'impression sur l'imprimante %1 n'a pas abouti : CUPS a %2 le travail "
                                         "n° %3%4%5.");
    const QString afterStart = QStringLiteral(" alors que son impression avait commencé");
    switch (s.state) {
    case State::Completed:
        return endOf(JobEnd::Paper::Printed);
    case State::Cancelled:
    case State::Aborted: {
        const QString verb = s.state == State::Cancelled ? QStringLiteral("annulé") : QStringLiteral("abandonné");
        // Once its data went out, the printer may have used the paper.
        if (started)
            return endOf(JobEnd::Paper::Unknown, ended.arg(name(), verb).arg(jobId).arg(afterStart, quoted(s.message)));
        return endOf(JobEnd::Paper::NotPrinted, ended.arg(name(), verb).arg(jobId).arg(QString(), quoted(s.message)));
    }
    case State::Stopped: {
        // A stopped job would print once the printer goes on, under a number given back.
        const QString queue = m_queue;
        const CupsClient::Withdrawal w =
            answerOf<CupsClient::Withdrawal>([queue, jobId, uuid] { return CupsClient::withdraw(queue, jobId, uuid); });
        // started is passed as true, since a stopped job may already have marked paper. Even a
        // confirmed cancel therefore ends as Unknown and not as NotPrinted.
        return withdrawn(w, jobId, uuid,
                         ended.arg(name(), QStringLiteral("arrêté")).arg(jobId).arg(QString(), quoted(s.message)),
                         true);
    }
    default:
        return std::nullopt;
    }
}

// Turns the outcome of a cancel into an end, judging by the status read after it before the reply
// to the cancel itself. The order matters: a job can complete before the cancel reaches it, and is
// then Printed although the user gave it up. A job confirmed cancelled is NotPrinted if started is
// false and Unknown if it is true.
PrinterDevice::JobEnd CupsPrinterDevice::withdrawn(const CupsClient::Withdrawal &w, int jobId, const QByteArray &uuid,
                                                   const QString &why, bool started)
{
    const CupsClient::JobStatus &now = w.after;
    started = started || w.before.started || now.started;
    if (now.answered && now.lost)
        return endOf(JobEnd::Paper::Unknown,
                     why + QStringLiteral(" CUPS ne connaît plus ce travail d'impression (le système d'impression a "
                                          "sans doute redémarré) : il a pu s'imprimer."));
    if (now.answered && now.state == State::Completed)
        return endOf(JobEnd::Paper::Printed,
                     QStringLiteral("Le travail d'impression n° %1 s'est achevé sur l'imprimante %2 avant d'avoir pu "
                                    "être retiré de la file d'attente : il est imprimé.")
                         .arg(jobId)
                         .arg(name()));
    // Only CUPS's own word on the job's state confirms it withdrawn.
    if (now.answered && (now.state == State::Cancelled || now.state == State::Aborted)) {
        if (started)
            return endOf(JobEnd::Paper::Unknown,
                         why + QStringLiteral(" Il a été retiré de la file d'attente alors que son impression avait "
                                              "commencé : il a pu s'imprimer en partie ou en entier."));
        return endOf(JobEnd::Paper::NotPrinted,
                     why + QStringLiteral(" Il a été retiré de la file d'attente : il ne sera pas imprimé."));
    }
    // The cancel was accepted but no final state was read, so the end keeps the reference and the
    // job can be looked up again.
    if (w.cancelled)
        return endOf(JobEnd::Paper::Unknown,
                     why + QStringLiteral(" Il a été retiré de la file d'attente, mais CUPS n'a pas dit si son "
                                          "impression avait commencé : il a pu s'imprimer."),
                     ref(jobId, uuid));
    // CUPS's words only when it answered the cancel and refused it.
    const QString refusal = w.asked && w.answered ? quoted(w.said) : QString();
    return endOf(JobEnd::Paper::Unknown,
                 why + QStringLiteral(" Il n'a pas pu être retiré de la file d'attente%1 : il peut encore s'imprimer. "
                                      "Annulez-le dans la file d'attente de l'imprimante %2.")
                           .arg(refusal, name()),
                 ref(jobId, uuid));
}

// Keeps the queue along with the number, because lookUp and withdraw prefer the reference's queue
// and use the device's own only when it is empty.
PrinterDevice::JobRef CupsPrinterDevice::ref(int jobId, const QByteArray &uuid) const
{
    JobRef r;
    r.printer = name();
    r.queue = m_queue;
    r.id = jobId;
    r.uuid = uuid;
    return r;
}

namespace {

// The job as CUPS's look at it tells; started also when an earlier look saw it processed.
PrinterDevice::JobLook lookOf(const CupsClient::JobStatus &s, int jobId, const QString &printer, bool started)
{
    // Unlike in ended, silence is a result here: this is a single look with no polling behind it.
    // The fate stays NoAnswer, since the job may still print.
    if (s.gone)
        return lookWith(Fate::NoAnswer, false,
                        QStringLiteral("Le système d'impression CUPS est arrêté : le travail d'impression n° %1 de "
                                       "l'imprimante %2 peut encore s'imprimer quand il redémarrera.")
                            .arg(jobId)
                            .arg(printer));
    if (!s.answered)
        return lookWith(Fate::NoAnswer, false,
                        QStringLiteral("Le système d'impression CUPS ne répond pas : le travail d'impression n° %1 de "
                                       "l'imprimante %2 peut encore s'imprimer.")
                            .arg(jobId)
                            .arg(printer));
    if (s.lost)
        return lookWith(Fate::MayHavePrinted, true,
                        QStringLiteral("CUPS ne connaît plus le travail d'impression n° %1 de l'imprimante %2 (le "
                                       "système d'impression a sans doute redémarré) : il a pu s'imprimer.")
                            .arg(jobId)
                            .arg(printer));
    started = started || s.started;
    switch (s.state) {
    case State::Completed:
        return lookWith(
            Fate::Completed, true,
            QStringLiteral("Le travail d'impression n° %1 s'est achevé sur l'imprimante %2 : il est imprimé.")
                .arg(jobId)
                .arg(printer));
    case State::Cancelled:
    case State::Aborted: {
        const QString verb = s.state == State::Cancelled ? QStringLiteral("annulé") : QStringLiteral("abandonné");
        if (started)
            return lookWith(Fate::MayHavePrinted, true,
                            QStringLiteral("CUPS a %1 le travail d'impression n° %2 de l'imprimante %3 alors que son "
                                           "impression avait commencé%4 : il a pu s'imprimer.")
                                .arg(verb)
                                .arg(jobId)
                                .arg(printer, quoted(s.message)));
        // Reached only if neither this status nor the earlier look showed the job started;
        // otherwise the paper may have been used.
        return lookWith(Fate::NeverPrinted, true,
                        QStringLiteral("CUPS a %1 le travail d'impression n° %2 de l'imprimante %3 avant que son "
                                       "impression ne commence%4 : il ne sera pas imprimé.")
                            .arg(verb)
                            .arg(jobId)
                            .arg(printer, quoted(s.message)));
    }
    case State::Pending:
    case State::Held:
    case State::Processing:
    case State::Stopped:
        // A stopped job is only reported here, not withdrawn as in ended. Its wording is given on
        // the spot because whereOf has no case for it and would call the state unknown.
        return lookWith(Fate::StillHeld, true,
                        QStringLiteral("Le travail d'impression n° %1 attend toujours sur l'imprimante %2 : %3.")
                            .arg(jobId)
                            .arg(printer, s.state == State::Stopped ? QStringLiteral("il est arrêté") : whereOf(s)));
    // CUPS did reply, hence answered is true, but the reply settles nothing about the paper.
    default:
        return lookWith(Fate::NoAnswer, true,
                        QStringLiteral("CUPS ne dit pas où en est le travail d'impression n° %1 de l'imprimante %2%3 : "
                                       "il peut encore s'imprimer.")
                            .arg(jobId)
                            .arg(printer, quoted(s.error)));
    }
}

} // namespace

// An invalid reference gives a default JobLook without asking CUPS.
PrinterDevice::JobLook CupsPrinterDevice::lookUp(const JobRef &job)
{
    if (!job.valid())
        return {};
    const QString queue = job.queue.isEmpty() ? m_queue : job.queue;
    const int id = job.id;
    const QByteArray uuid = job.uuid;
    const CupsClient::JobStatus s =
        answerAbout<CupsClient::JobStatus>(m_following, [queue, id, uuid] { return CupsClient::job(queue, id, uuid); });
    // No earlier look is at hand, so only what this status says about the start counts.
    return lookOf(s, id, name(), false);
}

PrinterDevice::JobLook CupsPrinterDevice::withdraw(const JobRef &job)
{
    if (!job.valid())
        return {};
    const QString queue = job.queue.isEmpty() ? m_queue : job.queue;
    const int id = job.id;
    const QByteArray uuid = job.uuid;
    const CupsClient::Withdrawal w = answerAbout<CupsClient::Withdrawal>(
        m_following, [queue, id, uuid] { return CupsClient::withdraw(queue, id, uuid); });
    // The fate comes from the status after the cancel, while the one before it still counts for
    // the start: a job seen processing and then cancelled is MayHavePrinted, not NeverPrinted.
    JobLook l = lookOf(w.after, id, name(), w.before.started || w.before.state == State::Processing);
    // No cancel was sent, so the sentence must not speak of a withdrawal.
    if (!w.asked)
        return l;
    if (!w.answered)
        return lookWith(Fate::NoAnswer, false,
                        QStringLiteral("CUPS n'a pas répondu à la demande de retrait du travail d'impression n° %1 de "
                                       "l'imprimante %2 : il peut encore s'imprimer.")
                            .arg(id)
                            .arg(name()));
    // Only the sentence changes from here on, not the fate: it credits the withdrawal, or quotes
    // CUPS's refusal when the job is still held. A job still held after an accepted cancel keeps
    // the sentence of lookOf.
    if (l.fate == Fate::NeverPrinted)
        l.said = QStringLiteral("Le travail d'impression n° %1 a été retiré de la file d'attente de l'imprimante %2 : "
                                "il ne sera pas imprimé.")
                     .arg(id)
                     .arg(name());
    else if (l.fate == Fate::StillHeld && !w.cancelled)
        l.said = QStringLiteral("CUPS n'a pas retiré le travail d'impression n° %1 de la file d'attente de "
                                "l'imprimante %2%3 : il peut encore s'imprimer.")
                     .arg(id)
                     .arg(name(), quoted(w.said));
    return l;
}
