#pragma once
// The commodity master: commodities with their tariff code and default
// duty and tax rates. Changing and deleting need the edit right of the
// commodity module.

#include "masters/production/Commodities.h"

#include <QWidget>

class QPushButton;
class QTableWidget;

namespace mb {
class STxt;
class SpLebal;
} // namespace mb

namespace mb::production {

class FrmCommMst : public QWidget {
    Q_OBJECT
public:
    explicit FrmCommMst(QWidget* parent = nullptr);

    STxt* txtComm;
    STxt* txtCode;
    STxt* txtBasic;
    STxt* txtSpe;
    STxt* txtAdd;
    STxt* txtNccd;
    STxt* txtSalTax;
    QTableWidget* MSF;
    QPushButton* CmdNew;
    QPushButton* CmdSave;
    QPushButton* CmdDel;
    QPushButton* CmdExit;
    SpLebal* SpLebal1;
    SpLebal* SpLebal2;
    SpLebal* SpLebal3;

    // "new" (a save adds a row) or "edit" (a save changes the row loaded
    // from the grid).
    QString Tag() const { return tag_; }

    // Fills the grid from the table.
    void MsfData();

public slots:
    void CmdNew_Click();
    void CmdSave_Click();
    void CmdDel_Click();
    void CmdExit_Click();
    // A click on a grid row loads that row.
    void MSF_Click(int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CommodityEntry entry() const;
    QWidget* fieldBox(CommodityField field) const;
    void showCommodity(const Commodity& c);
    void emptyBoxes();
    // The loaded row again as it now stands, after another user changed it.
    void reloadLoaded();
    // What the save would do (foreseeCommoditySave): a refusal is shown, its
    // box focused; where the save gives the commodity a code another holds, asks
    // whether to save it so, telling under which commodity its invoices
    // count; `told` receives what was told. False: not to be saved.
    bool codeSharingAccepted(const CommodityEntry& e, bool edit, std::optional<SharedCode>& told);

    QString tag_ = QStringLiteral("new");
    std::optional<LoadedCommodity> loaded_;
};

} // namespace mb::production
