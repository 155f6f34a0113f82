#include "labels/TextLabel.h"

#include "common/PageWriter.h"
#include "common/PrinterControlStrings.h"
#include "common/ReportFile.h"
#include "common/Runtime.h"
#include "common/TextLayout.h"
#include "data/Error.h"

namespace mb::labels {

namespace {

// The label stock is 42 columns wide; a line of 42 blanks keeps the
// printer's line buffer full on the lines between the values.
const QString FullBlankLine(42, QLatin1Char(' '));

// Where the label's lines come from: a box just saved (the values as the
// packing screen holds them) or a stored box (the columns of its row).
enum class Source { Saved, Stored };

// Writes label lines: pieces of text and control strings, tab stops by
// printed column, each line ended by CR LF.
class LabelLines {
public:
    LabelLines& text(const QString& s)
    {
        line_ += s;
        column_ += static_cast<int>(s.size());
        return *this;
    }
    LabelLines& code(const QByteArray& controlString)
    {
        line_ += controlText(controlString);
        return *this;
    }
    // Continues at column `n` (1 = the first): blanks up to column n - 1; a
    // line that already reaches column n is ended first.
    LabelLines& tab(int n)
    {
        if (column_ >= n) {
            end();
        }
        if (column_ < n - 1) {
            text(QString(n - 1 - column_, QLatin1Char(' ')));
        }
        return *this;
    }
    void end()
    {
        out_ += line_ + QLatin1String(LineEnd);
        line_.clear();
        column_ = 0;
    }
    void line(const QString& s) { text(s).end(); }
    void emptyLines(int count)
    {
        for (int i = 0; i < count; ++i) {
            end();
        }
    }
    const QString& result() const { return out_; }

private:
    QString out_;
    QString line_;
    int column_ = 0;
};

QString tubeLine(const BoxLabelValues& box)
{
    return box.plasticTube ? QStringLiteral("Plastic Tube") : QStringLiteral("Paper Tube");
}

// The spools of layouts "1" and "2", right-aligned in the seven columns
// right after the caption "Cheeses :": a count that fills them, or is
// longer, is printed whole after a blank.
QString spoolsApart(const QString& spools)
{
    const QString shown = WholePadLeft(spools, 7);
    return shown.startsWith(QLatin1Char(' ')) ? shown : QLatin1Char(' ') + shown;
}

// The box number of a reprinted label "1": the stored number's last seven
// characters (A00000124 shows 0000124), and its eighth digit too where the
// number has one (A12345678 shows 12345678, as its label after the save).
QString reprintedBoxNumber(const QString& boxno)
{
    QString digits = boxno.mid(1);
    while (digits.size() > 7 && digits.startsWith(QLatin1Char('0'))) {
        digits.remove(0, 1);
    }
    return digits;
}

// Lines 5 to 24 of layouts "1" and "2".
void writeLayout12(LabelLines& l, const BoxLabelValues& box, LabelLayout layout, Source source)
{
    const bool two = layout == LabelLayout::Text2;
    QString boxText;
    if (source == Source::Saved) {
        boxText = two ? box.series + PadRight(Format(box.boxNumber, QStringLiteral("00000000")), 8)
                      : PadRight(box.boxNumber, 9);
    } else {
        boxText = two ? PadRight(box.boxno.left(1) + box.boxno.right(8), 9) : PadRight(reprintedBoxNumber(box.boxno), 9);
    }
    l.text(QStringLiteral("Carton No : ")).code(PrtDoubleOn).text(boxText).code(PrtDoubleOff).end();
    l.line(FullBlankLine);
    l.end();
    // The lot's bold ends with the double-width off string, whose ESC F ends
    // the bold print as well.
    l.text(two ? QStringLiteral("Marge :") : QStringLiteral("Lot No:"))
        .code(PrtBoldOn)
        .text(PadRight(box.lot, 12))
        .code(PrtDoubleOff)
        .tab(24)
        .text(QStringLiteral("Cheeses :"))
        .tab(33)
        .code(PrtBoldOn)
        .text(spoolsApart(box.spools))
        .code(PrtBoldOff)
        .end();
    l.line(FullBlankLine);
    l.line(QStringLiteral(" "));
    const auto valueRow = [&l](const QString& caption, const QString& value, const QString& rightCaption,
                               const QString& weight) {
        l.text(caption)
            .code(PrtBoldOn)
            .text(PadRight(value, 12))
            .code(PrtBoldOff)
            .tab(23)
            .text(rightCaption)
            .tab(33)
            .code(PrtBoldOn)
            .text(labelWeight(weight, 6))
            .code(PrtBoldOff)
            .end();
        l.line(FullBlankLine);
    };
    valueRow(QStringLiteral("Denier:"), box.denier, QStringLiteral("Gross Wt:"), box.grossWeight);
    l.line(QStringLiteral(" "));
    valueRow(QStringLiteral("Grade :"), box.grade, QStringLiteral("Tare Wt.:"), box.tareWeight);
    l.end();
    valueRow(two ? QStringLiteral("Twist :") : QStringLiteral("S/Z   :"), box.twist, QStringLiteral("Net Wt. :"),
             box.netWeight);
    if (source == Source::Saved) {
        l.end();
        l.line(tubeLine(box));
        l.line(FullBlankLine);
        l.emptyLines(3);
    } else {
        l.line(tubeLine(box));
        l.line(FullBlankLine);
        l.emptyLines(4);
    }
}

// Lines 5 to 24 of layout "6". A stored box shows its values without their
// outer blanks and unfitted, its stored box number and its colour as
// stored.
void writeLayout6(LabelLines& l, const BoxLabelValues& box, Source source)
{
    const bool saved = source == Source::Saved;
    const auto left = [saved](const QString& value, int width) {
        return saved ? PadRight(value, width) : value.trimmed();
    };
    // The spools are a figure: never cut.
    const QString spools = box.spools.trimmed();
    const QString spoolsText = saved && spools.size() < 7 ? PadRight(spools, 7) : spools;
    const QString boxText =
        saved ? box.series + PadRight(Format(box.boxNumber, QStringLiteral("000000")), 9) : box.boxno;
    const auto row = [&l](const QString& caption, const QString& value, const QString& rightCaption,
                          const QString& rightValue) {
        l.text(caption).text(value).tab(27).text(rightCaption).text(rightValue).end();
    };
    const auto blankLines = [&l](int count) {
        for (int i = 0; i < count; ++i) {
            l.line(QStringLiteral(" "));
        }
    };
    l.code(PrtBoldOn);
    row(QStringLiteral("DENIER : "), left(box.denier, 12), QStringLiteral("BOXNO  : "), boxText);
    blankLines(2);
    row(QStringLiteral("LOTNO  : "), left(box.lot, 12), QStringLiteral("MONTH  : "),
        box.packingDate.isValid() ? FormatDate(box.packingDate, QStringLiteral("mmm-yyyy")) : QString());
    blankLines(2);
    row(QStringLiteral("GRADE  : "), left(box.grade, 12), QStringLiteral("GR.WT. : "), labelWeight(box.grossWeight, 7));
    blankLines(2);
    row(QStringLiteral("CHEESES: "), spoolsText, QStringLiteral("TAREWT.: "), labelWeight(box.tareWeight, 7));
    blankLines(1);
    row(QStringLiteral("TWIST  : "), left(box.twist, 12), QStringLiteral("NETWT. : "), labelWeight(box.netWeight, 7));
    blankLines(2);
    l.line(QStringLiteral("PAPERTUBE COLOR : ") + QLatin1Char(' ') +
           (saved ? box.tubeColour.trimmed() : box.tubeColour));
    if (saved) {
        blankLines(1);
    } else {
        l.end();
    }
    l.line(PadRight(box.preparedBy, 10) + QString(7, QLatin1Char(' ')) + PadRight(box.weighedBy, 10) +
           QString(6, QLatin1Char(' ')) + PadRight(box.checkedBy, 10));
    l.line(QStringLiteral("Prepared By      Weight By      Checked By"));
    l.end();
    l.code(PrtBoldOff).end();
}

void writeLabel(LabelLines& l, const BoxLabelValues& box, LabelLayout layout, Source source)
{
    if (!isTextLayout(layout)) {
        throw Error(QStringLiteral("Layout %1 is a barcode label, not a text label.")
                        .arg(static_cast<int>(layout) + 1));
    }
    if (layout == LabelLayout::Text6) {
        writeLayout6(l, box, source);
    } else {
        writeLayout12(l, box, layout, source);
    }
}

} // namespace

QString labelWeight(const QString& weight, int width)
{
    return WholePadLeft(Format(weight, QStringLiteral("0.000###")), width);
}

QByteArray savedTextLabel(const BoxLabelValues& box, LabelLayout layout)
{
    LabelLines l;
    l.emptyLines(4);
    writeLabel(l, box, layout, Source::Saved);
    return reportBytes(l.result());
}

QByteArray reprintTextLabels(const std::vector<BoxLabelValues>& boxes, LabelLayout layout)
{
    LabelLines l;
    int sequence = 0;
    for (const BoxLabelValues& box : boxes) {
        const QString n = QString::number(++sequence);
        l.emptyLines(2);
        l.line(n);
        l.line(FullBlankLine + n);
        writeLabel(l, box, layout, Source::Stored);
    }
    return reportBytes(l.result());
}

} // namespace mb::labels
