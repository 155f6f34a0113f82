// The CUPS queues behind PrintQueues: a raw job is one document of type
// application/vnd.cups-raw, which CUPS hands to the printer's backend without
// any filter. The server is the one libcups finds (CUPS_SERVER, the client
// configuration, or the local scheduler).

#include "viewer/RawPrintJob.h"

#include <cups/cups.h>

namespace mb::viewer {

namespace {

// What CUPS answered to the last request of this thread.
RawPrintError lastError()
{
    return RawPrintError(static_cast<int>(cupsLastError()), QStringLiteral("CUPS"),
                         QString::fromUtf8(cupsLastErrorString()));
}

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
            } else if (status == IPP_STATUS_ERROR_NOT_FOUND || status <= IPP_STATUS_OK_CONFLICTING) {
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
        const QByteArray queue = name.toUtf8();
        const QByteArray doc = documentName.toUtf8();
        const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), doc.constData(), 0, nullptr);
        if (job == 0) {
            throw lastError();
        }
        bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, doc.constData(), CUPS_FORMAT_RAW,
                                      1) == HTTP_STATUS_CONTINUE;
        if (sent && !bytes.isEmpty()) {
            sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), static_cast<size_t>(bytes.size())) ==
                   HTTP_STATUS_CONTINUE;
        }
        // The document is closed in every case; a job whose data did not all
        // arrive is cancelled rather than printed in part.
        const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) <= IPP_STATUS_OK_CONFLICTING;
        if (!sent || !finished) {
            const RawPrintError error = lastError();
            cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
            throw error;
        }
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

std::optional<RawPrintError> refusalOfLastJob()
{
    if (cupsLastError() <= IPP_STATUS_OK_CONFLICTING) {
        return std::nullopt;
    }
    return lastError();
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
