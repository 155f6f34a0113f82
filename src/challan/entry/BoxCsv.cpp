/*
 * Builds and writes the box-list CSV of one saved challan. exportChallanCsv checks the PLA number
 * and the company row to decide whether a file is wanted. It names the file with boxCsvFileName
 * and gets its bytes from boxCsvBytes, which reads the challan's boxes joined to their challan
 * lines. It then writes the file, or removes it.
 */
#include "challan/entry/BoxCsv.h"

#include "common/ReportFile.h"
#include "common/Runtime.h"
#include "common/TextLayout.h"
#include "data/Db.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStandardPaths>

namespace mb::challan {

bool wantsBoxCsv(const QString& plaNo)
{
    // Only an exact upper-case suffix counts, so "ABCzqp" does not ask for the file.
    return plaNo.endsWith(QLatin1String("ZQP"), Qt::CaseSensitive);
}

QString boxCsvFileName(const QString& plaNo, int number)
{
    QString prefix = plaNo.left(3);
    // Only ASCII letters and digits, blank, '-' and '_' survive; a slash or dot in the prefix
    // becomes '_'.
    for (QChar& c : prefix) {
        const bool safe = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char(' ') ||
                          c == QLatin1Char('-') || c == QLatin1Char('_');
        if (!safe) {
            c = QLatin1Char('_');
        }
    }
    // For example, PLA "AB/ZQP" and number 42 give "AB_00042.csv".
    return prefix + Format(number, QStringLiteral("00000")) + QStringLiteral(".csv");
}

std::optional<QByteArray> boxCsvBytes(const QSqlDatabase& company, const QString& plaNo, const QString& seriesTyped,
                                      int number, const QDate& date)
{
    // The series is matched trimmed, as the challan save stores chasr.
    const QString series = seriesTyped.trimmed();
    const auto boxes = data::rows(
        company,
        QStringLiteral("SELECT a.boxno, a.lot, a.cops, a.grwt, a.trwt, a.ntwt, a.grade, b.den, a.sz, "
                       "COALESCE((SELECT q.qual FROM lotmst q WHERE q.lot = a.lot), '') "
                       "FROM TPacL a JOIN TChalM b ON a.chano = b.chano AND a.chasr = b.sr AND a.chkbx = b.chkchl "
                       "WHERE a.chasr = ? AND a.chano = ? ORDER BY b.lot, b.den, b.grade, a.boxno"),
        {series, number});
    // No box rows gives nullopt, which exportChallanCsv takes as the sign to remove the file.
    if (boxes.isEmpty()) {
        return std::nullopt;
    }
    // Unlike the file name, the invoice number keeps the prefix unsanitised but trimmed, and pads
    // the number to four digits: "AB " and 42 give "AB0042".
    const QString invoice = plaNo.left(3).trimmed() + Format(number, QStringLiteral("0000"));
    // The C locale keeps the month abbreviation in English, whatever the user's locale.
    const QString day = QLocale::c().toString(date, QStringLiteral("dd-MMM-yyyy"));
    QString text = QString(50, QLatin1Char(' ')) + QStringLiteral("\r\n");
    text += QStringLiteral("BOX_NO,PROD_CODE,MERGE_NO,INV_NO,INV_DATE,SPOOLS,GROSS_WT,TARE_WT,NET_WT,GRADE_CODE,"
                           "PACK_TYPE,ITEM,DENIER,LUSTRE,TYPE_OF_YARN,TWIST\r\n");
    for (const auto& r : boxes) {
        const QString boxno = r[0].toString();
        const QString quality = r[9].toString();
        // The box number is cut to its first character and its last eight: "A000123456" becomes
        // "A00123456".
        const QStringList values{boxno.left(1) + boxno.right(8),
                                 QStringLiteral("TX"),
                                 r[1].toString(),
                                 invoice,
                                 day,
                                 Format(r[2].toDouble(), QStringLiteral("0")),
                                 Format(r[3].toDouble(), QStringLiteral("0.000")),
                                 Format(r[4].toDouble(), QStringLiteral("0.000")),
                                 Format(r[5].toDouble(), QStringLiteral("0.000")),
                                 r[6].toString(),
                                 QStringLiteral("B"),
                                 quality,
                                 PadRight(r[7].toString(), 7),
                                 quality.mid(10, 2),
                                 quality.right(2),
                                 PadRight(r[8].toString(), 10)};
        text += values.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    return reportBytes(text);
}

QString exportChallanCsv(const QSqlDatabase& company, const QString& plaNo, const QString& series, int number,
                         const QDate& date, const QString& folder)
{
    // A company table with no row also skips the file and returns an empty path.
    if (!wantsBoxCsv(plaNo) || !data::scalar(company, QStringLiteral("SELECT 1 FROM commst LIMIT 1"))) {
        return {};
    }
    const QString path = QDir(folder).filePath(boxCsvFileName(plaNo, number));
    const auto bytes = boxCsvBytes(company, plaNo, series, number, date);
    if (!bytes) {
        // A challan without boxes leaves no file, not even an older one.
        QFile::remove(path);
        return {};
    }
    // Written whole over an older file of the number.
    writeReportBytes(path, *bytes);
    return path;
}

QString desktopFolder()
{
    // Empty when the platform reports no desktop location.
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

} // namespace mb::challan
