#pragma once
// What the dispatch report screen hands its reports: the period and the
// filters as typed. An empty filter text means no filter. Every value reaches
// the database as a bound parameter.

#include <QDate>
#include <QString>

namespace mb::dispatch {

struct DispatchSelection {
    QDate from; // DT1
    QDate to;   // DT2

    QString party;          // AtParty: party-wise invoices and the excise register
    QString challanParty;   // atgrd: party-wise challans
    bool challanDetail = false; // Check1: one line per challan line
    QString denier;         // Atden: denier-wise summary
    QString lot;            // atlot: merge-wise summary and box list
    QString lotGrade;       // AtxtGrade: grade of the merge-wise summary
    bool lotBoxes = false;  // chkBx: the merge-wise box list
    QString grade;          // Atgrade: grade-wise summary
    QString transport;      // Atext1: transport-wise report
    QString dailyDenier;    // AtdenD: daily report
    bool dailySummaryOnly = false; // ChDSummary
    QString challanFrom;    // Atchal1: octroi report's challan range
    QString challanTo;      // Atchal2
    QString boxSeries;      // txtSrBx: box to box
    QString boxFrom;        // txtBoxNo1
    QString boxTo;          // txtBoxNo2
};

} // namespace mb::dispatch
