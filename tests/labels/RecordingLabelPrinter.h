#pragma once
// A label printing double for the tests of the packing screen: keeps each
// request and answers with a scripted outcome (done unless told).
//
//   test::RecordingLabelPrinter labels;   // installed for its lifetime
//   ... save a box with "Save and Print" ...
//   ASSERT_EQ(labels.saved.size(), 1u);
//   EXPECT_EQ(labels.saved[0].box.boxno, "A00000124");

#include "labels/screens/LabelPrinting.h"

#include <vector>

namespace mb::test {

class RecordingLabelPrinter final : public labels::LabelPrinter {
public:
    struct Saved {
        labels::BoxLabelValues box;
        labels::LabelLayout layout;
        labels::LabelSettings settings;
    };
    struct Reprinted {
        labels::BoxRange range;
        labels::LabelLayout layout;
        labels::LabelSettings settings;
    };

    RecordingLabelPrinter() { labels::setLabelPrinter(this); }
    ~RecordingLabelPrinter() override { labels::setLabelPrinter(nullptr); }

    std::vector<Saved> saved;
    std::vector<Reprinted> reprinted;
    Outcome answer = Outcome::done();

    Outcome printSaved(const labels::BoxLabelValues& box, labels::LabelLayout layout,
                       const labels::LabelSettings& settings) override
    {
        saved.push_back({box, layout, settings});
        return answer;
    }
    Outcome reprint(const QSqlDatabase&, const labels::BoxRange& range, labels::LabelLayout layout,
                    const labels::LabelSettings& settings) override
    {
        reprinted.push_back({range, layout, settings});
        return answer;
    }
};

} // namespace mb::test
