#pragma once
// The upload screen of a mail: shown modally while the attachment goes to
// the FTP server, with the transfer's state; it closes itself when the
// transfer no longer executes.

#include "viewer/Mail.h"

#include <QDialog>

class QLabel;
class QTimer;

namespace mb::viewer {

class FrmInet : public QDialog {
    Q_OBJECT
public:
    FrmInet(QString localPath, QString remoteName, FtpAccount account, int timeoutSeconds,
            QWidget* parent = nullptr);
    ~FrmInet() override;

    // Whether the file arrived.
    bool uploaded() const { return upload_.succeeded(); }
    // What failed, for the message of a send that stops.
    QString failure() const;

    QLabel* LblStatus;
    QLabel* LblStillExecuting;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void tick();
    void showState(TransferState state);

    QString localPath_;
    QString remoteName_;
    FtpAccount account_;
    int timeoutSeconds_;
    MailUpload upload_;
    QTimer* timer_;
    bool started_ = false;
    TransferState shown_ = TransferState::None;
};

} // namespace mb::viewer
