/*
 * Keeps the single installed label printer behind a pointer and hands it out. While none is
 * installed, a local printer that refuses every request with a critical message is used instead.
 */
#include "packing/BoxLabels.h"

namespace mb::packing {

namespace {

class NoLabelPrinter final : public BoxLabelPrinter {
public:
    Outcome printSaved(const SavedBoxLabel&, const LabelOptions&) override { return refusal(); }
    Outcome reprint(const QSqlDatabase&, const BoxRange&, const LabelOptions&) override { return refusal(); }

private:
    static Outcome refusal()
    {
        return Outcome::refused(QStringLiteral("Label printing is not installed in this program."), {},
                                Outcome::Icon::Critical);
    }
};

// The pointer is a function-local static, so it starts out null before any install and each caller
// shares it.
BoxLabelPrinter*& installed()
{
    static BoxLabelPrinter* p = nullptr;
    return p;
}

} // namespace

BoxLabelPrinter& boxLabelPrinter()
{
    static NoLabelPrinter none;
    return installed() ? *installed() : none;
}

void setBoxLabelPrinter(BoxLabelPrinter* printer)
{
    installed() = printer;
}

} // namespace mb::packing
