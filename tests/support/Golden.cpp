/*
 * Finds files under the test data folder fixed at build time by MILLBOOK_TEST_DATA, reads them,
 * and compares produced bytes with a golden file. A missing file or a mismatch records a non-fatal
 * gtest failure and returns, so the test goes on. A match is found by comparing whole contents.
 * Otherwise both texts are split on newlines and only the first differing line is reported, with
 * control bytes escaped.
 */
#include "support/Golden.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace mb::test {

QString testDataPath(const QString& relative)
{
    return QDir(QStringLiteral(MILLBOOK_TEST_DATA)).filePath(relative);
}

QByteArray readTestFile(const QString& relative)
{
    QFile f(testDataPath(relative));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << f.fileName().toStdString();
        return {};
    }
    return f.readAll();
}

QString escapedBytes(const QByteArray& bytes)
{
    QString out;
    for (char ch : bytes) {
        // The cast to unsigned keeps bytes from 0x80 up from going negative. Such a byte, and any
        // byte below a blank (tab, CR, ESC 0x1b), is written as two hex digits, so ESC shows as
        // \x1b.
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c > 0x7e) {
            out += QStringLiteral("\\x%1").arg(c, 2, 16, QLatin1Char('0'));
        } else {
            out += QLatin1Char(static_cast<char>(c));
        }
    }
    return out;
}

void expectMatchesGolden(const QByteArray& actual, const QString& relative)
{
    QFile f(testDataPath(relative));
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "golden file missing: " << f.fileName().toStdString();
        return;
    }
    const QByteArray expected = f.readAll();
    if (expected == actual) {
        return;
    }
    const QList<QByteArray> e = expected.split('\n');
    const QList<QByteArray> a = actual.split('\n');
    const qsizetype n = std::max(e.size(), a.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QByteArray el = i < e.size() ? e.at(i) : QByteArray("<end of file>");
        const QByteArray al = i < a.size() ? a.at(i) : QByteArray("<end of file>");
        if (el != al) {
            ADD_FAILURE() << relative.toStdString() << ": first difference at line " << (i + 1) << "\n  expected: "
                          << escapedBytes(el).toStdString() << "\n  actual:   " << escapedBytes(al).toStdString();
            return;
        }
    }
}

} // namespace mb::test
