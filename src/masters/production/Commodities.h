#pragma once
// Commodities (`TExcMst`): what the firm invoices, each with its tariff
// code and its default duty and tax rates in per cent. Challan entry copies
// a commodity's code and rates into an invoice, which keeps the code alone;
// the sale registers and the books take an invoice's commodity as its
// code's (accounts::commodityOfCode), and its sales account as the ledger
// of that commodity's name: names are unique (without regard to case),
// codes need not be.

#include "common/Globals.h"
#include "data/EditSave.h"
#include "masters/production/Refusal.h"

#include <QList>
#include <QVector>

namespace mb::production {

struct Commodity {
    qint64 id = 0; // the row's own number
    QString name;  // as typed, blanks kept
    double code = 0;
    double basic = 0;
    double special = 0;    // Spe
    double additional = 0; // Add
    double nccd = 0;
    double salesTax = 0;   // SalTax
};

struct LoadedCommodity {
    Commodity commodity;
    data::RowSnapshot snapshot;
};

// The commodity master's boxes as typed.
struct CommodityEntry {
    QString name;
    QString code;
    QString basic;
    QString special;
    QString additional;
    QString nccd;
    QString salesTax;
};

enum class CommodityField { Name, Code, Basic, Special, Additional, Nccd, SalesTax };

// Every commodity row, in the order they were added.
QList<Commodity> commodities(const QSqlDatabase& db);
std::optional<LoadedCommodity> loadCommodity(const QSqlDatabase& db, qint64 id);

// Every box must be filled ("Please Enter Commodity", ...; information
// icon, title "Message.."); a number box must hold a number.
Check<CommodityField> checkCommodity(const CommodityEntry& entry);

// The checks of a save, new or of the `loaded` commodity: checkCommodity,
// then a new name that no other commodity has (compared without regard to
// case or blanks around it: "This commodity is in the master already.").
Check<CommodityField> checkCommoditySave(const QSqlDatabase& db, const CommodityEntry& entry,
                                         const std::optional<Commodity>& loaded);

// The edit and delete right of the commodity module.
Outcome commodityEditRight(const QVector<RightEntry>& rights);

// Needs a rights row for the commodity module (as its menu entry does).
Outcome addCommodity(const QSqlDatabase& db, const CommodityEntry& entry, const QVector<RightEntry>& rights);
// Changes the loaded row; needs the commodity module's edit right. A code
// change never gives an invoiced code another commodity
// (accounts::commodityOfCode): the commodity invoices are of keeps its code
// ("This commodity is named in invoices; its code cannot be changed."), and
// takes no code whose invoices are another's or none's ("Invoices name this
// code for another commodity; it cannot be given to this one."); a later
// commodity may take and leave the code of an earlier one. A new name
// takes along the ledger of the old one, the commodity's sales account
// (accounts::planBookNameRename), in the same transaction, or is refused.
Outcome updateCommodity(const QSqlDatabase& db, const LoadedCommodity& loaded, const CommodityEntry& entry,
                        const QVector<RightEntry>& rights);
// With `loaded`: deletes that row, by its key, only while it is as it was
// loaded (else changedByOther); `name` is then not looked at. Without (a
// name typed in a new entry): deletes the rows of that name. Needs the
// commodity module's edit right. An empty name deletes nothing; the
// commodity invoices are of (its code's first) is not deleted and is
// refused, while another commodity that holds its code may go.
Outcome deleteCommodity(const QSqlDatabase& db, const QString& name, const std::optional<LoadedCommodity>& loaded,
                        const QVector<RightEntry>& rights);

} // namespace mb::production
