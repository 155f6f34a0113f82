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
#include "masters/accounts/CommodityOfCode.h"
#include "masters/accounts/Groups.h"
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

// Every commodity row, in the order they were added: the commodity
// master's list of its rows, each twin of an older database loaded as
// itself.
QList<Commodity> commodities(const QSqlDatabase& db);
// The commodity names a box offers to pick (the challan's invoice): each as
// it prints, once, in the order they were added (printedTextsAsGiven).
QStringList commodityChoices(const QSqlDatabase& db);
// The commodity a name typed or taken from a list finds, as an invoice
// takes it: of the rows stored under the key the name finds (findByKey),
// the first entered (carried-over data may hold two); nullopt for none.
std::optional<Commodity> findCommodity(const QSqlDatabase& db, const QString& name);
std::optional<LoadedCommodity> loadCommodity(const QSqlDatabase& db, qint64 id);

// Every box must be filled ("Please Enter Commodity", ...; information
// icon, title "Message.."); a number box must hold a number, and each rate
// is a percentage, 0 to 100 ("Basic must be a number from 0 to 100."); the
// name is one line. The `loaded` commodity's name left as stored meets no
// check of its text.
Check<CommodityField> checkCommodity(const CommodityEntry& entry,
                                     const std::optional<Commodity>& loaded = std::nullopt);

// The checks of a save, new or of the `loaded` commodity: checkCommodity,
// then a new name that no other commodity has (compared without regard to
// case or blanks around it: "This commodity is in the master already.").
// The loaded commodity's name left as stored (keptAsStored, letter for
// letter; an older database's "POLY " beside POLY too) is no new name: a
// save keeps it as stored. A new name is stored without outer blanks.
Check<CommodityField> checkCommoditySave(const QSqlDatabase& db, const CommodityEntry& entry,
                                         const std::optional<Commodity>& loaded);

// A code that a save gives a commodity while another holds it too. The
// invoices of a code count under one of its commodities, the first entered
// (accounts::commodityOfCode), and under that one's sales account; the
// clerk is told which before such a save.
struct SharedCode {
    QString name; // the commodity saved, as typed
    double code = 0;
    QStringList others; // the other commodities of the code, in the order entered
    // Where the code's invoices count once saved; id 0 and no name: the
    // commodity saved, entered before the others.
    accounts::CountedUnder countedUnder;
    bool operator==(const SharedCode&) const = default;
};
// What a save of `entry`, new or of the `loaded` commodity, makes of its
// code; nullopt where no other commodity holds the code or an edit keeps
// the code it had.
std::optional<SharedCode> sharedCodeOfSave(const QSqlDatabase& db, const CommodityEntry& entry,
                                           const std::optional<Commodity>& loaded);
// The question the master asks before such a save ("... Save it so?").
QString sharedCodeQuestion(const SharedCode& shared);

// What a save of `entry`, new or of the `loaded` commodity (as it stands
// now), would do with the master, the ledgers and the invoices as they
// are: refused, with its message and the box it is about; or done, after
// the clerk was told `shared` where there is one (sharedCodeOfSave). The
// master asks its question from this, and both saves check by it in their
// transaction, so a clerk is asked only what a Yes then saves.
//
// No code change gives an invoiced code another commodity
// (accounts::commodityOfCode): the commodity invoices are of keeps its code
// ("This commodity is named in invoices; its code cannot be changed."); no
// commodity, new or edited, takes a code whose invoices are another's
// ("Invoices name this code for another commodity; it cannot be given to
// this one.") or whose invoices no commodity holds ("Invoices name this
// code, and no commodity holds it: it cannot be given to this one, as they
// would then count under ..."); a later commodity may take and leave the
// code of an earlier one. A new name takes along the ledger of the old one
// (accounts::planBookNameRename), or is refused.
struct CommoditySave {
    Check<CommodityField> refusal;
    std::optional<SharedCode> shared;
    accounts::BookNameRename carried; // what a rename carries to the ledgers
};
CommoditySave foreseeCommoditySave(const QSqlDatabase& db, const CommodityEntry& entry,
                                   const std::optional<Commodity>& loaded);

// The edit and delete right of the commodity module.
Outcome commodityEditRight(const QVector<RightEntry>& rights);

// Needs a rights row for the commodity module (as its menu entry does).
// Refused as foreseeCommoditySave refuses; and, with the clerk told `told`
// of the code, saved only where that is exactly what the save makes of it
// now: where the clerk was told nothing while there is something to tell,
// or something that is no longer so (the code shared otherwise, or no
// longer shared), the save is refused with what is so, and nothing is
// written.
Outcome addCommodity(const QSqlDatabase& db, const CommodityEntry& entry, const QVector<RightEntry>& rights,
                     const std::optional<SharedCode>& told = std::nullopt);
// Changes the loaded row, only while it is as it was loaded (else
// changedByOther); needs the commodity module's edit right. Refused and
// told as addCommodity; a new name carries the ledger of the old one with
// it in the same transaction.
Outcome updateCommodity(const QSqlDatabase& db, const LoadedCommodity& loaded, const CommodityEntry& entry,
                        const QVector<RightEntry>& rights, const std::optional<SharedCode>& told = std::nullopt);
// With `loaded`: deletes that row, by its key, only while it is as it was
// loaded (else changedByOther); `name` is then not looked at. Without (a
// name typed in a new entry): deletes the rows of that name. Needs the
// commodity module's edit right. An empty name deletes nothing; the
// commodity invoices are of (its code's first) is not deleted and is
// refused, while another commodity that holds its code may go.
Outcome deleteCommodity(const QSqlDatabase& db, const QString& name, const std::optional<LoadedCommodity>& loaded,
                        const QVector<RightEntry>& rights);

} // namespace mb::production
