#pragma once
// The sign-in screen: user name, password, OK and Cancel, a clock and a
// greeting that swings in the title.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace mb::signin {

class frm900Login : public QDialog {
    Q_OBJECT
public:
    explicit frm900Login(const QString& dataFolder, QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* lbtime;
    QLabel* lblLabels[2];
    QComboBox* ComUName;
    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QTimer* Timer1;

    // The greeting's counter (advances 0.4 a tick, back to 1 after 30).
    double swing() const { return t_; }

signals:
    void signedIn();
    void cancelled();

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();
    void Timer1_Timer();

    // Escape (and closing the window) does what Cancel does.
    void reject() override;

protected:
    bool event(QEvent* e) override;

private:
    double t_ = 0;
    bool defaultsTried_ = false;
    bool passed_ = false; // signed in: closing is no cancel
};

} // namespace mb::signin
