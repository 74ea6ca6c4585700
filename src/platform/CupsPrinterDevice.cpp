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

namespace {

using State = CupsClient::JobState;

// The key under which Qt's CUPS engine keeps the options its print dialog chose (name, value, ...).
const auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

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
        qApp->installEventFilter(this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~InputHold() override
    {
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
            break;
        default:
            return false;
        }
        // The program's own events (a notice closing itself) go through.
        if (!event->spontaneous())
            return false;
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

} // namespace

CupsPrinterDevice::CupsPrinterDevice(const QString &name, const QPrinterInfo &info)
    : QtPrinterDevice(name, info), m_queue(info.printerName().section(QLatin1Char('/'), 0, 0))
{
}

CupsPrinterDevice::~CupsPrinterDevice()
{
    abortJob();
}

bool CupsPrinterDevice::printing() const
{
    return m_following || QtPrinterDevice::printing();
}

bool CupsPrinterDevice::endJob(QString *error)
{
    if (m_following)
        return fail(error, QStringLiteral("L'imprimante %1 est déjà en cours d'impression.").arg(name()));
    return QtPrinterDevice::endJob(error);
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
    m_file->close();
    printer().setOutputFileName(m_file->fileName());
    return true;
}

bool CupsPrinterDevice::finishJob(bool completed, QString *error)
{
    std::unique_ptr<QTemporaryFile> file = std::move(m_file);
    printer().setOutputFileName(QString());
    if (!completed || !file)
        return true;
    if (!pdfWrittenWhole(file->fileName()))
        return fail(error, QStringLiteral("Le travail d'impression pour l'imprimante %1 n'a pas pu être écrit en "
                                          "entier dans le dossier temporaire %2 : le disque est peut-être plein.")
                               .arg(name(), QDir::toNativeSeparators(QDir::tempPath())));
    ReentryGuard following(m_following);
    const CupsClient::Submitted job = CupsClient::submit(m_queue, printer().docName(), file->fileName(), options());
    file.reset();
    if (job.unreachable)
        return fail(error, QStringLiteral("Le système d'impression CUPS ne répond pas : le travail n'a pas pu être "
                                          "envoyé à l'imprimante %1%2.")
                               .arg(name(), quoted(job.said)));
    if (job.jobId <= 0) {
        QString text = QStringLiteral("L'imprimante %1 a refusé le travail d'impression. CUPS répond : « %2 »")
                           .arg(name(), job.said);
        if (!job.printerMessage.isEmpty())
            text += QStringLiteral("\r\nÉtat de l'imprimante : « %1 »").arg(job.printerMessage);
        return fail(error, text + QLatin1Char('.'));
    }
    return follow(job.jobId, error);
}

CupsClient::Options CupsPrinterDevice::options() const
{
    // As Qt's CUPS engine gives them to cupsPrintFile.
    CupsClient::Options o;
    auto add = [&o](const QByteArray &name, const QByteArray &value) { o.append({name, value}); };
    const QPrinter &p = printer();
    const QPageLayout layout = p.pageLayout();
    const bool portrait = layout.orientation() == QPageLayout::Portrait;
    add("media", layout.pageSize().key().toLocal8Bit());
    if (p.copyCount() > 1) {
        add("copies", QByteArray::number(p.copyCount()));
        if (p.collateCopies())
            add("Collate", "True");
    }
    switch (p.duplex()) {
    case QPrinter::DuplexNone:
        add("sides", "one-sided");
        break;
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
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
        add(chosen[i].toLocal8Bit(), chosen[i + 1].toLocal8Bit());
    return o;
}

bool CupsPrinterDevice::follow(int jobId, QString *error)
{
    const InputHold hold;
    int waited = 0;
    for (;;) {
        const CupsClient::JobStatus s = CupsClient::job(m_queue, jobId);
        const QString ended = QStringLiteral("L'impression sur l'imprimante %1 n'a pas abouti : CUPS a %2 le travail "
                                             "n° %3%4.");
        switch (s.state) {
        case State::Completed:
            return true;
        case State::Cancelled:
            return fail(error, ended.arg(name(), QStringLiteral("annulé")).arg(jobId).arg(quoted(s.message)));
        case State::Aborted:
            return fail(error, ended.arg(name(), QStringLiteral("abandonné")).arg(jobId).arg(quoted(s.message)));
        case State::Stopped:
            // A stopped job would print once the printer goes on, under a number given back.
            return withdraw(jobId, ended.arg(name(), QStringLiteral("arrêté")).arg(jobId).arg(quoted(s.message)),
                            error);
        default:
            break;
        }
        if (waited >= AskAfterMs) {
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
            if (s.printerStopped)
                where += QStringLiteral(", la file d'attente de l'imprimante est arrêtée");
            where += quoted(s.message);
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
            if (Prompter::instance()->message(m) != Prompter::Button::Yes)
                return withdraw(jobId,
                                QStringLiteral("Vous avez abandonné le travail d'impression n° %1 sur l'imprimante %2.")
                                    .arg(jobId)
                                    .arg(name()),
                                error);
            waited = 0;
            continue;
        }
        Clock::sleepProcessing(PollMs);
        waited += PollMs;
    }
}

bool CupsPrinterDevice::withdraw(int jobId, const QString &why, QString *error)
{
    QString said;
    const bool cancelled = CupsClient::cancel(m_queue, jobId, &said);
    const State after = CupsClient::job(m_queue, jobId).state;
    if (after == State::Completed)
        return true;
    if (cancelled || after == State::Cancelled || after == State::Aborted)
        return fail(error, why + QStringLiteral(" Il a été retiré de la file d'attente : il ne sera pas imprimé."));
    return fail(error, why + QStringLiteral(" Il n'a pas pu être retiré de la file d'attente%1 : il peut encore "
                                            "s'imprimer. Annulez-le dans la file d'attente de l'imprimante %2.")
                                 .arg(quoted(said), name()));
}
