#pragma once
// The octroi statement of chosen invoices of one date: the invoices of the
// date with an octroi amount, each with a check box; SHOW writes the
// statement of the ticked ones and shows it in the viewer.

#include "reports/dispatch/DispatchReports.h"

#include <QWidget>

class QDateEdit;
class QListWidget;
class QPushButton;

namespace mb {
class SpLebal;
}

namespace mb::dispatch {

class FrmOctRpt : public QWidget {
    Q_OBJECT
public:
    explicit FrmOctRpt(QWidget* parent = nullptr);

    SpLebal* Label1;
    QListWidget* List1;
    QDateEdit* DT1;
    QPushButton* JBshow;
    QPushButton* CmdExit;

    void Filllistbox1();
    // The ticked invoices, in list order.
    QList<OctroiInvoice> chosen() const;
    void JBshow_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<OctroiInvoice> invoices_;
    bool placed_ = false;
};

} // namespace mb::dispatch
