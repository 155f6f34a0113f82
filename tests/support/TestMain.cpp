// Every test executable runs with a QApplication on the offscreen platform
// and the scripted dialogs installed; each test has a settings folder of
// its own, so that what one test saves (a print mode, a printer, a colour)
// is never read by the next, whatever order the tests run in.

#include "common/Settings.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

class FreshSettingsPerTest final : public ::testing::EmptyTestEventListener {
public:
    explicit FreshSettingsPerTest(QString between) : between_(std::move(between)) {}
    void OnTestStart(const ::testing::TestInfo&) override
    {
        settings_ = std::make_unique<QTemporaryDir>();
        mb::setSettingsFolder(settings_->path());
    }
    void OnTestEnd(const ::testing::TestInfo&) override
    {
        mb::setSettingsFolder(between_);
        settings_.reset();
    }

private:
    QString between_;
    std::unique_ptr<QTemporaryDir> settings_;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Outside a test (the fixtures of a whole suite) the settings are still
    // never the user's own.
    QTemporaryDir settings;
    mb::setSettingsFolder(settings.path());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettingsPerTest(settings.path()));
    return RUN_ALL_TESTS();
}
