#pragma once
// The first run of a new installation: the first administrator and the
// first company and financial year.

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace mb::signin {

class FrmFirstRun : public QDialog {
    Q_OBJECT
public:
    explicit FrmFirstRun(const QString& dataFolder, QWidget* parent = nullptr);

    QLineEdit* txtUserName;
    QLineEdit* txtPassword;
    QLineEdit* txtPasswordAgain;
    QLineEdit* txtCompanyCode;
    QLineEdit* txtCompanyName;
    QDateEdit* dtFrom;
    QDateEdit* dtTo;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

public slots:
    void cmdOK_Click();

private:
    QString dataFolder_;
};

} // namespace mb::signin
