// The CUPS queues behind PrintQueues: a raw job is one document of type
// application/vnd.cups-raw, which CUPS hands to the printer's backend without
// any filter; a page print is one PDF document, with the job options of
// the printer's settings. The server is the one libcups finds (CUPS_SERVER, the client
// configuration, or the local scheduler).

#include "viewer/CupsJob.h"

#include <QBuffer>

#include <cups/cups.h>

namespace mb::viewer {

namespace {

// What CUPS answered to the last request of this thread.
RawPrintError lastError()
{
    return RawPrintError(static_cast<int>(cupsLastError()), QStringLiteral("CUPS"),
                         QString::fromUtf8(cupsLastErrorString()));
}

// Whether an answer of the scheduler grants the request: the successful
// statuses of IPP, some of whose attributes may have been ignored or
// changed.
bool granted(ipp_status_t status)
{
    return status <= IPP_STATUS_OK_CONFLICTING;
}

// Bytes sent to the scheduler at a time.
constexpr qint64 ChunkBytes = 64 * 1024;

class CupsQueues final : public PrintQueues {
public:
    QStringList names() override
    {
        QStringList out;
        cups_dest_t* dests = nullptr;
        const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        for (int i = 0; i < n; ++i) {
            // Instances (queue/instance) are option sets of a queue, not
            // printers of their own.
            if (dests[i].instance == nullptr) {
                out.append(QString::fromUtf8(dests[i].name));
            }
        }
        cupsFreeDests(n, dests);
        return out;
    }

    QString defaultName() override
    {
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
        if (dest == nullptr) {
            return {};
        }
        const QString name = QString::fromUtf8(dest->name);
        cupsFreeDests(1, dest);
        return name;
    }

    bool exists(const QString& name) override
    {
        if (name.isEmpty()) {
            return false;
        }
        const QByteArray n = name.toUtf8();
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, n.constData(), nullptr);
        if (dest == nullptr) {
            return false;
        }
        cupsFreeDests(1, dest);
        return true;
    }

    QueueState state(const QString& name) override
    {
        QueueState s;
        s.name = name;
        const QByteArray n = name.toUtf8();
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.isEmpty() ? nullptr : n.constData(), nullptr);
        if (dest == nullptr) {
            // libcups answers "not found" also when it could not ask: a
            // queue is missing only when the print service answers.
            const ipp_status_t status = cupsLastError();
            const QString reason = QString::fromUtf8(cupsLastErrorString());
            if (!serviceAnswers()) {
                s.kind = QueueState::Kind::Unreachable;
                s.reason = QStringLiteral("No answer from the print service at %1.").arg(QString::fromUtf8(cupsServer()));
            } else if (status == IPP_STATUS_ERROR_NOT_FOUND || granted(status)) {
                s.kind = QueueState::Kind::Missing;
            } else {
                s.kind = QueueState::Kind::Unreachable;
                s.reason = reason;
            }
            return s;
        }
        s.name = QString::fromUtf8(dest->name);
        const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
        if (accepting != nullptr && qstrcmp(accepting, "false") == 0) {
            s.kind = QueueState::Kind::NotAccepting;
            // The scheduler's own words for a job sent there.
            s.reason = QStringLiteral("Destination \"%1\" is not accepting jobs.").arg(s.name);
        } else {
            s.kind = QueueState::Kind::Ready;
        }
        cupsFreeDests(1, dest);
        return s;
    }

    void submitRaw(const QString& name, const QString& documentName, const QByteArray& bytes) override
    {
        QBuffer document;
        document.setData(bytes);
        document.open(QIODevice::ReadOnly);
        sendJob(name, documentName, CUPS_FORMAT_RAW, {}, document);
    }

private:
    // Milliseconds to wait for the print service to take a connection.
    static constexpr int ConnectTimeoutMs = 5000;

    static bool serviceAnswers()
    {
        http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                    ConnectTimeoutMs, nullptr);
        if (http == nullptr) {
            return false;
        }
        httpClose(http);
        return true;
    }

};

PrintQueues*& installed()
{
    static PrintQueues* q = nullptr;
    return q;
}

} // namespace

// 75: the runtime's "Path/File access error".
RawPrintError unreadable(const QIODevice& document)
{
    return RawPrintError(75, QStringLiteral("millbook"),
                         QStringLiteral("The print could not be read back: %1").arg(document.errorString()));
}

void sendJob(const QString& name, const QString& title, const char* format, const JobOptions& options,
             QIODevice& document)
{
    const QByteArray queue = name.toUtf8();
    const QByteArray doc = title.toUtf8();
    cups_option_t* set = nullptr;
    int count = 0;
    for (const auto& [option, value] : options) {
        count = cupsAddOption(option.constData(), value.constData(), count, &set);
    }
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), doc.constData(), count, set);
    cupsFreeOptions(count, set);
    if (job == 0) {
        throw lastError();
    }
    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, doc.constData(), format, 1) ==
                HTTP_STATUS_CONTINUE;
    bool read = true;
    while (sent && !document.atEnd()) {
        const QByteArray chunk = document.read(ChunkBytes);
        read = !chunk.isEmpty();
        sent = read && cupsWriteRequestData(CUPS_HTTP_DEFAULT, chunk.constData(), static_cast<size_t>(chunk.size())) ==
                           HTTP_STATUS_CONTINUE;
    }
    const bool finished = granted(cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()));
    if (!sent || !finished) {
        const RawPrintError error = read ? lastError() : unreadable(document);
        cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
        throw error;
    }
}

PrintQueues& printQueues()
{
    static CupsQueues cups;
    return installed() ? *installed() : cups;
}

void setPrintQueues(PrintQueues* q)
{
    installed() = q;
}

} // namespace mb::viewer
