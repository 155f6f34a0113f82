/*
 * Checks and small text helpers shared by the services. CheckGstin, DigitsValue and NonDigits walk
 * a text one character at a time. The refusal functions return nullopt when a value passes, or
 * else a message. widthsRefusal builds on firstRefusedText, which runs widthRefusal over each text
 * in turn and stops at the first one refused. ScrambleText and UnscrambleText both call shiftByKey
 * with opposite directions, so one undoes the other for the same key.
 */
#include "common/Checks.h"

#include "common/Runtime.h"
#include "data/Error.h"

#include <QFileInfo>

#include <algorithm>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace mb {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool validStateCode(double code)
{
    // 01 to 38 are the states and union territories; 97 is "other
    // territory" (offshore areas and the like).
    return (code >= 1 && code <= 38) || code == 97;
}

// Shifts every character code by the key's codes, up (+1) or down (-1),
// within 0..255.
QString shiftByKey(const QString& text, const QString& key, int direction)
{
    if (key.isEmpty()) {
        return text;
    }
    // The whole key is checked before any text is read, so a bad key throws even when the text is
    // empty.
    for (const QChar k : key) {
        if (k.unicode() > 0xFF) {
            throw std::invalid_argument("The scrambler key holds a character outside Latin-1");
        }
    }
    // The result is allocated at the text's size and every slot is written in the loop, so its
    // length always matches the text.
    QString result(text.size(), Qt::Uninitialized);
    for (qsizetype j = 0; j < text.size(); ++j) {
        const char16_t c = text.at(j).unicode();
        if (c > 0xFF) {
            throw std::invalid_argument("The text to scramble holds a character outside Latin-1");
        }
        // Text position j + 1 uses key position ((j + 1) mod length) + 1.
        const char16_t k = key.at((j + 1) % key.size()).unicode();
        // Adding 256 keeps the sum positive before the mask. With code 250 and key 10, scrambling
        // gives (250+10+256)&255 = 4, and unscrambling gives (4-10+256)&255 = 250.
        result[j] = QChar(static_cast<char16_t>((c + direction * k + 256) & 0xFF));
    }
    return result;
}

} // namespace

QString CheckGstin(const QString& gstin)
{
    // Upper-case character by character so that the length stays as typed.
    QString text = gstin;
    for (QChar& c : text) {
        c = c.toUpper();
    }
    // The length is checked first, so the position checks below never index past the end.
    if (text.size() != 15) {
        return QStringLiteral("Pl. Check Lenth of GSTIN");
    }
    if (!validStateCode(Val(text.left(2)))) {
        return QStringLiteral("Pl. Check First Two Digit of State Code 01 to 38 or 97");
    }
    // Positions 12 to 15 are never checked, so any characters pass there.
    for (int i = 2; i < 11; ++i) { // positions 3 to 11
        const QChar c = text.at(i);
        if (i < 7) {
            if (!(c >= QLatin1Char('A') && c <= QLatin1Char('Z'))) {
                return QString(c) + QStringLiteral("\r\n  Pl. Check 3 to 7 Allow only A-Z");
            }
        } else if (!isDigit(c)) {
            return QString(c) + QStringLiteral("\r\nPl. Check 8 to 11 Allow only 1234567890");
        }
    }
    return QStringLiteral("OK");
}

QString DateTimeStamp(const QDateTime& now)
{
    return QStringLiteral("|") + FormatDate(now, QStringLiteral("ddmmyy")) + QStringLiteral("|")
        + FormatDate(now, QStringLiteral("hhmm"));
}

qint32 DigitsValue(const QString& text)
{
    qint64 value = 0;
    for (const QChar c : text) {
        if (!isDigit(c)) {
            continue;
        }
        // value is 64-bit and is checked after each digit, so it stays at most ten times the
        // qint32 maximum plus nine and cannot wrap before the throw.
        value = value * 10 + (c.unicode() - u'0');
        if (value > std::numeric_limits<qint32>::max()) {
            throw std::overflow_error("Overflow");
        }
    }
    return static_cast<qint32>(value);
}

QString NonDigits(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (!isDigit(c)) {
            result.append(c);
        }
    }
    return result;
}

bool FolderExists(const QString& path)
{
    // An empty path is refused before QFileInfo is asked.
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString ShortPathOf(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        throw Error(QStringLiteral("File not found: %1").arg(path));
    }
    return path;
}

QString BackupFileName(const QDateTime& now)
{
    const QDate d = now.date();
    const QTime t = now.time();
    return CStr(d.day()) + CStr(d.month()) + CStr(d.year()) + CStr(t.hour()) + CStr(t.minute())
        + CStr(t.second()) + QStringLiteral(".zip");
}

std::optional<QString> figureRefusal(const QString& field, double value, double lowest, double highest)
{
    // NaN and the infinities fail isfinite, so they are refused even when the bounds would admit
    // them.
    if (std::isfinite(value) && value >= lowest && value <= highest) {
        return std::nullopt;
    }
    // The field name is trimmed for the message, while widthRefusal uses its field exactly as
    // given.
    return QStringLiteral("%1 must be a number from %2 to %3.").arg(field.trimmed(), CStr(lowest), CStr(highest));
}

bool isLineEnd(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\r' || u == u'\n' || u == 0x2028 || u == 0x2029;
}

bool isControlCharacter(QChar c)
{
    const char16_t u = c.unicode();
    // Tab (9) is below the blank, so this covers it. Testing isLineEnd as well adds U+2028 and
    // U+2029.
    return u < u' ' || (u >= 0x7F && u <= 0x9F) || isLineEnd(c);
}

QString keyText(const QString& typed)
{
    return typed.trimmed();
}

std::optional<QString> percentageRefusal(const QString& field, double value)
{
    return figureRefusal(field, value, 0, LargestPercentage);
}

std::optional<QString> widthRefusal(const QString& field, const QString& text, int width)
{
    // Control characters are checked before the width, so they are refused even when the width is
    // 0 (no limit).
    if (std::any_of(text.cbegin(), text.cend(), isControlCharacter)) {
        return QStringLiteral("%1 takes no line end, tab or other control character.").arg(field);
    }
    // A width of 0 or less means no limit.
    if (width <= 0 || text.size() <= width) {
        return std::nullopt;
    }
    return width == 1 ? QStringLiteral("%1 takes one character only.").arg(field)
                      : QStringLiteral("%1 takes at most %2 characters.").arg(field).arg(width);
}

std::optional<RefusedText> firstRefusedText(const std::vector<TextInBox>& texts)
{
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The loop returns on the first refusal, so later texts are not checked.
        if (auto message = widthRefusal(QLatin1String(texts[i].field), texts[i].text, texts[i].width)) {
            return RefusedText{i, std::move(*message)};
        }
    }
    return std::nullopt;
}

Outcome widthsRefusal(std::initializer_list<TextInBox> texts, const QString& title, Outcome::Look look)
{
    return widthsRefusal(std::vector<TextInBox>(texts), title, look);
}

Outcome widthsRefusal(const std::vector<TextInBox>& texts, const QString& title, Outcome::Look look)
{
    if (const auto refused = firstRefusedText(texts)) {
        // The index of the refused text picks its box, so the caret is sent back to the right
        // place.
        return Outcome::refused(refused->message, title, look, QLatin1String(texts[refused->index].box));
    }
    return Outcome::done();
}

QString ScrambleText(const QString& text, const QString& key)
{
    return shiftByKey(text, key, +1);
}

QString UnscrambleText(const QString& scrambled, const QString& key)
{
    return shiftByKey(scrambled, key, -1);
}

} // namespace mb
