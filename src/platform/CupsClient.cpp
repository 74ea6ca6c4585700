#include "platform/CupsClient.h"

#include <QFile>

#include <cups/cups.h>

#include <memory>
#include <mutex>
#include <vector>

namespace {

// A connection to the scheduler for one call; closed with it.
class Connection
{
public:
    Connection()
        : m_http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              CupsClient::RequestTimeoutSeconds * 1000, nullptr))
    {
        if (m_http)
            httpSetTimeout(m_http, CupsClient::RequestTimeoutSeconds, giveUp, nullptr);
    }
    ~Connection()
    {
        if (m_http)
            httpClose(m_http);
    }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    http_t *http() const { return m_http; }

private:
    // Called when the scheduler has not answered for the timeout: the request fails.
    static int giveUp(http_t *, void *) { return 0; }

    http_t *m_http;
};

QString lastError()
{
    return QString::fromUtf8(cupsLastErrorString()).trimmed();
}

std::mutex s_hookMutex;
std::shared_ptr<const std::function<void(CupsClient::Step)>> s_hook;

void reach(CupsClient::Step step)
{
    std::shared_ptr<const std::function<void(CupsClient::Step)>> hook;
    {
        const std::lock_guard<std::mutex> lock(s_hookMutex);
        hook = s_hook;
    }
    if (hook)
        (*hook)(step);
}

// What the scheduler said to one request. When the request timed out or the connection broke,
// libcups gives no response, with no error or an internal one (its text often "Success"), and
// "service unavailable" when it could not connect: the scheduler then said nothing at all.
class Reply
{
public:
    explicit Reply(ipp_t *response)
        : m_response(response), m_status(cupsLastError()), m_said(lastError()),
          m_answered(response || (m_status > IPP_STATUS_OK_CONFLICTING && m_status != IPP_STATUS_ERROR_INTERNAL &&
                                  m_status != IPP_STATUS_ERROR_SERVICE_UNAVAILABLE))
    {
    }
    ~Reply() { ippDelete(m_response); }
    Reply(const Reply &) = delete;
    Reply &operator=(const Reply &) = delete;

    ipp_t *response() const { return m_response; }
    bool answered() const { return m_answered; }
    bool ok() const { return m_response && m_status <= IPP_STATUS_OK_CONFLICTING; }
    ipp_status_t status() const { return m_status; }
    const QString &said() const { return m_said; }

private:
    ipp_t *m_response;
    ipp_status_t m_status;
    QString m_said;
    bool m_answered;
};

Reply ask(http_t *http, ipp_t *request, CupsClient::Step step)
{
    reach(step);
    return Reply(cupsDoRequest(http, request, "/"));
}

QByteArray printerUri(const QString &queue)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(), "/printers/%s",
                     queue.toUtf8().constData());
    return uri;
}

ipp_t *newRequest(ipp_op_t operation, const QByteArray &uri, int jobId)
{
    ipp_t *r = ippNewRequest(operation);
    ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    if (jobId > 0)
        ippAddInteger(r, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobId);
    ippAddString(r, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    return r;
}

void want(ipp_t *request, std::initializer_list<const char *> names)
{
    const std::vector<const char *> list(names);
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(list.size()), nullptr,
                  list.data());
}

QString textOf(ipp_t *response, const char *name)
{
    ipp_attribute_t *a = ippFindAttribute(response, name, IPP_TAG_ZERO);
    return a ? QString::fromUtf8(ippGetString(a, 0, nullptr)).trimmed() : QString();
}

struct PrinterState {
    bool stopped = false;
    QString message;
};

PrinterState printerState(http_t *http, const QByteArray &uri)
{
    PrinterState s;
    ipp_t *request = newRequest(IPP_OP_GET_PRINTER_ATTRIBUTES, uri, 0);
    want(request, {"printer-state", "printer-state-message"});
    const Reply reply(cupsDoRequest(http, request, "/"));
    if (reply.ok()) {
        if (ipp_attribute_t *a = ippFindAttribute(reply.response(), "printer-state", IPP_TAG_ENUM))
            s.stopped = ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
        s.message = textOf(reply.response(), "printer-state-message");
    }
    return s;
}

CupsClient::JobState stateOf(int ipp)
{
    using S = CupsClient::JobState;
    switch (ipp) {
    case IPP_JSTATE_PENDING:
        return S::Pending;
    case IPP_JSTATE_HELD:
        return S::Held;
    case IPP_JSTATE_PROCESSING:
        return S::Processing;
    case IPP_JSTATE_STOPPED:
        return S::Stopped;
    case IPP_JSTATE_CANCELED:
        return S::Cancelled;
    case IPP_JSTATE_ABORTED:
        return S::Aborted;
    case IPP_JSTATE_COMPLETED:
        return S::Completed;
    default:
        return S::Unknown;
    }
}

bool ended(CupsClient::JobState state)
{
    using S = CupsClient::JobState;
    return state == S::Cancelled || state == S::Aborted || state == S::Completed;
}

struct Sent {
    bool accepted = false; // the scheduler took the whole document
    bool whole = false;    // every byte of it went out
    bool answered = false; // the scheduler answered the document
    QString said;
};

// Sends the file as the job's last document.
Sent sendDocument(http_t *http, const QString &queue, int jobId, const QString &title, const QString &file)
{
    Sent sent;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        sent.said = f.errorString();
        sent.answered = true; // nothing went out: the scheduler is left as it was
        return sent;
    }
    reach(CupsClient::Step::Document);
    const http_status_t started =
        cupsStartDocument(http, queue.toUtf8().constData(), jobId, title.toUtf8().constData(), CUPS_FORMAT_AUTO, 1);
    if (started != HTTP_STATUS_CONTINUE) {
        sent.said = lastError();
        sent.answered = started != HTTP_STATUS_ERROR;
        return sent;
    }
    while (!f.atEnd()) {
        const QByteArray chunk = f.read(64 * 1024);
        if (chunk.isEmpty() && f.error() != QFileDevice::NoError) {
            // The connection closes with the document cut short, which the scheduler refuses.
            sent.said = f.errorString();
            sent.answered = true;
            return sent;
        }
        const http_status_t written = cupsWriteRequestData(http, chunk.constData(), size_t(chunk.size()));
        if (written != HTTP_STATUS_CONTINUE) {
            sent.said = lastError();
            sent.answered = written != HTTP_STATUS_ERROR;
            return sent;
        }
    }
    sent.whole = true;
    reach(CupsClient::Step::DocumentSent);
    // As cupsFinishDocument, keeping the response to tell an answer from none.
    const Reply reply(cupsGetResponse(http, ("/printers/" + queue.toUtf8()).constData()));
    sent.answered = reply.answered();
    sent.accepted = reply.ok();
    if (!sent.accepted)
        sent.said = reply.said();
    return sent;
}

// The job's state in a response to Get-Job-Attributes for that uuid.
CupsClient::JobStatus statusOf(const Reply &reply, const QByteArray &uuid)
{
    CupsClient::JobStatus s;
    s.answered = reply.answered();
    if (!reply.ok()) {
        s.lost = reply.status() == IPP_STATUS_ERROR_NOT_FOUND;
        s.error = reply.said();
        return s;
    }
    ipp_t *response = reply.response();
    // After a restart of the scheduler, the id may name another job.
    if (textOf(response, "job-uuid").toUtf8() != uuid) {
        s.lost = true;
        return s;
    }
    if (ipp_attribute_t *a = ippFindAttribute(response, "job-state", IPP_TAG_ENUM))
        s.state = stateOf(ippGetInteger(a, 0));
    // No value until the processing begins; kept when the job waits again, also across a restart.
    s.started = ippFindAttribute(response, "time-at-processing", IPP_TAG_INTEGER) != nullptr;
    s.message = textOf(response, "job-printer-state-message");
    if (s.message.isEmpty())
        s.message = textOf(response, "job-state-message");
    return s;
}

CupsClient::JobStatus look(http_t *http, const QByteArray &uri, int jobId, const QByteArray &uuid)
{
    ipp_t *request = newRequest(IPP_OP_GET_JOB_ATTRIBUTES, uri, jobId);
    want(request, {"job-uuid", "job-state", "time-at-processing", "job-printer-state-message", "job-state-message"});
    CupsClient::JobStatus s = statusOf(ask(http, request, CupsClient::Step::Look), uuid);
    if (s.answered && !s.lost && s.error.isEmpty()) {
        const PrinterState printer = printerState(http, uri);
        s.printerStopped = printer.stopped;
        if (s.message.isEmpty())
            s.message = printer.message;
    }
    return s;
}

CupsClient::JobStatus goneStatus()
{
    CupsClient::JobStatus s;
    s.gone = true;
    s.error = lastError();
    return s;
}

} // namespace

CupsClient::Submitted CupsClient::submit(const QString &queue, const QString &title, const QString &file,
                                         const Options &options)
{
    Submitted s;
    Connection c;
    if (!c.http()) {
        s.unreachable = true;
        s.said = lastError();
        return s;
    }
    const QByteArray uri = printerUri(queue);
    ipp_t *request = newRequest(IPP_OP_CREATE_JOB, uri, 0);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, title.toUtf8().constData());
    std::vector<cups_option_t> encoded;
    for (const auto &[name, value] : options)
        encoded.push_back({const_cast<char *>(name.constData()), const_cast<char *>(value.constData())});
    for (ipp_tag_t group : {IPP_TAG_OPERATION, IPP_TAG_JOB})
        cupsEncodeOptions2(request, int(encoded.size()), encoded.data(), group);
    int jobId = 0;
    {
        const Reply created = ask(c.http(), request, Step::Create);
        // Unanswered, the creation made at most a job without a document, which cannot print.
        if (!created.answered()) {
            s.unreachable = true;
            s.said = created.said();
            return s;
        }
        ipp_attribute_t *id = created.ok() ? ippFindAttribute(created.response(), "job-id", IPP_TAG_INTEGER) : nullptr;
        jobId = id ? ippGetInteger(id, 0) : 0;
        if (jobId <= 0) {
            s.said = created.said();
            s.printerMessage = printerState(c.http(), uri).message;
            return s;
        }
    }
    // The reply to the creation does not give the uuid: asked before any data goes out.
    QByteArray uuid;
    ipp_t *uuidRequest = newRequest(IPP_OP_GET_JOB_ATTRIBUTES, uri, jobId);
    want(uuidRequest, {"job-uuid"});
    {
        const Reply asked = ask(c.http(), uuidRequest, Step::Look);
        if (!asked.answered()) {
            s.unreachable = true;
            s.said = asked.said();
            return s;
        }
        if (asked.ok())
            uuid = textOf(asked.response(), "job-uuid").toUtf8();
        else
            s.said = asked.said();
    }
    Sent sent;
    if (!uuid.isEmpty())
        sent = sendDocument(c.http(), queue, jobId, title, file);
    if (sent.accepted) {
        s.jobId = jobId;
        s.uuid = uuid;
        return s;
    }
    if (sent.whole && !sent.answered) {
        s.mayPrint = true;
        s.jobId = jobId;
        s.uuid = uuid;
        s.said = sent.said;
        return s;
    }
    if (!uuid.isEmpty())
        s.said = sent.said;
    if (!sent.answered && !uuid.isEmpty()) {
        // Cut short on a scheduler that stopped answering: the document never arrives whole.
        s.unreachable = true;
        return s;
    }
    // A job without its document must not stay in the queue.
    ask(c.http(), newRequest(IPP_OP_CANCEL_JOB, uri, jobId), Step::Cancel);
    s.printerMessage = printerState(c.http(), uri).message;
    return s;
}

CupsClient::JobStatus CupsClient::job(const QString &queue, int jobId, const QByteArray &uuid)
{
    Connection c;
    if (!c.http())
        return goneStatus();
    return look(c.http(), printerUri(queue), jobId, uuid);
}

CupsClient::Withdrawal CupsClient::withdraw(const QString &queue, int jobId, const QByteArray &uuid)
{
    Withdrawal w;
    Connection c;
    if (!c.http()) {
        w.before = w.after = goneStatus();
        return w;
    }
    const QByteArray uri = printerUri(queue);
    w.before = w.after = look(c.http(), uri, jobId, uuid);
    // Cancelled by id, so only once the id is known to name that job.
    if (!w.before.answered || w.before.lost || !w.before.error.isEmpty() || ended(w.before.state))
        return w;
    w.asked = true;
    {
        const Reply cancelled = ask(c.http(), newRequest(IPP_OP_CANCEL_JOB, uri, jobId), Step::Cancel);
        w.answered = cancelled.answered();
        w.cancelled = cancelled.ok();
        if (!w.cancelled)
            w.said = cancelled.said();
    }
    // A scheduler that did not answer the cancel is not asked again on this connection.
    if (!w.answered) {
        w.after = JobStatus();
        w.after.error = w.said;
        return w;
    }
    w.after = look(c.http(), uri, jobId, uuid);
    return w;
}

void CupsClient::resetServerForTests()
{
    cupsSetServer(nullptr);
}

void CupsClient::setStepHookForTests(std::function<void(Step)> hook)
{
    const std::lock_guard<std::mutex> lock(s_hookMutex);
    s_hook = hook ? std::make_shared<const std::function<void(Step)>>(std::move(hook)) : nullptr;
}
