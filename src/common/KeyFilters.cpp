/*
 * Key filters that map each typed code to the code to insert, with case conversion for text boxes.
 * Each number filter reports what it judged to the innermost live NumberKeysWatch. Watches nest:
 * each remembers the one made before it and restores it when destroyed, so the watches must be
 * destroyed in reverse order of creation.
 */
#include "common/KeyFilters.h"

namespace mb {

namespace {

bool isDigit(int keyCode)
{
    return keyCode >= '0' && keyCode <= '9';
}

int upper(int keyCode)
{
    return keyCode >= 'a' && keyCode <= 'z' ? keyCode - 32 : keyCode;
}

int lower(int keyCode)
{
    return keyCode >= 'A' && keyCode <= 'Z' ? keyCode + 32 : keyCode;
}

// Points to the most recently constructed watch that is still alive. When it is null, judged
// records nothing.
NumberKeysWatch* watching = nullptr;

} // namespace

NumberKeysWatch::NumberKeysWatch()
    : outer_(watching)
{
    watching = this;
}

NumberKeysWatch::~NumberKeysWatch()
{
    watching = outer_;
}

void NumberKeysWatch::judged(int keyCode, int answer, bool whole, int decimals)
{
    if (!watching) {
        return;
    }
    NumberKeys& k = watching->keys_;
    ++k.judged;
    // Any answer other than the key itself (1 or 0) counts as refused.
    if (answer != keyCode) {
        ++k.refused;
    }
    k.whole = whole;
    k.decimals = decimals;
}

bool isRefusedKey(int keyCode)
{
    // Backspace and Enter are control codes, but they are real keys, so they are not treated as
    // refused.
    return keyCode >= 0 && keyCode < keys::Blank && keyCode != keys::Backspace && keyCode != keys::Enter;
}

int DigitKeyFilter(int keyCode)
{
    const int answer =
        keyCode == keys::Enter || keyCode == keys::Backspace || isDigit(keyCode) ? keyCode : keys::Refused;
    NumberKeysWatch::judged(keyCode, answer, true, 0);
    return answer;
}

namespace {

int decimalKey(int keyCode, const QString& text, int decimals)
{
    if (keyCode == keys::Enter || keyCode == keys::Backspace) {
        return keyCode;
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (decimals > 0 && point >= 0) {
        // The decimals are the characters between the first point and the
        // next one (or the end); a text pasted with more of them than
        // allowed does not block further keys.
        const qsizetype next = text.indexOf(QLatin1Char('.'), point + 1);
        // For "1.234.5" the first point is at 1 and the next at 5, so the count is 3.
        const qsizetype count = (next < 0 ? text.size() : next) - point - 1;
        if (count == decimals) {
            return keys::DecimalsFull;
        }
    }
    if (keyCode == keys::Point) {
        // Only one point is allowed. A second point gives 1.
        return point >= 0 ? keys::Refused : keyCode;
    }
    return isDigit(keyCode) ? keyCode : keys::Refused;
}

} // namespace

int DecimalKeyFilter(int keyCode, const QString& text, int decimals)
{
    const int answer = decimalKey(keyCode, text, decimals);
    NumberKeysWatch::judged(keyCode, answer, false, decimals);
    return answer;
}

void ConvertKeyCase(const QString& text, int& keyCode, int mode, int& tag)
{
    switch (mode) {
    case UpperCase:
        keyCode = upper(keyCode);
        return;
    case ProperCase:
        // An empty box or an unset tag capitalises the key. The tag is AfterOther only when the
        // last key was not a blank.
        if (text.isEmpty() || tag != casetag::AfterOther) {
            keyCode = upper(keyCode);
        } else {
            keyCode = lower(keyCode);
        }
        tag = keyCode == keys::Blank ? casetag::AfterBlank : casetag::AfterOther;
        return;
    default:
        keyCode = lower(keyCode);
        return;
    }
}

} // namespace mb
