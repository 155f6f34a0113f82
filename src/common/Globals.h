#pragma once
// The program-wide state through which screens meet: the signed-in user and
// his rights, the open company, the hand-over values between screens and the
// report to show next. The two database connections are the named
// connections of the data layer (mb::data::appDb(), mb::data::companyDb()).
//
// One place, one instance; resetGlobals() empties it so that each test
// starts clean.

#include <QDate>
#include <QString>
#include <QVector>

namespace mb {

// One rights row of the signed-in user in the open company.
struct RightEntry {
    QString Modul; // " 6Account Master": the module number after one blank, then the caption
    QString YN;    // "Yes" gives the edit and delete right; "No" or "NO" none
};

// The module number of a `Modul` text: its leading number (blanks skipped,
// ended by the caption's first letter); 0 when it starts with a letter.
int moduleNumber(const QString& modul);

struct Globals {
    // The signed-in user.
    QString UserName;
    int LoginUserId = 0;
    bool IsAdmin = false;
    QVector<RightEntry> RightsArray;
    bool EditRight = false;

    // The open company (from its `commst` row at company choice).
    QString CompanyCode;
    QString CompanyName;
    QString CompanyAddress1;
    QString CompanyAddress2;
    QString CompanyAddress3;
    QString CompanyCity;
    QString CompanyEccNo;
    QString CompanyCollectorate;
    QString CompanyDivision;
    QString CompanyRange;
    QString CompanyPlaNo;
    QString CompanyGstin;
    QDate PeriodFrom;
    QDate PeriodTo;
    QString SettingsAppName;

    // Reports and printing.
    QString ReportFile;
    int PaperHeightInches = 0; // page length in inches the next viewer proposes
    QString TempFolder;        // work files of label and challan printing
    QString TempDir;           // report files
    QString WorkMode;
    QString DataFolder;        // the installation's data: Company.db and the company folders
    // The program's printer, for every print that names none (the cheque,
    // a Dos-mode print without a list choice, labels without LabelPrinter):
    // the one last chosen in a report's Windows-mode print; empty, the
    // default queue. Read through viewer::chooseQueue.
    QString CurrentPrinter;

    // Hand-over values between screens.
    QString NewItemName;
    qint32 SelectedNo = 0;
    QString SlipHeader1;
    QString SlipHeader2;
    QString SenderEmail;
    QString BrowserUrl;
    int MsgAnswer = 0;
};

Globals& globals();
void resetGlobals();

// The other name under which per-user settings are stored: the program's
// file name without extension followed directly by the company name.
QString ExeSettingsAppName();

} // namespace mb
