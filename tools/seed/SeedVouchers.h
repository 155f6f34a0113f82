#pragma once
// Seed data of the vouchers: a year of payments, receipts, contras and
// journal vouchers of the company, saved through the posting service, a
// few plastic tube movements, and a cheque layout template per bank in the
// data folder.

#include "vouchers/Posting.h"

#include <QSqlDatabase>

namespace mb::seed {

// Adds the vouchers unless the company already has some: about 60,000 for
// a large company, 240 for a small one, spread over the period. Returns
// what was made, for the seed's report.
QString seedVouchers(const QSqlDatabase& company, const QString& dataFolder, const vouchers::Period& period,
                     bool large);

} // namespace mb::seed
