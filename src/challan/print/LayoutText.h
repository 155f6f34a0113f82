#pragma once
// What the challan and invoice layouts share: the sheet a layout writes its
// lines on, the column helpers that never cut a number, the party's address
// card, and the rows of a challan (its boxes, its party, the check of its
// lines against their boxes).

#include "challan/print/ChallanLayouts.h"
#include "common/PageWriter.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <optional>

namespace mb::challan::layout {

QString boldOn();
QString boldOff();
QString doubleOn();
QString doubleOff();
QString condensedOn();
QString condensedOff();
QString elite();
QString dashes(int count);
QString blanks(int count);

// A number's text right-aligned in `width`; a longer text is kept whole
// (the line grows) so that no figure is ever printed cut.
QString padNumber(const QString& text, int width);
// The same, left-aligned.
QString padNumberRight(const QString& text, int width);
// A number as the runtime writes it with its sign blank, which the
// alignment then trims.
QString plain(double value);

// A text of the database, Null as an empty text.
QString text(const QVariant& value);
// A stored ISO date in the layouts' forms.
QDate dateOf(const QVariant& value);
QString shortDate(const QVariant& value); // dd/mm/yyyy
QString dashedDate(const QDate& date);    // dd-mm-yyyy

// The address card of a ledger: its lines, split at the form feeds that end
// them (element 0 the authorised person, 1 and 2 the address, 3 the city).
class Profile {
public:
    Profile() = default;
    explicit Profile(const QVariant& stored);
    QString line(int element) const; // empty when the card has no such line
    int size() const { return lines_.size(); }

private:
    QStringList lines_;
};

// "Rupees : " and the words of an amount, as many lines as the words need
// within `width` characters (the first line padded to the width); the words
// go on to the next line, behind blanks as long as the prefix, rather than
// being cut.
QStringList wordsLines(const QString& prefix, const QString& words, int width);

// The lines of one challan or invoice, with the line counter the challan
// layouts use for their page breaks.
class Sheet {
public:
    Sheet() : writer_(0) {}
    void line(const QString& text = {});
    // A line followed by the form feed that ends the challan or the page.
    void lineWithFormFeed(const QString& text = {});
    int lineCount = 0;
    QByteArray bytes() const;

private:
    PageWriter writer_;
};

// The challan page header (six lines; the company block left out when
// hidden), leaving the line count at 6.
void pageHeader(Sheet& sheet, const CompanyHeading& company, bool hidden);
// The two-group column heading of the box list and its rule; adds 3 to the
// line count.
void columnHeading(Sheet& sheet);

// One box of a challan, with its line's lot, denier and grade.
struct BoxRow {
    QString boxno;
    QVariant twist; // may be Null
    QString lot;
    QString denier;
    QString grade;
    double spools = 0;
    double net = 0;
    int line = 0;
};
// The boxes of a challan, joined to their lines on series, number and line,
// ordered by lot, denier, grade and box number.
QVector<BoxRow> challanBoxes(const QSqlDatabase& db, const QString& series, int number);

// Every line of the challan against its boxes: the boxes' net weight and the
// line's, each taken in whole grams and then rounded to whole kilograms,
// must agree. Empty when they all do; the message of the mismatch
// otherwise.
std::optional<QString> weightProblem(const QSqlDatabase& db, const QString& series, int number);

// The party of a challan (its first line), the broker and the delivery party.
struct ChallanParty {
    QString name;
    Profile profile;
    QString gstin;
    QVariant date;
    QString tempo;
    QString broker;
    QString deliveryName;
    Profile deliveryProfile;
    QString deliveryGstin;
    QString chatp;
};
std::optional<ChallanParty> challanParty(const QSqlDatabase& db, const QString& series, int number);

// The page-break lines of format 1 (rule, page line, form feed, the next
// page's line with the challan number, rule) and the page number after them.
void challanPageBreak(Sheet& sheet, int& pageNo, const QString& challanNumberText);

} // namespace mb::challan::layout
