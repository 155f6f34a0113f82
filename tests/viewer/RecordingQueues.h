#pragma once
// A printer double for the viewer's tests: named queues that keep the raw
// jobs handed to them, installed for the lifetime of the object.

#include "viewer/RawPrintJob.h"

#include <vector>

namespace mb::test {

struct RawJob {
    QString queue;
    QString documentName;
    QByteArray bytes;
};

class RecordingQueues final : public viewer::PrintQueues {
public:
    explicit RecordingQueues(QStringList queueNames = {}, QString defaultQueue = {})
        : queues(std::move(queueNames)), defaultQueue(std::move(defaultQueue))
    {
        viewer::setPrintQueues(this);
    }
    ~RecordingQueues() override { viewer::setPrintQueues(nullptr); }

    QStringList queues;
    QString defaultQueue;
    std::vector<RawJob> jobs;

    QStringList names() override { return queues; }
    QString defaultName() override { return defaultQueue; }
    bool exists(const QString& name) override { return queues.contains(name); }
    void submitRaw(const QString& name, const QString& documentName, const QByteArray& bytes) override
    {
        jobs.push_back({name, documentName, bytes});
    }
};

} // namespace mb::test
