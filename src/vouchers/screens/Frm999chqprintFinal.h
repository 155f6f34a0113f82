#pragma once
// Cheque printing: the cheque of a voucher of the search, previewed and
// printed at the positions of its bank's layout file, with the elements the
// user ticks (kept per user and company in the settings, section "Check").
// "Config" shows the panel that moves the elements in steps of 30 twips,
// edits the signature lines and the paper, and saves the layout.

#include "vouchers/Cheques.h"
#include "vouchers/screens/ChequePainter.h"

#include <QWidget>
#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mb::vouchers {

// The preview box: it keeps what was last drawn on it.
class ChequePreview : public QWidget {
    Q_OBJECT
public:
    explicit ChequePreview(QWidget* parent = nullptr);
    void draw(const ChequeLayout& layout, const ChequeVoucher& voucher, const ChequeOptions& options);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ChequeLayout layout_;
    ChequeVoucher voucher_;
    ChequeOptions options_;
};

class Frm999chqprintFinal : public QWidget {
    Q_OBJECT
public:
    explicit Frm999chqprintFinal(const ChequeVoucher& voucher, QWidget* parent = nullptr);

    QPushButton* CmdEnter;
    QPushButton* CmdPrint;
    QCheckBox* ChAc;
    QCheckBox* ChDate;
    QCheckBox* ChNm;
    QCheckBox* chRupees;
    QCheckBox* ChNotOver;
    QCheckBox* ChSigstemp;
    QCheckBox* ChRMK;
    QPushButton* Command2;
    ChequePreview* Pic;
    QGroupBox* ConfigPanel;
    std::array<QRadioButton*, ChequeItemCount> Opt;
    // The across and the down box of each item, in the order of Opt.
    std::array<QLineEdit*, ChequeItemCount> across;
    std::array<QLineEdit*, ChequeItemCount> down;
    // Up, left, right, down.
    std::array<QPushButton*, 4> Command;
    QLineEdit* Text1;
    QLineEdit* Text2;
    std::array<QRadioButton*, 2> OpPage; // "Landscape", "Portrait"
    QPushButton* Command1;

    // Another cheque handed over while the screen is open: the layout is
    // read again when its bank is another one.
    void setVoucher(const ChequeVoucher& voucher);
    const ChequeVoucher& voucher() const { return voucher_; }
    // The positions the drawing uses (changed only by the move buttons and
    // a new bank).
    const ChequeLayout& working() const { return working_; }
    ChequeOptions options() const;

public slots:
    void CmdEnter_Click();
    void CmdPrint_Click();
    void Command2_Click();
    void Command1_Click();
    // Moves the selected item: 0 up, 1 left, 2 right, 3 down.
    void move(int button);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void loadLayout();
    void readOptions();
    // The option boxes with their keys in the settings.
    QList<QPair<QCheckBox*, QString>> optionKeys() const;

    ChequeVoucher voucher_;
    ChequeLayout working_;
};

} // namespace mb::vouchers
