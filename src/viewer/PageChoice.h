#pragma once
// Which pages of a report the viewer's print frame prints: all pages, the
// current page or a range, with the range check of the frame. Page numbers
// are counted from 1 in the boxes and from 0 in the page list.

#include "viewer/ReportText.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

namespace mb::viewer {

// The page options of the print frame, in their order on screen.
enum class PageOption { AllPages = 0, CurrentPage = 1, PageRange = 2 };

// The range boxes after the check, and whether the range is accepted.
struct RangeCheck {
    QString first; // the text of the first-page box
    QString last;  // the text of the last-page box
    bool accepted = false;
};

// The range check: a last page not above the first becomes the first; a
// last page above `maxPage` becomes `maxPage`; a first page of 0 (or empty,
// or below 1) becomes "1"; the range is accepted when the last page is not
// empty and not 0. Boxes are read as whole numbers (the leading number of
// the text, its fraction dropped).
RangeCheck checkPageRange(const QString& first, const QString& last, int maxPage);

// The whole page number a box holds (0 for an empty box).
int pageNumberOf(const QString& text);

// The page indexes (0-based) that an option prints, in order, each within
// 0 to pageCount - 1. A range is taken from its boxes after the check; a
// range outside the report gives no page.
QList<int> chosenPages(PageOption option, int currentPage, int pageCount, const QString& first,
                       const QString& last);

// The bytes of the range work file: the pages of the range, each as it
// stands in the report and each followed by a form feed (the one that ends
// it in the report, or one added to the text after the report's last form
// feed).
QByteArray rangeBytes(const ReportPageList& pages, const QList<int>& indexes);

// The pages that the styled printing puts on paper, in order: each chosen
// page without its form feed, `copies` times in a row before the next page
// (copies are not collated); empty pages are left out. A print of the whole
// report (`wholeReport`) prints the text after the report's last form feed
// as the file holds it, after the last page on its sheet.
QStringList styledPrintPages(const ReportPageList& pages, const QList<int>& indexes, int copies,
                             bool wholeReport = false);

// How the styled printing puts report pages on paper: each report page on
// one sheet and each report line on one line, as the file holds them. The
// text keeps its size when it fits; otherwise the orientation that lets it
// be drawn largest is taken and the text is drawn smaller by `scale`.
struct SheetFit {
    bool landscape = false;
    double scale = 1.0; // at most 1
};
// `text` is the size of the widest line by the longest page; the bodies are
// the printable areas of the sheet in the two orientations, in the same
// units. Portrait wins a tie.
SheetFit fitOnSheet(QSizeF text, QSizeF portraitBody, QSizeF landscapeBody);

// A count typed in a box: its leading whole number, 0 when there is none.
int countOf(const QString& text);

// The paper height of the print frame's box in inches, when it is a whole
// number from 1 to 255 (the job sends it as one byte).
std::optional<int> paperHeightOf(const QString& text);

} // namespace mb::viewer
