#pragma once
// What the viewer's screen tests share: a data folder with the program's
// state, the scripted dialogs, a recording printer, and report files in the
// report folder.

#include "RecordingQueues.h"
#include "common/Globals.h"
#include "support/Fixture.h"
#include "support/ScriptedDialogs.h"
#include "viewer/ReportText.h"
#include "viewer/screens/FrmBrowser.h"
#include "viewer/screens/FrmReport.h"

#include <QApplication>

#include <QDir>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

namespace mb::test {

class ViewerFixture : public ::testing::Test {
protected:
    ViewerFixture()
    {
        // Tests run side by side: each its own report folder.
        globals().TempDir = reportFolder.path();
        globals().SettingsAppName = QStringLiteral("ABC TEXTILES001 ") +
                                    QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    TestDataFolder data;
    QTemporaryDir reportFolder;
    ScriptedDialogs dialogs;
    RecordingQueues queues{{QStringLiteral("Epson-LX300"), QStringLiteral("TVS-MSP250")}, QStringLiteral("Epson-LX300")};

    // Writes a report file in the report folder and names it in ReportFile.
    QString report(const QString& name, const QByteArray& bytes)
    {
        const QString path = QDir(globals().TempDir).filePath(name);
        writeReportBytes(path, bytes);
        globals().ReportFile = path;
        return path;
    }

    // A report of `n` pages: "PAGE k" and a line on each, every page ended
    // by a line holding its form feed.
    static QByteArray pages(int n)
    {
        QByteArray out;
        for (int k = 1; k <= n; ++k) {
            out += "PAGE " + QByteArray::number(k) + "\r\nline of page " + QByteArray::number(k) + "\r\n\f\r\n";
        }
        return out;
    }

    // A viewer on the report at `path` (the last report written when empty),
    // owned by the test.
    static std::unique_ptr<viewer::FrmReport> open(const QString& path = {})
    {
        auto v = std::make_unique<viewer::FrmReport>(path.isEmpty() ? globals().ReportFile : path);
        v->setAttribute(Qt::WA_DeleteOnClose, false);
        return v;
    }

    // The browser screens open now.
    static QList<viewer::FrmBrowser*> browsers()
    {
        QList<viewer::FrmBrowser*> out;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* b = qobject_cast<viewer::FrmBrowser*>(w); b != nullptr && b->isVisible()) {
                out.append(b);
            }
        }
        return out;
    }

    // Closes the viewers and browser screens that a test left open.
    static void closeViewerWindows()
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<viewer::FrmBrowser*>(w) != nullptr || qobject_cast<viewer::FrmReport*>(w) != nullptr) {
                w->close();
            }
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The format of the character at `index` of a document.
    static QTextCharFormat formatAt(const QTextEdit* edit, int index)
    {
        QTextCursor c(edit->document());
        c.setPosition(index + 1);
        return c.charFormat();
    }

    static QString displayText(const QTextEdit* edit)
    {
        QString t = edit->document()->toRawText();
        t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        return t;
    }
};

} // namespace mb::test
