#pragma once
// The line work the purchase, VAT and excise registers share: a line built
// field by field at fixed columns (columns count characters from 0 in the
// stored line, printer control strings included), and the number forms
// their columns use.

#include <QString>

namespace mb::reports::registers {

class ReportLine {
public:
    // Room for the widest register line, made once.
    ReportLine() { text_.reserve(Room); }
    explicit ReportLine(QString start) : text_(std::move(start)) { text_.reserve(Room); }
    // The text at `column` as PlaceApart puts it: the line is filled with
    // blanks up to it, and a value pushed on by a figure before it that
    // outgrew its width stays one blank apart.
    ReportLine& at(int column, const QString& text);
    // The text appended where the line ends.
    ReportLine& add(const QString& text);
    // A figure right-aligned in `width` at `column`, whole where longer.
    ReportLine& right(int column, const QString& text, int width);
    // A text left-aligned in `width` at `column`, its first `width`
    // characters kept.
    ReportLine& left(int column, const QString& text, int width);
    // A figure left-aligned in `width` at `column`, whole where longer.
    ReportLine& figureLeft(int column, const QString& text, int width);
    const QString& text() const { return text_; }
    operator QString() const { return text_; }

private:
    static constexpr int Room = 180;
    QString text_;
};

// Weights in kilograms to three decimals ("######0.000"), whole counts as
// digits ("######0"), amounts to two decimals ("0.00").
QString weightText(double kg);
QString countText(double count);
QString amountText(double rupees);

// A run of `n` dashes.
QString dashes(int n);

} // namespace mb::reports::registers
