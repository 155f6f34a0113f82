// Every test executable runs with a QApplication on the offscreen platform
// and the scripted dialogs installed; each test has a settings folder of
// its own, so that what one test saves (a print mode, a printer, a colour)
// is never read by the next, whatever order the tests run in.

#include "common/Settings.h"
#include "support/OpenWindows.h"
#include "support/ScriptedDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cstdio>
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
        expectNoWindowShown();
        mb::setSettingsFolder(between_);
        settings_.reset();
    }

private:
    // A test closes every window it opens (a screen, a search or list
    // window, a viewer): one left shown would be found by the next test,
    // whichever runs next. It fails the test that left it, and is hidden,
    // so that it fails no other.
    static void expectNoWindowShown()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList shown;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (mb::test::isShownWindow(w)) {
                shown.append(QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(w->metaObject()->className()),
                                                               w->windowTitle()));
                w->hide(); // not closed: a closing screen may ask, with no test to answer
            }
        }
        EXPECT_TRUE(shown.isEmpty()) << "windows left shown: " << shown.join(QStringLiteral(", ")).toStdString();
    }

    QString between_;
    std::unique_ptr<QTemporaryDir> settings_;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The program's temporary folder is its own, removed as it ends: what
    // is made there and cannot be removed sooner goes with it (the work
    // folder a run keeps to its end, the folders of a process a test ends
    // on purpose: a death test's, a killed writer's, which inherit it).
    // Made before the QApplication, which already writes there: without
    // XDG_RUNTIME_DIR (as on a build server) Qt makes a runtime folder,
    // runtime-<user>, in the temporary folder and leaves it. The runtime
    // folder is the program's own too, private as Qt wants it, inside.
    QTemporaryDir temporary(QDir::tempPath() + QLatin1Char('/') +
                            QFileInfo(QFile::decodeName(argv[0])).fileName() + QStringLiteral("-XXXXXX"));
    if (!temporary.isValid() || !QDir(temporary.path()).mkdir(QStringLiteral("runtime"), QFile::ReadOwner |
                                                                                            QFile::WriteOwner |
                                                                                            QFile::ExeOwner)) {
        std::fprintf(stderr, "No temporary folder of the test program's own in %s\n",
                     qPrintable(QDir::tempPath()));
        return 1;
    }
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(QDir(temporary.path()).filePath(QStringLiteral("runtime"))));
    QApplication app(argc, argv);
    // Outside a test (the fixtures of a whole suite) the settings are still
    // never the user's own.
    QTemporaryDir settings;
    mb::setSettingsFolder(settings.path());
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettingsPerTest(settings.path()));
    return RUN_ALL_TESTS();
}
