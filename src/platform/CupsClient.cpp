#include "platform/CupsClient.h"

#include <QFile>

#include <cups/cups.h>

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

bool failed()
{
    return cupsLastError() > IPP_STATUS_OK_CONFLICTING;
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
    ipp_t *response = cupsDoRequest(http, request, "/");
    if (response && !failed()) {
        if (ipp_attribute_t *a = ippFindAttribute(response, "printer-state", IPP_TAG_ENUM))
            s.stopped = ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
        s.message = textOf(response, "printer-state-message");
    }
    ippDelete(response);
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

// Sends the file as the job's last document; the error when it did not go through.
bool sendDocument(http_t *http, const QString &queue, int jobId, const QString &title, const QString &file,
                  QString *said, bool *whole)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        *said = f.errorString();
        return false;
    }
    if (cupsStartDocument(http, queue.toUtf8().constData(), jobId, title.toUtf8().constData(), CUPS_FORMAT_AUTO, 1) !=
        HTTP_STATUS_CONTINUE) {
        *said = lastError();
        return false;
    }
    bool written = true;
    while (written && !f.atEnd()) {
        const QByteArray chunk = f.read(64 * 1024);
        if (chunk.isEmpty() && f.error() != QFileDevice::NoError) {
            *said = f.errorString();
            written = false;
        } else if (cupsWriteRequestData(http, chunk.constData(), size_t(chunk.size())) != HTTP_STATUS_CONTINUE) {
            *said = lastError();
            written = false;
        }
    }
    *whole = written;
    // The request is ended either way; a document cut short is refused by the scheduler.
    const ipp_status_t status = cupsFinishDocument(http, queue.toUtf8().constData());
    if (written && status > IPP_STATUS_OK_CONFLICTING) {
        *said = lastError();
        written = false;
    }
    return written;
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
    ipp_t *response = cupsDoRequest(c.http(), request, "/");
    ipp_attribute_t *id = response && !failed() ? ippFindAttribute(response, "job-id", IPP_TAG_INTEGER) : nullptr;
    const int jobId = id ? ippGetInteger(id, 0) : 0;
    if (jobId <= 0) {
        s.unreachable = cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE;
        s.said = lastError();
        ippDelete(response);
        if (!s.unreachable)
            s.printerMessage = printerState(c.http(), uri).message;
        return s;
    }
    ippDelete(response);
    // The reply to the creation does not give the uuid: asked before any data goes out.
    ipp_t *ask = newRequest(IPP_OP_GET_JOB_ATTRIBUTES, uri, jobId);
    want(ask, {"job-uuid"});
    response = cupsDoRequest(c.http(), ask, "/");
    const QByteArray uuid = response && !failed() ? textOf(response, "job-uuid").toUtf8() : QByteArray();
    ippDelete(response);
    bool wholeDocument = false;
    if (uuid.isEmpty())
        s.said = lastError();
    if (uuid.isEmpty() || !sendDocument(c.http(), queue, jobId, title, file, &s.said, &wholeDocument)) {
        // A job without its document must not stay in the queue.
        ippDelete(cupsDoRequest(c.http(), newRequest(IPP_OP_CANCEL_JOB, uri, jobId), "/"));
        s.mayPrint = wholeDocument && failed();
        s.printerMessage = printerState(c.http(), uri).message;
        return s;
    }
    s.jobId = jobId;
    s.uuid = uuid;
    return s;
}

CupsClient::JobStatus CupsClient::job(const QString &queue, int jobId, const QByteArray &uuid)
{
    JobStatus s;
    Connection c;
    if (!c.http()) {
        s.gone = true;
        s.error = lastError();
        return s;
    }
    const QByteArray uri = printerUri(queue);
    ipp_t *request = newRequest(IPP_OP_GET_JOB_ATTRIBUTES, uri, jobId);
    want(request, {"job-uuid", "job-state", "time-at-processing", "job-printer-state-message", "job-state-message"});
    ipp_t *response = cupsDoRequest(c.http(), request, "/");
    if (!response || failed()) {
        s.lost = cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND;
        s.error = lastError();
        ippDelete(response);
        return s;
    }
    // After a restart of the scheduler, the id may name another job.
    if (textOf(response, "job-uuid").toUtf8() != uuid) {
        s.lost = true;
        ippDelete(response);
        return s;
    }
    if (ipp_attribute_t *a = ippFindAttribute(response, "job-state", IPP_TAG_ENUM))
        s.state = stateOf(ippGetInteger(a, 0));
    // No value until the processing begins.
    s.started = ippFindAttribute(response, "time-at-processing", IPP_TAG_INTEGER) != nullptr;
    s.message = textOf(response, "job-printer-state-message");
    if (s.message.isEmpty())
        s.message = textOf(response, "job-state-message");
    ippDelete(response);
    const PrinterState printer = printerState(c.http(), uri);
    s.printerStopped = printer.stopped;
    if (s.message.isEmpty())
        s.message = printer.message;
    return s;
}

bool CupsClient::cancel(const QString &queue, int jobId, QString *said)
{
    Connection c;
    if (c.http()) {
        ippDelete(cupsDoRequest(c.http(), newRequest(IPP_OP_CANCEL_JOB, printerUri(queue), jobId), "/"));
        if (!failed())
            return true;
    }
    if (said)
        *said = lastError();
    return false;
}

void CupsClient::resetServerForTests()
{
    cupsSetServer(nullptr);
}
