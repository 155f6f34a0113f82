#pragma once
// The choice of company and financial year.

#include <QDialog>

class QLabel;
class QTableWidget;

namespace mb::signin {

class Frm001Compney : public QDialog {
    Q_OBJECT
public:
    explicit Frm001Compney(const QString& dataFolder, QWidget* parent = nullptr);

    // False when the signed-in user has no rights anywhere: the refusal was
    // shown and the screen must not be.
    bool accessGranted() const { return granted_; }

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3; // "Show All Company"
    QLabel* Label4; // the program's version
    QTableWidget* MSF;

signals:
    void companyOpened();
    void endProgram();

public slots:
    void OK_Click();
    void Label3_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    // Escape and the close box end the program, as on the sign-in: without
    // this window the program would run on with nothing to click.
    void reject() override;

private:
    void fill();

    QString dataFolder_;
    bool showAll_ = false;
    bool granted_ = true;
    bool opened_ = false;
};

} // namespace mb::signin
