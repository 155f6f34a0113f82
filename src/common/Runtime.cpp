#include "common/Runtime.h"
#include "common/WholeNumbers.h"

#include <QLocale>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace mb {

namespace {

// Half-way goes to the even neighbour, decided on the exact binary value (as
// the runtime did); independent of the floating-point environment.
double roundHalfEven(double x)
{
    const double lower = std::floor(x);
    const double diff = x - lower; // exact: x and floor(x) share the exponent range
    if (diff > 0.5) {
        return lower + 1.0;
    }
    if (diff == 0.5) {
        return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
    }
    return lower;
}

// The decimal text of |value| to 15 significant digits, the way the runtime
// sees a double when it formats or converts it: `digits` holds the 15 digits,
// the value is 0.digits x 10^pointPos.
struct Decimal15 {
    std::string digits;
    int pointPos = 0;
};

// What a value that is not a finite number (an overflow, or what is
// computed from one) is written as, wherever a number is written.
const QString OverflowText = QStringLiteral("Overflow");

Decimal15 decimal15(double absValue)
{
    if (!std::isfinite(absValue)) {
        throw std::logic_error("decimal15: not a finite number"); // callers write OverflowText first
    }
    std::array<char, 64> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), absValue, std::chars_format::scientific, 14);
    const std::string text(buf.data(), res.ptr);
    // d.dddddddddddddde[+-]xx
    Decimal15 d;
    d.digits = text.substr(0, 1) + text.substr(2, 14);
    const auto e = text.find('e');
    d.pointPos = std::stoi(text.substr(e + 1)) + 1;
    return d;
}

// |value| rounded to `decimals` decimals, halves away from zero, on its
// 15-digit decimal text. intDigits has no leading zeros ("" for a value below
// one); fracDigits has exactly `decimals` digits.
void roundedDigits(double absValue, int decimals, std::string& intDigits, std::string& fracDigits)
{
    Decimal15 d = decimal15(absValue);
    std::string all = d.digits;
    int point = d.pointPos;
    if (point < 0) {
        all.insert(0, static_cast<size_t>(-point), '0');
        point = 0;
    }
    const size_t need = static_cast<size_t>(point + decimals + 1);
    if (all.size() < need) {
        all.append(need - all.size(), '0');
    }
    const size_t cut = static_cast<size_t>(point + decimals);
    const bool up = all[cut] >= '5';
    all.resize(cut);
    if (up) {
        size_t i = all.size();
        while (i > 0 && all[i - 1] == '9') {
            all[--i] = '0';
        }
        if (i == 0) {
            all.insert(all.begin(), '1');
            ++point;
        } else {
            ++all[i - 1];
        }
    }
    intDigits = all.substr(0, static_cast<size_t>(point));
    const auto firstNonZero = intDigits.find_first_not_of('0');
    intDigits = firstNonZero == std::string::npos ? std::string() : intDigits.substr(firstNonZero);
    fracDigits = all.substr(static_cast<size_t>(point));
}

// ---- number pictures ----

struct PicItem {
    enum Kind { Zero, Hash, Literal } kind;
    QString text; // Literal only
};

struct NumPicture {
    std::vector<PicItem> intItems;  // before the decimal point
    std::vector<PicItem> fracItems; // after it
    bool hasPoint = false;
    bool grouping = false;
    int thousandsScale = 0;
    bool percent = false;
};

QStringList splitSections(const QString& picture)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == u'"') {
            quoted = !quoted;
        } else if (!quoted && c == u'\\' && i + 1 < picture.size()) {
            current += c;
            current += picture[++i];
            continue;
        } else if (!quoted && c == u';') {
            sections.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    sections.append(current);
    return sections;
}

NumPicture parseNumPicture(const QString& section)
{
    NumPicture p;
    // Commas of the integer part with the number of digit places seen so far,
    // decided once the integer part is known.
    struct Comma {
        size_t itemIndex;
        int placesBefore;
    };
    std::vector<Comma> commas;
    int intPlaces = 0;
    auto items = [&p]() -> std::vector<PicItem>& { return p.hasPoint ? p.fracItems : p.intItems; };
    auto literal = [&](const QString& s) { items().push_back({PicItem::Literal, s}); };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? section.size() : end;
            literal(section.mid(i + 1, stop - i - 1));
            i = stop;
        } else if (c == u'\\') {
            if (i + 1 < section.size()) {
                literal(QString(section[++i]));
            }
        } else if (c == u'0' || c == u'#') {
            items().push_back({c == u'0' ? PicItem::Zero : PicItem::Hash, {}});
            if (!p.hasPoint) {
                ++intPlaces;
            }
        } else if (c == u'.' && !p.hasPoint) {
            p.hasPoint = true;
        } else if (c == u',' && !p.hasPoint) {
            commas.push_back({p.intItems.size(), intPlaces});
            p.intItems.push_back({PicItem::Literal, QStringLiteral(",")});
        } else if (c == u'%') {
            p.percent = true;
            literal(QStringLiteral("%"));
        } else {
            literal(QString(c));
        }
    }
    // A comma between digit places groups thousands; one after the last
    // integer place scales by 1000; one before any place is plain text.
    std::vector<size_t> drop;
    for (const Comma& comma : commas) {
        if (comma.placesBefore == 0) {
            continue;
        }
        if (comma.placesBefore < intPlaces) {
            p.grouping = true;
        } else {
            ++p.thousandsScale;
        }
        drop.push_back(comma.itemIndex);
    }
    for (auto it = drop.rbegin(); it != drop.rend(); ++it) {
        p.intItems[*it].kind = PicItem::Literal;
        p.intItems[*it].text.clear();
    }
    return p;
}

struct PictureSection {
    bool empty = true;
    NumPicture picture;
};

// A report formats every line's figures by the same few pictures: each is
// read once per thread and kept (a picture comes from code, so they are
// few; the store is emptied should it ever grow large).
const std::vector<PictureSection>& picturesOf(const QString& picture)
{
    thread_local QHash<QString, std::vector<PictureSection>> known;
    auto it = known.constFind(picture);
    if (it == known.cend()) {
        if (known.size() >= 256) {
            known.clear();
        }
        std::vector<PictureSection> sections;
        for (const QString& section : splitSections(picture)) {
            sections.push_back({section.isEmpty(), parseNumPicture(section)});
        }
        it = known.insert(picture, std::move(sections));
    }
    return *it;
}

QString formatSection(double value, const NumPicture& p, bool withSign)
{
    double v = std::fabs(value);
    if (p.percent) {
        v *= 100.0;
    }
    for (int i = 0; i < p.thousandsScale; ++i) {
        v /= 1000.0;
    }
    if (!std::isfinite(v)) {
        return OverflowText;
    }

    int fracPlaces = 0;
    int minFrac = 0;
    for (const PicItem& item : p.fracItems) {
        if (item.kind != PicItem::Literal) {
            ++fracPlaces;
            if (item.kind == PicItem::Zero) {
                minFrac = fracPlaces;
            }
        }
    }
    std::string intDigits;
    std::string frac;
    roundedDigits(v, fracPlaces, intDigits, frac);
    while (static_cast<int>(frac.size()) > minFrac && frac.back() == '0') {
        frac.pop_back();
    }

    // Integer places: every place from the leftmost "0" on is filled.
    int intPlaces = 0;
    int forced = 0;
    for (const PicItem& item : p.intItems) {
        if (item.kind == PicItem::Literal) {
            continue;
        }
        ++intPlaces;
        if (item.kind == PicItem::Zero && forced == 0) {
            forced = 1; // counted from here to the right below
        } else if (forced > 0) {
            ++forced;
        }
    }
    if (static_cast<int>(intDigits.size()) < forced) {
        intDigits.insert(0, static_cast<size_t>(forced) - intDigits.size(), '0');
    }

    // Right to left: each place takes the next digit from the right; the
    // leftmost place takes all digits left over.
    QVarLengthArray<QChar, 48> intText; // reversed
    int used = 0;
    int place = 0;
    const int nDigits = static_cast<int>(intDigits.size());
    auto emitDigit = [&]() {
        if (p.grouping && used > 0 && used % 3 == 0) {
            intText += u',';
        }
        intText += QChar(intDigits[static_cast<size_t>(nDigits - 1 - used)]);
        ++used;
    };
    if (intPlaces == 0 && p.hasPoint) {
        // No integer place: the digits still show, right before the point.
        // A picture without any digit place shows its text alone.
        while (used < nDigits) {
            emitDigit();
        }
    }
    for (auto it = p.intItems.rbegin(); it != p.intItems.rend(); ++it) {
        if (it->kind == PicItem::Literal) {
            for (qsizetype k = it->text.size() - 1; k >= 0; --k) {
                intText += it->text[k];
            }
            continue;
        }
        ++place;
        if (used < nDigits) {
            emitDigit();
        }
        if (place == intPlaces) {
            while (used < nDigits) {
                emitDigit();
            }
        }
    }
    std::reverse(intText.begin(), intText.end());

    QString out;
    out.reserve(1 + intText.size() + 1 + static_cast<qsizetype>(p.fracItems.size()) + 8);
    if (withSign) {
        out += u'-';
    }
    out.append(intText.constData(), intText.size());
    if (p.hasPoint) {
        out += u'.';
        int i = 0;
        for (const PicItem& item : p.fracItems) {
            if (item.kind == PicItem::Literal) {
                out += item.text;
            } else if (i < static_cast<int>(frac.size())) {
                out += QChar(frac[static_cast<size_t>(i++)]);
            }
        }
    }
    return out;
}

// ---- IsNumeric for texts ----

bool radixValue(const QString& s, qsizetype pos, double& result);

// Reads the text as a number as a whole, the runtime's way for a text
// expression: blanks around it, a sign in front, digits with "," grouping,
// one point, an exponent; or a radix prefix.
bool textAsNumber(const QString& text, double& result)
{
    const QString s = text.trimmed();
    if (s.isEmpty()) {
        return false;
    }
    if (s.startsWith(u'&')) {
        return radixValue(s, 0, result);
    }
    std::string ascii;
    qsizetype i = 0;
    if (s[i] == u'+' || s[i] == u'-') {
        ascii += static_cast<char>(s[i].unicode());
        ++i;
    }
    bool digits = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c >= u'0' && c <= u'9') {
            ascii += static_cast<char>(c.unicode());
            digits = true;
        } else if (c == u',' && digits) {
            continue;
        } else {
            break;
        }
    }
    if (i < s.size() && s[i] == u'.') {
        ascii += '.';
        for (++i; i < s.size() && s[i] >= u'0' && s[i] <= u'9'; ++i) {
            ascii += static_cast<char>(s[i].unicode());
            digits = true;
        }
    }
    if (!digits) {
        return false;
    }
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        std::string exp = "e";
        qsizetype j = i + 1;
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) {
            exp += static_cast<char>(s[j].unicode());
            ++j;
        }
        const qsizetype firstDigit = j;
        for (; j < s.size() && s[j] >= u'0' && s[j] <= u'9'; ++j) {
            exp += static_cast<char>(s[j].unicode());
        }
        if (j == firstDigit) {
            return false;
        }
        ascii += exp;
        i = j;
    }
    if (i != s.size()) {
        return false;
    }
    const char* first = ascii.data() + (ascii[0] == '+' ? 1 : 0);
    const auto res = std::from_chars(first, ascii.data() + ascii.size(), result);
    return res.ec == std::errc() && res.ptr == ascii.data() + ascii.size();
}

// "&H" hex or "&O" / "&" octal digits from s[pos] (the "&"); reading stops at
// the first other character. False when no digit follows the prefix.
bool radixValue(const QString& s, qsizetype pos, double& result)
{
    qsizetype i = pos + 1;
    int base = 8;
    if (i < s.size() && (s[i] == u'H' || s[i] == u'h')) {
        base = 16;
        ++i;
    } else if (i < s.size() && (s[i] == u'O' || s[i] == u'o')) {
        ++i;
    }
    quint64 v = 0;
    bool any = false;
    bool overflow = false;
    for (; i < s.size(); ++i) {
        const int d = s[i].isDigit() && s[i].unicode() < 128 ? s[i].unicode() - '0'
                      : base == 16 && s[i].toUpper() >= u'A' && s[i].toUpper() <= u'F'
                          ? s[i].toUpper().unicode() - 'A' + 10
                          : -1;
        if (d < 0 || d >= base) {
            break;
        }
        any = true;
        // Beyond 32 bits the value overflows; the digits are still read to
        // their end.
        overflow = overflow || v > (0xFFFFFFFFull - static_cast<quint64>(d)) / static_cast<quint64>(base);
        if (!overflow) {
            v = v * static_cast<quint64>(base) + static_cast<quint64>(d);
        }
    }
    if (overflow) {
        result = std::numeric_limits<double>::infinity();
    } else if (v <= 0xFFFFull) {
        result = static_cast<qint16>(static_cast<quint16>(v));
    } else {
        result = static_cast<qint32>(static_cast<quint32>(v));
    }
    return any;
}

// ---- number text ----

// CStr without the sign: the 15-digit decimal text.
QString plainNumberText(double absValue)
{
    if (!std::isfinite(absValue)) {
        return OverflowText;
    }
    if (absValue == 0.0) {
        return QStringLiteral("0");
    }
    const Decimal15 d = decimal15(absValue);
    std::string digits = d.digits;
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }
    const int exp10 = d.pointPos - 1; // exponent of the first digit
    std::string out;
    if (exp10 < -4 || exp10 >= 15) {
        out = digits.substr(0, 1);
        if (digits.size() > 1) {
            out += '.' + digits.substr(1);
        }
        const int e = std::abs(exp10);
        out += exp10 < 0 ? "E-" : "E+";
        if (e < 10) {
            out += '0';
        }
        out += std::to_string(e);
    } else if (d.pointPos <= 0) {
        out = "0." + std::string(static_cast<size_t>(-d.pointPos), '0') + digits;
    } else if (static_cast<size_t>(d.pointPos) >= digits.size()) {
        out = digits + std::string(static_cast<size_t>(d.pointPos) - digits.size(), '0');
    } else {
        out = digits.substr(0, static_cast<size_t>(d.pointPos)) + '.' + digits.substr(static_cast<size_t>(d.pointPos));
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

// ---- date pictures ----

struct DateToken {
    enum Kind {
        Literal, Day, Day2, DayShort, DayLong, ShortDate, LongDate, Weekday, Week,
        Month, Month2, MonthShort, MonthLong, Quarter, DayOfYear, Year2, Year4,
        Hour, Hour2, Minute, Minute2, Second, Second2, Time, AmPm
    } kind;
    QString text; // Literal; for AmPm the picture text ("AM/PM", "a/p", ...)
};

bool isTimeKind(DateToken::Kind k)
{
    return k == DateToken::Hour || k == DateToken::Hour2;
}

std::vector<DateToken> parseDatePicture(const QString& picture)
{
    std::vector<DateToken> tokens;
    auto literal = [&tokens](const QString& s) {
        if (!tokens.empty() && tokens.back().kind == DateToken::Literal) {
            tokens.back().text += s;
        } else {
            tokens.push_back({DateToken::Literal, s});
        }
    };
    auto run = [&picture](qsizetype i, QChar lower) {
        qsizetype n = 0;
        while (i + n < picture.size() && picture[i + n].toLower() == lower) {
            ++n;
        }
        return n;
    };
    for (qsizetype i = 0; i < picture.size();) {
        const QChar c = picture[i];
        const QChar lc = c.toLower();
        if (c == u'"') {
            const qsizetype end = picture.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? picture.size() : end;
            literal(picture.mid(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        if (c == u'\\') {
            if (i + 1 < picture.size()) {
                literal(QString(picture[i + 1]));
            }
            i += 2;
            continue;
        }
        const QString rest = picture.mid(i);
        if (rest.startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive)) {
            tokens.push_back({DateToken::AmPm, rest.left(5)});
            i += 5;
            continue;
        }
        if (rest.startsWith(QLatin1String("a/p"), Qt::CaseInsensitive)) {
            tokens.push_back({DateToken::AmPm, rest.left(3)});
            i += 3;
            continue;
        }
        const qsizetype n = run(i, lc);
        qsizetype take = 1;
        DateToken::Kind kind = DateToken::Literal;
        if (lc == u'd') {
            static const DateToken::Kind kinds[] = {DateToken::Day, DateToken::Day2, DateToken::DayShort,
                                                    DateToken::DayLong, DateToken::ShortDate, DateToken::LongDate};
            take = std::min<qsizetype>(n, 6);
            kind = kinds[take - 1];
        } else if (lc == u'm') {
            static const DateToken::Kind kinds[] = {DateToken::Month, DateToken::Month2, DateToken::MonthShort,
                                                    DateToken::MonthLong};
            take = std::min<qsizetype>(n, 4);
            kind = kinds[take - 1];
        } else if (lc == u'y') {
            take = n >= 4 ? 4 : n >= 2 ? 2 : 1;
            kind = take == 4 ? DateToken::Year4 : take == 2 ? DateToken::Year2 : DateToken::DayOfYear;
        } else if (lc == u'h' || lc == u'n' || lc == u's' || lc == u'w') {
            take = std::min<qsizetype>(n, 2);
            const bool two = take == 2;
            kind = lc == u'h'   ? (two ? DateToken::Hour2 : DateToken::Hour)
                   : lc == u'n' ? (two ? DateToken::Minute2 : DateToken::Minute)
                   : lc == u's' ? (two ? DateToken::Second2 : DateToken::Second)
                                : (two ? DateToken::Week : DateToken::Weekday);
        } else if (lc == u'q') {
            kind = DateToken::Quarter;
        } else if (lc == u't' && n >= 5) {
            take = 5;
            kind = DateToken::Time;
        }
        if (kind == DateToken::Literal) {
            literal(QString(c));
        } else {
            tokens.push_back({kind, {}});
        }
        i += take;
    }
    // m and mm mean minutes right after an hour or right before seconds.
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind != DateToken::Month && tokens[i].kind != DateToken::Month2) {
            continue;
        }
        auto neighbour = [&tokens, i](int step) -> const DateToken* {
            for (long j = static_cast<long>(i) + step; j >= 0 && j < static_cast<long>(tokens.size()); j += step) {
                if (tokens[static_cast<size_t>(j)].kind != DateToken::Literal) {
                    return &tokens[static_cast<size_t>(j)];
                }
            }
            return nullptr;
        };
        const DateToken* before = neighbour(-1);
        const DateToken* after = neighbour(+1);
        if ((before && isTimeKind(before->kind)) ||
            (after && (after->kind == DateToken::Second || after->kind == DateToken::Second2))) {
            tokens[i].kind = tokens[i].kind == DateToken::Month ? DateToken::Minute : DateToken::Minute2;
        }
    }
    return tokens;
}

QString two(int v)
{
    return QString::number(v).rightJustified(2, u'0');
}

} // namespace

double Round(double value, int digits)
{
    if (digits < 0 || digits > 22) {
        throw std::invalid_argument("Invalid procedure call or argument");
    }
    if (!std::isfinite(value)) {
        return value;
    }
    const double scale = std::pow(10.0, digits);
    const double scaled = value * scale;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) { // 2^52: already whole
        return value;
    }
    return roundHalfEven(scaled) / scale;
}

qint64 WholeWithin(double value, qint64 lowest, qint64 highest)
{
    if (std::isnan(value)) {
        return 0;
    }
    // The bounds as doubles may round away from them (2^63 - 1 becomes
    // 2^63), so a value at or past one is the bound itself.
    if (value <= static_cast<double>(lowest)) {
        return lowest;
    }
    if (value >= static_cast<double>(highest)) {
        return highest;
    }
    return static_cast<qint64>(std::trunc(value));
}

int ValInt(const QString& text)
{
    return static_cast<int>(
        WholeWithin(Val(text), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

qint64 ValInt64(const QString& text)
{
    return WholeWithin(Val(text), std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
}

qint32 CLng(double value)
{
    if (!std::isfinite(value)) {
        throw std::overflow_error("Overflow");
    }
    const double r = roundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) {
        throw std::overflow_error("Overflow");
    }
    return static_cast<qint32>(r);
}

QString Format(double value, const QString& picture)
{
    if (!std::isfinite(value)) {
        return OverflowText;
    }
    if (picture.isEmpty()) {
        return CStr(value);
    }
    const std::vector<PictureSection>& sections = picturesOf(picture);
    if (value < 0 && sections.size() >= 2 && !sections[1].empty) {
        return formatSection(value, sections[1].picture, false);
    }
    if (value == 0 && sections.size() >= 3 && !sections[2].empty) {
        return formatSection(value, sections[2].picture, false);
    }
    return formatSection(value, sections[0].picture, value < 0);
}

namespace {

// The paise of an amount of |rupees| below 10^15 read off its 15-digit
// decimal text: the rule itself, which PaiseOf follows without the text.
qint64 paiseByDigits(double absRupees)
{
    std::string intDigits;
    std::string fracDigits;
    roundedDigits(absRupees, 2, intDigits, fracDigits);
    return (intDigits.empty() ? 0 : std::stoll(intDigits)) * 100 + std::stoll(fracDigits);
}

// Half a unit of the 15th significant digit of an amount in [10^e, 10^(e+1))
// rupees, in paise, for e from -3 to 11: 0.5 * 10^(e-12).
constexpr std::array<double, 15> HalfLastDigitPaise = {5e-16, 5e-15, 5e-14, 5e-13, 5e-12, 5e-11, 5e-10, 5e-9,
                                                        5e-8,  5e-7,  5e-6,  5e-5,  5e-4,  5e-3,  5e-2};

double halfLastDigitPaise(double absRupees)
{
    size_t e = 0; // counted from 10^-3
    for (double decade = 1e-2; e + 1 < HalfLastDigitPaise.size() && absRupees >= decade; decade *= 10) {
        ++e;
    }
    return HalfLastDigitPaise[e];
}

} // namespace

qint64 PaiseOf(double rupees)
{
    if (!std::isfinite(rupees)) {
        return 0;
    }
    const double a = std::fabs(rupees);
    const auto withSign = [rupees](qint64 paise) { return rupees < 0 ? -paise : paise; };
    // From 10^15 rupees on, a double holds no paise.
    if (a >= 1e15) {
        return WholeWithin(rupees * 100, std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max());
    }
    // The paise are a's 15-digit decimal figure D rounded to the paisa; D is
    // not written out to find them. Below 10^12 rupees D has three decimals
    // or more and lies within half a unit of its last digit of a: h =
    // 0.5 * 10^(e-12) paise for a in [10^e, 10^(e+1)). D then rounds half
    // away from zero, so the paise are the whole number nearest a * 100
    // unless a * 100 lies within h of a half (an amount of three decimals
    // ending in 5, or a few last bits off one). `hair` bounds h and the
    // product's own error (at most 2^-53 of it): below 10^10 rupees
    // h <= 5e-15 of the product, so 2^-47 (7.1e-15) of it; in [10^10, 10^11)
    // 0.005 + 0.0012 paise; in [10^11, 10^12) 0.05 + 0.012 paise.
    if (a < 1e12) {
        const double scaled = a * 100;
        const double whole = std::floor(scaled);
        const double above = scaled - whole; // exact
        const double hair = a < 1e10 ? scaled * 0x1p-47 : a < 1e11 ? 0.008 : 0.08;
        if (std::fabs(above - 0.5) > hair) {
            return withSign(static_cast<qint64>(above > 0.5 ? whole + 1 : whole));
        }
        // Near the half whole + 0.5: D reaches it, and rounds up, when
        // a * 100 lies above the half less h (the half is a decimal on D's
        // last digit, or coarser; a * 100 never equals half less h, which is
        // no binary fraction). rest is a * 100 - (whole + 0.5) to within
        // 2^-53 of itself (the product's error taken exactly by the fused
        // multiply-add), so it decides wherever it stands clear of -h by more
        // than 2^-46 of h, four times its own error; a * 100 of a binary
        // amount always does, lying at least 2^-38 * 5^e of h from -h (2^-45
        // of it for e = -3, the least near a half). The text decides the rest.
        const double rest = (above - 0.5) + std::fma(a, 100, -scaled);
        const double h = halfLastDigitPaise(a);
        if (std::fabs(rest + h) > h * 0x1p-46) {
            return withSign(static_cast<qint64>(rest > -h ? whole + 1 : whole));
        }
        return withSign(paiseByDigits(a));
    }
    // From 10^12 on D keeps two decimals or fewer: the paise are a rounded
    // once to D's last digit (the paisa, ten paise, the rupee), the half
    // decided on a's exact value, the product's error taken exactly.
    const double scale = a < 1e13 ? 100 : a < 1e14 ? 10 : 1;
    const qint64 unit = static_cast<qint64>(100 / scale);
    const double scaled = a * scale;
    const double whole = std::floor(scaled);
    const double rest = (scaled - whole - 0.5) + std::fma(a, scale, -scaled); // its sign is exact
    if (rest != 0) {
        return withSign(static_cast<qint64>(rest > 0 ? whole + 1 : whole) * unit);
    }
    return withSign(paiseByDigits(a)); // an exact half: to the even digit, as the text rounds it
}

double rupeesOf(qint64 paise)
{
    return double(paise) / 100;
}

QString PaiseOfSql(const QString& amount)
{
    // ROUND(x, 2) rounds the decimal figure, halves away from zero (SQLite
    // makes up for the binary residue below 2^39, about 5.5 * 10^11 rupees,
    // so a figure of three decimals from there on may fall a paisa short of
    // PaiseOf; PostgreSQL's NUMERIC takes the 15 significant digits of a
    // double); the outer ROUND gives a whole number.
    return QStringLiteral("ROUND(ROUND(CAST(%1 AS NUMERIC), 2) * 100)").arg(amount);
}

QString Format(const QString& text, const QString& picture)
{
    double v = 0;
    if (picture.isEmpty() || !textAsNumber(text, v)) {
        return text;
    }
    return Format(v, picture);
}

double DateSerialNumber(const QDateTime& value)
{
    static const QDate base(1899, 12, 30);
    const double days = static_cast<double>(base.daysTo(value.date()));
    const double fraction = value.time().msecsSinceStartOfDay() / 86400000.0;
    return days + fraction;
}

QString FormatDate(const QDateTime& value, const QString& picture)
{
    const QLocale c = QLocale::c();
    const QDate d = value.date();
    const QTime t = value.time();
    const std::vector<DateToken> tokens = parseDatePicture(picture);
    bool twelveHour = false;
    for (const DateToken& tok : tokens) {
        twelveHour = twelveHour || tok.kind == DateToken::AmPm;
    }
    int hour = t.hour();
    if (twelveHour) {
        hour = hour % 12 == 0 ? 12 : hour % 12;
    }
    QString out;
    for (const DateToken& tok : tokens) {
        switch (tok.kind) {
        case DateToken::Literal: out += tok.text; break;
        case DateToken::Day: out += QString::number(d.day()); break;
        case DateToken::Day2: out += two(d.day()); break;
        case DateToken::DayShort: out += c.dayName(d.dayOfWeek(), QLocale::ShortFormat); break;
        case DateToken::DayLong: out += c.dayName(d.dayOfWeek(), QLocale::LongFormat); break;
        case DateToken::ShortDate: out += c.toString(d, QStringLiteral("dd/MM/yyyy")); break;
        case DateToken::LongDate: out += c.toString(d, QStringLiteral("dd MMMM yyyy")); break;
        case DateToken::Weekday: out += QString::number(d.dayOfWeek() % 7 + 1); break;
        case DateToken::Week: {
            // Week 1 holds 1 January; weeks begin on Sunday.
            const int jan1 = QDate(d.year(), 1, 1).dayOfWeek() % 7; // 0 = Sunday
            out += QString::number((d.dayOfYear() - 1 + jan1) / 7 + 1);
            break;
        }
        case DateToken::Month: out += QString::number(d.month()); break;
        case DateToken::Month2: out += two(d.month()); break;
        case DateToken::MonthShort: out += c.monthName(d.month(), QLocale::ShortFormat); break;
        case DateToken::MonthLong: out += c.monthName(d.month(), QLocale::LongFormat); break;
        case DateToken::Quarter: out += QString::number((d.month() - 1) / 3 + 1); break;
        case DateToken::DayOfYear: out += QString::number(d.dayOfYear()); break;
        case DateToken::Year2: out += two(d.year() % 100); break;
        case DateToken::Year4: out += QString::number(d.year()).rightJustified(4, u'0'); break;
        case DateToken::Hour: out += QString::number(hour); break;
        case DateToken::Hour2: out += two(hour); break;
        case DateToken::Minute: out += QString::number(t.minute()); break;
        case DateToken::Minute2: out += two(t.minute()); break;
        case DateToken::Second: out += QString::number(t.second()); break;
        case DateToken::Second2: out += two(t.second()); break;
        case DateToken::Time: out += c.toString(t, QStringLiteral("HH:mm:ss")); break;
        case DateToken::AmPm: {
            const bool pm = t.hour() >= 12;
            const QStringList halves = tok.text.split(u'/');
            out += pm ? halves.value(1) : halves.value(0);
            break;
        }
        }
    }
    return out;
}

QString FormatDate(const QDate& value, const QString& picture)
{
    // Only the date and time fields are read: a UTC value spares the
    // local time zone's lookup, which reports do once per line.
    return FormatDate(QDateTime(value, QTime(0, 0), Qt::UTC), picture);
}

double Val(const QString& text)
{
    // Blanks, tabs and line feeds do not count, wherever they stand.
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n') {
            s += c;
        }
    }
    if (s.startsWith(u'&')) {
        double v = 0;
        radixValue(s, 0, v);
        return v;
    }
    std::string ascii;
    qsizetype i = 0;
    if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) {
        if (s[i] == u'-') {
            ascii += '-';
        }
        ++i;
    }
    auto isDigit = [&s](qsizetype k) { return k < s.size() && s[k] >= u'0' && s[k] <= u'9'; };
    // Magnitude of the first significant digit, to tell overflow from
    // underflow when the conversion is out of range.
    int magnitude = 0;
    bool significant = false;
    bool digits = false;
    for (; isDigit(i); ++i) {
        ascii += static_cast<char>(s[i].unicode());
        digits = true;
        significant = significant || s[i] != u'0';
        if (significant) {
            ++magnitude;
        }
    }
    if (i < s.size() && s[i] == u'.') {
        ascii += '.';
        for (++i; isDigit(i); ++i) {
            ascii += static_cast<char>(s[i].unicode());
            digits = true;
            if (!significant) {
                significant = s[i] != u'0';
                if (!significant) {
                    --magnitude;
                }
            }
        }
    }
    if (!digits) {
        return 0;
    }
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E' || s[i] == u'd' || s[i] == u'D')) {
        qsizetype j = i + 1;
        std::string exp = "e";
        if (j < s.size() && (s[j] == u'+' || s[j] == u'-')) {
            exp += static_cast<char>(s[j].unicode());
            ++j;
        }
        if (isDigit(j)) {
            long e = 0;
            for (; isDigit(j); ++j) {
                exp += static_cast<char>(s[j].unicode());
                e = std::min(e * 10 + (s[j].unicode() - '0'), 100000L);
            }
            ascii += exp;
            magnitude += static_cast<int>(exp[1] == '-' ? -e : e);
        }
    }
    double v = 0;
    const auto res = std::from_chars(ascii.data(), ascii.data() + ascii.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        if (significant && magnitude > 0) {
            // Too large for a double: an overflow, which no service stores.
            return ascii.front() == '-' ? -std::numeric_limits<double>::infinity()
                                        : std::numeric_limits<double>::infinity();
        }
        return 0; // too small for a double
    }
    return v;
}

QString Str(double value)
{
    if (!std::isfinite(value)) {
        return OverflowText;
    }
    QString text = plainNumberText(std::fabs(value));
    if (text.startsWith(QLatin1String("0."))) {
        text.remove(0, 1);
    }
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + text;
}

QString CStr(double value)
{
    if (!std::isfinite(value)) {
        return OverflowText;
    }
    return (value < 0 ? QStringLiteral("-") : QString()) + plainNumberText(std::fabs(value));
}

QString CStr(const QVariant& value)
{
    if (!value.isValid() || value.isNull()) {
        return {};
    }
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return CStr(value.toDouble());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QDate:
        return QLocale::c().toString(value.toDate(), QStringLiteral("dd/MM/yyyy"));
    case QMetaType::QTime:
        return QLocale::c().toString(value.toTime(), QStringLiteral("HH:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        QString text = QLocale::c().toString(dt.date(), QStringLiteral("dd/MM/yyyy"));
        if (dt.time() != QTime(0, 0)) {
            text += u' ' + QLocale::c().toString(dt.time(), QStringLiteral("HH:mm:ss"));
        }
        return text;
    }
    default:
        return value.toString();
    }
}

namespace {

struct LikeToken {
    enum Kind { Char, AnyChar, AnyRun, Digit, Set, Empty };
    Kind kind = Char;
    QChar c;
    bool negated = false;
    std::vector<std::pair<QChar, QChar>> ranges;

    static LikeToken of(Kind kind, QChar c = {})
    {
        LikeToken t;
        t.kind = kind;
        t.c = c;
        return t;
    }

    bool matches(QChar x) const
    {
        switch (kind) {
        case Char: return x == c;
        case AnyChar: return true;
        case Digit: return x >= u'0' && x <= u'9';
        case Set: {
            bool in = false;
            for (const auto& r : ranges) {
                in = in || (x >= r.first && x <= r.second);
            }
            return in != negated;
        }
        default: return false;
        }
    }
};

std::vector<LikeToken> parseLike(const QString& pattern)
{
    std::vector<LikeToken> tokens;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'?') {
            tokens.push_back(LikeToken::of(LikeToken::AnyChar));
        } else if (c == u'*') {
            if (tokens.empty() || tokens.back().kind != LikeToken::AnyRun) {
                tokens.push_back(LikeToken::of(LikeToken::AnyRun));
            }
        } else if (c == u'#') {
            tokens.push_back(LikeToken::of(LikeToken::Digit));
        } else if (c == u'[') {
            const qsizetype end = pattern.indexOf(u']', i + 1);
            if (end < 0) {
                throw std::invalid_argument("Invalid pattern string");
            }
            QString list = pattern.mid(i + 1, end - i - 1);
            i = end;
            if (list.isEmpty()) {
                tokens.push_back(LikeToken::of(LikeToken::Empty));
                continue;
            }
            LikeToken set = LikeToken::of(LikeToken::Set);
            if (list.startsWith(u'!')) {
                set.negated = true;
                list.remove(0, 1);
            }
            for (qsizetype k = 0; k < list.size(); ++k) {
                if (k + 2 < list.size() && list[k + 1] == u'-') {
                    if (list[k + 2] < list[k]) {
                        throw std::invalid_argument("Invalid pattern string");
                    }
                    set.ranges.emplace_back(list[k], list[k + 2]);
                    k += 2;
                } else {
                    set.ranges.emplace_back(list[k], list[k]);
                }
            }
            tokens.push_back(set);
        } else {
            tokens.push_back(LikeToken::of(LikeToken::Char, c));
        }
    }
    return tokens;
}

} // namespace

bool Like(const QString& text, const QString& pattern)
{
    // The pattern's plain characters before its first special one must
    // begin the text: most texts are refused there without parsing the
    // pattern (a pick list's names against a long typed text). A pattern
    // with a list is parsed whatever the text, to refuse it when invalid.
    static const QString special = QStringLiteral("?*#");
    qsizetype plain = 0;
    while (plain < pattern.size() && !special.contains(pattern.at(plain))) {
        ++plain;
    }
    if (!pattern.contains(QLatin1Char('[')) && !text.startsWith(QStringView(pattern).left(plain))) {
        return false;
    }
    const std::vector<LikeToken> tokens = parseLike(pattern);
    // can[j]: the tokens so far can match the first j characters.
    const size_t n = static_cast<size_t>(text.size());
    std::vector<char> can(n + 1, 0);
    can[0] = 1;
    for (const LikeToken& tok : tokens) {
        std::vector<char> next(n + 1, 0);
        switch (tok.kind) {
        case LikeToken::Empty:
            next = can;
            break;
        case LikeToken::AnyRun: {
            char reach = 0;
            for (size_t j = 0; j <= n; ++j) {
                reach = reach || can[j];
                next[j] = reach;
            }
            break;
        }
        default:
            for (size_t j = 0; j < n; ++j) {
                if (can[j] && tok.matches(text[static_cast<qsizetype>(j)])) {
                    next[j + 1] = 1;
                }
            }
            break;
        }
        can.swap(next);
        // Nothing matched so far: no later token can match more (a pick
        // list's long typed text fails its names at once).
        if (std::find(can.begin(), can.end(), 1) == can.end()) {
            return false;
        }
    }
    return can[n] != 0;
}

} // namespace mb
