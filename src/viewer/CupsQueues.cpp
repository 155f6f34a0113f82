// The CUPS queues behind PrintQueues: a raw job is one document of type
// application/vnd.cups-raw, which CUPS hands to the printer's backend without
// any filter. The server is the one libcups finds (CUPS_SERVER, the client
// configuration, or the local scheduler).

#include "viewer/RawPrintJob.h"

#include <cups/cups.h>

namespace mb::viewer {

namespace {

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
    static RawPrintError lastError()
    {
        return RawPrintError(static_cast<int>(cupsLastError()), QStringLiteral("CUPS"),
                             QString::fromUtf8(cupsLastErrorString()));
    }
};

PrintQueues*& installed()
{
    static PrintQueues* q = nullptr;
    return q;
}

} // namespace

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
