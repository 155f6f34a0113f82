#include "common/PageWriter.h"

#include "common/ReportFile.h"
#include "common/TextLayout.h"

#include "data/Error.h"

#include <climits>
#include <stdexcept>

namespace mb {

QString fitColumns(const QList<Field>& fields, const QString& separator)
{
    QStringList parts;
    for (const Field& f : fields) {
        switch (f.align) {
        case Align::Left:
            parts << PadRight(f.text, f.width);
            break;
        case Align::Right:
            parts << PadLeft(f.text, f.width);
            break;
        case Align::Centre: {
            // PadRight would take the centring blanks off again.
            const QString centred = CentreText(f.text.trimmed(), f.width).left(qMax(f.width, 0));
            parts << centred + QString(qMax(f.width, 0) - centred.size(), QLatin1Char(' '));
            break;
        }
        }
    }
    return parts.join(separator);
}

QString controlText(const QByteArray& controlString)
{
    return QString::fromLatin1(controlString);
}

QString styled(const QByteArray& on, const QString& text, const QByteArray& off)
{
    return controlText(on) + text + controlText(off);
}

QString bold(const QString& text)
{
    return styled(PrtBoldOn, text, PrtBoldOff);
}

QString doubleWidth(const QString& text)
{
    return styled(PrtDoubleOn, text, PrtDoubleOff);
}

QString condensed(const QString& text)
{
    return styled(PrtCondensedOn, text, PrtCondensedOff);
}

QString underlined(const QString& text)
{
    return styled(PrtUnderlineOn, text, PrtUnderlineOff);
}

QString formFeedLine()
{
    return QString(QLatin1Char(FormFeed));
}

PageWriter::PageWriter(int linesPerPage) : linesPerPage_(linesPerPage < 0 ? 0 : linesPerPage) {}

PageWriter::~PageWriter()
{
    if (stream_ && !kept_) {
        stream_->close();
        stream_->remove();
    }
}

void PageWriter::streamToReportFile()
{
    if (stream_) {
        return;
    }
    if (!text_.isEmpty() || finished_) {
        throw std::logic_error("a report streams from its first line");
    }
    auto file = std::make_unique<QFile>(newWorkFile(QStringLiteral("rpt"), QStringLiteral(".txt")));
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QString message = file->errorString();
        file->remove();
        throw Error(QStringLiteral("Cannot write the report file %1: %2").arg(file->fileName(), message));
    }
    stream_ = std::move(file);
}

void PageWriter::writeStreamed() const
{
    const QByteArray page = reportBytes(text_);
    if (stream_->write(page) != page.size() || !stream_->flush()) {
        throw Error(QStringLiteral("Cannot write the report file %1: %2").arg(stream_->fileName(),
                                                                             stream_->errorString()));
    }
}

void PageWriter::reserve(qsizetype characters)
{
    if (characters > 0) {
        text_.reserve(text_.size() + characters);
    }
}

void PageWriter::setHeading(Section heading)
{
    heading_ = std::move(heading);
}

void PageWriter::setFooter(int lines, Section footer)
{
    footerLines_ = lines < 0 ? 0 : lines;
    footer_ = std::move(footer);
}

int PageWriter::roomLeft() const
{
    if (linesPerPage_ == 0) {
        return INT_MAX / 2;
    }
    return linesPerPage_ - footerLines_ - linesOnPage_;
}

void PageWriter::startPageIfNeeded()
{
    if (pageOpen_) {
        return;
    }
    pageOpen_ = true;
    if (heading_) {
        inSection_ = true;
        heading_(*this);
        inSection_ = false;
    }
}

void PageWriter::line(const QString& text)
{
    if (finished_) {
        throw std::logic_error("a line written after the report was finished");
    }
    if (!inSection_) {
        startPageIfNeeded();
        // A heading taller than the page still leaves one body line per page,
        // so a report always moves on.
        if (roomLeft() <= 0 && bodyLinesOnPage_ > 0) {
            endPage();
            startPageIfNeeded();
        }
        ++bodyLinesOnPage_;
    }
    if (inFooter_ && text.contains(QLatin1Char(FormFeed))) {
        footerFormFeed_ = true;
    }
    text_ += text;
    text_ += QLatin1String(LineEnd);
    ++linesOnPage_;
}

void PageWriter::lines(const QStringList& texts)
{
    for (const QString& t : texts) {
        line(t);
    }
}

void PageWriter::keepTogether(int count)
{
    if (pageOpen_ && bodyLinesOnPage_ > 0 && roomLeft() < count) {
        endPage();
    }
}

void PageWriter::newPage()
{
    if (pageOpen_) {
        endPage();
    }
}

void PageWriter::endPage()
{
    if (footer_) {
        // Right below the last body line: the form feed that ends it moves
        // the paper to the next page's top, whatever is left of this one.
        inSection_ = true;
        inFooter_ = true;
        footerFormFeed_ = false;
        footer_(*this);
        inFooter_ = false;
        inSection_ = false;
    }
    // The form feed is the last character of the page's last line, before
    // its line end, as a dot-matrix printer expects it: written after the
    // line end it would start the next page's first line, and every later
    // page would print one line higher. A last line that already ends with
    // one (a writer's own line holding only a form feed) ends the page, and
    // so does a footer that writes its own form feed (lines after it open
    // the next sheet); a page without any line is a line holding only the
    // form feed.
    static const QString LineEndText = QLatin1String(LineEnd);
    if (footerFormFeed_) {
        footerFormFeed_ = false;
    } else if (linesOnPage_ == 0 || !text_.endsWith(LineEndText)) {
        text_ += QLatin1Char(FormFeed);
        text_ += LineEndText;
    } else if (text_.size() == LineEndText.size() ||
               text_.at(text_.size() - LineEndText.size() - 1) != QLatin1Char(FormFeed)) {
        // (An empty last line, the text's first, has no character before
        // its line end: it gets the form feed.)
        text_.insert(text_.size() - LineEndText.size(), QLatin1Char(FormFeed));
    }
    if (stream_) {
        writeStreamed();
        text_.clear();
    }
    ++page_;
    linesOnPage_ = 0;
    bodyLinesOnPage_ = 0;
    pageOpen_ = false;
}

void PageWriter::finish()
{
    if (finished_) {
        return;
    }
    startPageIfNeeded();
    finishing_ = true;
    endPage();
    --page_;
    finishing_ = false;
    finished_ = true;
}

QByteArray PageWriter::bytes() const
{
    return reportBytes(text_);
}

QString PageWriter::save() const
{
    if (!stream_) {
        return writeNewReportFile(bytes());
    }
    if (!finished_) {
        throw std::logic_error("a streaming report is saved after finish()");
    }
    if (!kept_) {
        if (!stream_->flush()) {
            throw Error(QStringLiteral("Cannot write the report file %1: %2").arg(stream_->fileName(),
                                                                                 stream_->errorString()));
        }
        stream_->close();
        kept_ = true;
    }
    return stream_->fileName();
}

} // namespace mb
