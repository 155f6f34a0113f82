/*
 * Reads a report's bytes for the viewer in three ways: as pages cut after each form feed, as lines
 * split at CR LF, CR or LF, and as display text in which every line end is one LF. ReportPageList
 * keeps the bytes once, along with a list of page start offsets, and hands out views into them, so
 * a page's text is made only when it is asked for. displayText and displayTextToFileBytes convert
 * between file bytes and the display. displayLength gives the display's length from the bytes
 * without building the text.
 */
#include "viewer/ReportText.h"

#include <cstring>

namespace mb::viewer {

namespace {

// Text that prints nothing: blanks and line ends only (a writer's line end
// after its last form feed, trailing blank lines).
bool onlyBlanksAndLineEnds(QByteArrayView text)
{
    for (char c : text) {
        if (c != ' ' && c != '\r' && c != '\n') {
            return false;
        }
    }
    return true;
}

} // namespace

// Bounds {0, 0} make size() 1 with page 0 empty.
ReportPageList::ReportPageList() : bounds_{0, 0} {}

ReportPageList::ReportPageList(QByteArray bytes) : bytes_(std::move(bytes))
{
    // Each form feed adds the offset just after it, so F form feeds give F + 1 bounds and F pages,
    // each ending with its form feed. Example: "ab\fcd\f\r\n" gives bounds {0, 3, 6}, pages "ab\f"
    // and "cd\f", and a trailing CR LF that trailingPrints reports as printing nothing.
    bounds_.append(0);
    const char* data = bytes_.constData();
    const qsizetype n = bytes_.size();
    qsizetype start = 0;
    while (start < n) {
        const auto* ff = static_cast<const char*>(std::memchr(data + start, FormFeed, static_cast<size_t>(n - start)));
        if (ff == nullptr) {
            break;
        }
        start = ff - data + 1;
        bounds_.append(start);
    }
    // The end offset also makes trailing() start at n and come out empty; an empty report gets {0,
    // 0}, as the default does.
    if (bounds_.size() == 1) {
        // No form feed: the whole text is the one page.
        bounds_.append(n);
    }
}

QByteArrayView ReportPageList::trailing() const
{
    // bounds_ always holds at least two entries, so back() is the start of the text after the last
    // form feed.
    return QByteArrayView(bytes_).sliced(bounds_.back());
}

bool ReportPageList::trailingPrints() const
{
    return !onlyBlanksAndLineEnds(trailing());
}

QByteArrayView ReportPageList::bytes(int index) const
{
    // An index outside the list gives an empty view and never reads bounds_.
    if (index < 0 || index >= size()) {
        return {};
    }
    // The view points into bytes_, so it holds only while this list lives.
    return QByteArrayView(bytes_).sliced(bounds_[index], bounds_[index + 1] - bounds_[index]);
}

QStringList ReportPageList::texts() const
{
    QStringList out;
    for (int i = 0; i < size(); ++i) {
        out.append(value(i));
    }
    return out;
}

QStringList splitReportPages(const QByteArray& bytes)
{
    return ReportPageList(bytes).texts();
}

QString pageLabel(int currentPage, int pageCount)
{
    return QStringLiteral("Page %1/%2").arg(currentPage + 1).arg(pageCount);
}

QList<QByteArray> reportLines(const QByteArray& bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    // A CR directly followed by LF is one line end and both bytes are skipped; LF then CR counts
    // as two. Example: "a\r\n\rb" gives "a", "" and "b".
    while (i < n) {
        const char c = bytes.at(i);
        if (c == '\r' || c == '\n') {
            lines.append(bytes.mid(start, i - start));
            i += (c == '\r' && i + 1 < n && bytes.at(i + 1) == '\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Only text after the last line end makes a final line, so a closing line end adds no empty
    // line.
    if (start < n) {
        lines.append(bytes.mid(start));
    }
    return lines;
}

namespace {

// In time proportional to the text, however many line ends it has
// (replacing them one by one moves the rest of the text each time).
QString displayText(QByteArrayView bytes, bool endWithFormFeed)
{
    // An empty page still gets a form feed when one is asked for, since it does not end with one.
    const bool addFormFeed = endWithFormFeed && !bytes.endsWith(FormFeed);
    const qsizetype n = bytes.size();
    // Every slot is written below: the n mapped bytes and, when added, the form feed.
    QString out(n + (addFormFeed ? 1 : 0), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(out.data());
    const auto* b = reinterpret_cast<const uchar*>(bytes.data());
    for (qsizetype i = 0; i < n; ++i) {
        d[i] = reportChar(b[i]).unicode();
    }
    if (addFormFeed) {
        d[n] = u'\f';
    }
    // Each CR LF becomes the LF, a CR alone an LF; the text between moves
    // back once.
    const QStringView text(out);
    qsizetype cr = text.indexOf(u'\r');
    if (cr < 0) {
        return out;
    }
    // to is where compacted text goes and from is where unread text starts. to never passes from,
    // so each memmove copies text not yet read, and text keeps the first length, so indexOf still
    // sees the positions of the mapped characters.
    qsizetype to = cr;
    qsizetype from = cr;
    // Example: "a\r\nb\rc" skips the CR at 1, writes an LF for the lone CR at 4 and ends with to
    // at 5, giving "a\nb\nc".
    while (cr >= 0) {
        std::memmove(d + to, d + from, static_cast<size_t>(cr - from) * sizeof(char16_t));
        to += cr - from;
        // For CR LF only the CR is skipped, and the LF moves with the next run; for a lone CR an
        // LF is written in its place.
        if (cr + 1 < text.size() && d[cr + 1] == u'\n') {
            from = cr + 1;
        } else {
            d[to++] = u'\n';
            from = cr + 1;
        }
        cr = text.indexOf(u'\r', from);
    }
    std::memmove(d + to, d + from, static_cast<size_t>(text.size() - from) * sizeof(char16_t));
    to += text.size() - from;
    // One slot is freed for each CR LF; truncate drops them.
    out.truncate(to);
    return out;
}

} // namespace

QString displayTextOf(QByteArrayView fileBytes)
{
    return displayText(fileBytes, false);
}

QString pageDisplayText(QByteArrayView page)
{
    return displayText(page, true);
}

qsizetype displayLength(QByteArrayView fileBytes)
{
    qsizetype pairs = 0;
    const char* data = fileBytes.data();
    const qsizetype n = fileBytes.size();
    // The search stops one byte short of the end so that the byte after a found CR can be read; a
    // CR as the last byte cannot start a pair. Example: "a\r\nb\r" has one pair, so its 5 bytes
    // give 4 characters, as displayText makes them.
    for (qsizetype i = 0; i + 1 < n;) {
        const auto* cr = static_cast<const char*>(std::memchr(data + i, '\r', static_cast<size_t>(n - 1 - i)));
        if (cr == nullptr) {
            break;
        }
        i = cr - data + 1;
        if (data[i] == '\n') {
            ++pairs;
        }
    }
    return n - pairs;
}

QByteArray displayTextToFileBytes(QStringView display)
{
    // Each LF takes one extra byte because it becomes CR LF; every other character takes one byte
    // through reportByte. A lone CR read from a file therefore comes back as CR LF.
    const qsizetype lines = display.count(QLatin1Char('\n'));
    QByteArray out(display.size() + lines, Qt::Uninitialized);
    char* to = out.data();
    for (QChar c : display) {
        if (c == QLatin1Char('\n')) {
            *to++ = '\r';
            *to++ = '\n';
        } else {
            *to++ = reportByte(c);
        }
    }
    return out;
}

} // namespace mb::viewer
