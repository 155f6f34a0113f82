/*
 * Uploads a file to the FTP server while this modal dialog is up, and ends the dialog by whether
 * the file arrived. Nothing starts at construction: the first show starts the MailUpload, then a
 * 20 ms timer moves it on one step at a time. The two labels are refreshed after each step. The
 * dialog accepts when the transfer succeeded and rejects when it failed, so exec() tells the
 * caller which.
 */
#include "viewer/screens/FrmInet.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace mb::viewer {

namespace {

// How often the transfer is moved on while the screen is up, in ms.
constexpr int StepIntervalMs = 20;

} // namespace

// The arguments are only stored here; the upload begins at the first show.
FrmInet::FrmInet(QString localPath, QString remoteName, FtpAccount account, int timeoutSeconds, QWidget* parent)
    : QDialog(parent),
      localPath_(std::move(localPath)),
      remoteName_(std::move(remoteName)),
      account_(std::move(account)),
      timeoutSeconds_(timeoutSeconds)
{
    setWindowTitle(QStringLiteral("Please wait while Form Close..."));
    setModal(true);
    LblStatus = new QLabel;
    LblStillExecuting = new QLabel;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblStatus);
    layout->addWidget(LblStillExecuting);
    setMinimumWidth(320);
    // The timer belongs to the dialog and is started only once the upload has begun.
    timer_ = new QTimer(this);
    timer_->setInterval(StepIntervalMs);
    connect(timer_, &QTimer::timeout, this, &FrmInet::tick);
}

FrmInet::~FrmInet() = default;

QString FrmInet::failure() const
{
    return upload_.error();
}

void FrmInet::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once, for instance after being hidden and shown again; the
    // transfer must start only once.
    if (started_) {
        return;
    }
    started_ = true;
    if (!upload_.start(localPath_, remoteName_, account_, timeoutSeconds_)) {
        showState(TransferState::Error);
        // The reject is queued with zero delay, so it runs from the event loop after the show has
        // finished rather than from inside showEvent.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    showState(upload_.state());
    timer_->start();
}

void FrmInet::tick()
{
    // step() reports whether the transfer is still executing after this step.
    const bool executing = upload_.step();
    showState(upload_.state());
    if (!executing) {
        // The timer is stopped first, so no further tick can step an upload that has already
        // ended.
        timer_->stop();
        if (upload_.succeeded()) {
            accept();
        } else {
            reject();
        }
    }
}

void FrmInet::showState(TransferState state)
{
    if (state != shown_) {
        // A failure is told once, with its reason, by the send that stops.
        shown_ = state;
        const QString text = transferStateText(state);
        // A state with no text leaves the last status on screen.
        if (!text.isEmpty()) {
            LblStatus->setText(text);
        }
    }
    LblStillExecuting->setText(upload_.executing() ? QStringLiteral("Still Executing")
                                                   : QStringLiteral("Execution Completed"));
}

} // namespace mb::viewer
