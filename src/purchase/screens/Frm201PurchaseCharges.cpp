// The charges frame of the purchase screen ("Excise Module "), the gross
// and net amounts that follow the rows, and the frame that adds a new
// purchase type.

#include "purchase/screens/Frm201Purchase.h"

#include "common/Runtime.h"
#include "common/screens/ControlSupport.h"
#include "common/screens/LeaveActions.h"
#include "common/screens/ScreenProcedures.h"
#include "purchase/screens/DateBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mb::purchase {

// Builds the gross and net boxes, the AddExcise button and the hidden charges frame, with one row
// of sign, percent and amount per charge (ChargeRowCount rows).
void Frm201Purchase::buildCharges()
{
    TxtToAmt = new QLineEdit(body_);
    TxtToAmt->setObjectName(QStringLiteral("TxtToAmt"));
    TxtNtamt = new QLineEdit(body_);
    TxtNtamt->setObjectName(QStringLiteral("TxtNtamt"));
    for (QLineEdit* box : {TxtToAmt, TxtNtamt}) {
        box->setAlignment(Qt::AlignRight);
        QFont f = box->font();
        f.setBold(true);
        box->setFont(f);
    }
    // The gross amount is the lines' or the boxes' amount, never typed.
    TxtToAmt->setReadOnly(true);
    AddExcise = new QPushButton(QStringLiteral("AddExcise"), body_);
    AddExcise->setObjectName(QStringLiteral("AddExcise"));

    // The frame's parent is the screen, not body_, so AddExcise_Click can move it over the grid
    // and raise it above the other widgets.
    FramExcise = new QGroupBox(QStringLiteral("Excise Module "), this);
    FramExcise->setObjectName(QStringLiteral("FramExcise"));
    FramExcise->setAutoFillBackground(true);
    auto* grid = new QGridLayout(FramExcise);
    grid->addWidget(new QLabel(QStringLiteral("+/-"), FramExcise), 0, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("%"), FramExcise), 0, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel(QStringLiteral("Amount"), FramExcise), 0, 3, Qt::AlignCenter);
    // Grid row 0 holds the column headings, so charge i sits on row i + 1, with its caption in
    // column 0.
    for (int i = 0; i < ChargeRowCount; ++i) {
        grid->addWidget(new QLabel(chargeCaption(book_, i), FramExcise), i + 1, 0);
        // Each sign starts as "+" and takes at most 2 typed characters.
        dis1[i] = new QLineEdit(QStringLiteral("+"), FramExcise);
        dis1[i]->setObjectName(QStringLiteral("dis1_%1").arg(i));
        setTypingLimit(dis1[i], 2);
        typePastedText(dis1[i]);
        dis1[i]->setAlignment(Qt::AlignCenter);
        dis1[i]->setFixedWidth(32);
        Per[i] = new QLineEdit(FramExcise);
        Per[i]->setObjectName(QStringLiteral("Per_%1").arg(i));
        Per[i]->setAlignment(Qt::AlignCenter);
        Per[i]->setFixedWidth(60);
        txtAMO[i] = new QLineEdit(FramExcise);
        txtAMO[i]->setObjectName(QStringLiteral("txtAMO_%1").arg(i));
        txtAMO[i]->setAlignment(Qt::AlignRight);
        txtAMO[i]->setMinimumWidth(100);
        grid->addWidget(dis1[i], i + 1, 1);
        grid->addWidget(Per[i], i + 1, 2);
        grid->addWidget(txtAMO[i], i + 1, 3);
    }
    FramExcise->adjustSize();
    FramExcise->hide();
}

void Frm201Purchase::buildGroupFrame()
{
    FMGroup = new QGroupBox(QStringLiteral("Select Group"), this);
    FMGroup->setObjectName(QStringLiteral("FMGroup"));
    FMGroup->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(FMGroup);
    // A doubled ampersand shows one literal "&" on a Qt button instead of marking a mnemonic.
    const std::pair<const char*, const char*> groups[] = {
        {"Trading", "TR"}, {"Profit && Loss", "PL"}, {"Balance Sheet", "BL"}};
    for (int i = 0; i < 3; ++i) {
        CmdGROUP[i] = new QPushButton(QString::fromLatin1(groups[i].first), FMGroup);
        CmdGROUP[i]->setObjectName(QStringLiteral("CmdGROUP_%1").arg(i));
        // Each button keeps its group's code in its "Tag" property.
        CmdGROUP[i]->setProperty("Tag", QString::fromLatin1(groups[i].second));
        CmdGROUP[i]->setToolTip(QStringLiteral("Add New Ledger..."));
        CmdGROUP[i]->setMinimumHeight(40);
        column->addWidget(CmdGROUP[i]);
    }
    FMGroup->resize(twipsToPixels(3705), twipsToPixels(2985));
    FMGroup->hide();
}

void Frm201Purchase::AddExcise_Click()
{
    // The charges are reckoned on the bill's amounts: a line's cell typed
    // and not yet left goes into them first.
    if (!leaves_->commitPending()) {
        return;
    }
    // The frame is sized again before it is placed, so the placement uses its current size.
    FramExcise->adjustSize();
    // Over the grid, its bottom right corner above the net amount.
    const QPoint net = TxtNtamt->mapTo(this, QPoint(TxtNtamt->width(), 0));
    // For example, with the net box's right edge at (700, 500) in screen coordinates and a 300×200
    // frame, the frame goes to (400, 296). Both coordinates are clamped at 0 so the frame never
    // starts off the screen's top or left.
    FramExcise->move(std::max(0, net.x() - FramExcise->width()), std::max(0, net.y() - FramExcise->height() - 4));
    FramExcise->show();
    FramExcise->raise();
    dis1[0]->setFocus(Qt::TabFocusReason);
    dis1[0]->selectAll();
}

// Takes a copy of the texts in the charge boxes; later edits to the boxes do not change it.
ChargeRows Frm201Purchase::chargeRows() const
{
    ChargeRows rows;
    for (int i = 0; i < ChargeRowCount; ++i) {
        rows.at(i) = {dis1[i]->text(), Per[i]->text(), txtAMO[i]->text()};
    }
    return rows;
}

void Frm201Purchase::showChargeRows(const ChargeRows& rows)
{
    // settingText_ is a counter, not a flag, so nested writes stay guarded. While it is non-zero,
    // grossChanged and chargeAmountChanged skip their recomputation.
    ++settingText_;
    for (int i = 0; i < ChargeRowCount; ++i) {
        dis1[i]->setText(rows.at(i).sign);
        Per[i]->setText(rows.at(i).percent);
        txtAMO[i]->setText(rows.at(i).amount);
    }
    --settingText_;
}

void Frm201Purchase::showNet()
{
    TxtNtamt->setText(CStr(netAmount(Val(TxtToAmt->text()), chargeRows())));
}

void Frm201Purchase::grossChanged()
{
    // While the screen itself writes texts, only the net is refreshed.
    if (!settingText_) {
        // Percent rows follow their base.
        ChargeRows rows = chargeRows();
        followBase(book_, Val(TxtToAmt->text()), rows);
        showChargeRows(rows);
        // Save is enabled only once the gross is above 0.
        if (Val(TxtToAmt->text()) > 0) {
            enableSave();
        }
    }
    showNet();
}

void Frm201Purchase::chargeAmountChanged(int row)
{
    if (settingText_) {
        return;
    }
    // Only for the raw-material book, and only when a row above EdCessRow changes while EdCessRow
    // has a non-zero percent, is that row's amount worked out again.
    if (book_ == Book::RawMaterial && row < EdCessRow && Val(Per[EdCessRow]->text()) != 0) {
        ChargeRows rows = chargeRows();
        applyPercent(book_, EdCessRow, Val(TxtToAmt->text()), rows);
        // Guarded so that writing the cess amount does not run this handler again.
        ++settingText_;
        txtAMO[EdCessRow]->setText(rows.at(EdCessRow).amount);
        --settingText_;
    }
    showNet();
}

void Frm201Purchase::netLeft()
{
    if (book_ == Book::RawMaterial) {
        FramExcise->hide();
    }
    const auto typed = parseNumber(TxtNtamt->text());
    const double gross = Val(TxtToAmt->text());
    // The typed net is compared with the computed net after the same CStr/Val round trip used for
    // display, so a net left as shown is not treated as typed. Text that is not a number is simply
    // replaced by the computed net.
    if (typed && *typed != Val(CStr(netAmount(gross, chargeRows())))) {
        ChargeRows rows = chargeRows();
        absorbTypedNet(*typed, gross, rows);
        showChargeRows(rows);
    }
    showNet();
}

void Frm201Purchase::enableSave()
{
    // An issued loaded bill never has its save button enabled here.
    if (!(loaded_ && loaded_->issued())) {
        CmdSaveCredit->setEnabled(true);
    }
}

} // namespace mb::purchase
