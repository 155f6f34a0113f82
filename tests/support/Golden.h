#pragma once
// Comparison of produced bytes with a golden file under tests/. Golden files
// are written by hand from the layout rules and reviewed; there is no switch
// that rewrites them from the program's output.

#include <QByteArray>
#include <QString>

namespace mb::test {

// The path of a file under tests/ (for example "viewer/golden/two-pages.prn").
QString testDataPath(const QString& relative);

QByteArray readTestFile(const QString& relative);

// Fails the current test when `actual` differs from the golden file, naming
// the first differing line (1-based) with both versions, control bytes shown
// as \xNN.
void expectMatchesGolden(const QByteArray& actual, const QString& relative);

// Bytes with control characters and bytes above 126 written as \xNN.
QString escapedBytes(const QByteArray& bytes);

} // namespace mb::test
