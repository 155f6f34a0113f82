#pragma once
// Key filters for the key-press handlers of the input boxes. A filter takes
// the typed character code (8 Backspace, 13 Enter, 32 blank, 46 ".", 48-57
// the digits) and gives back the code to insert. A refused key comes back
// as 1, or as 0 when a decimal box already holds all its decimals; a box
// that receives either code inserts nothing.

#include <QString>

namespace mb {

namespace keys {
inline constexpr int Backspace = 8;
inline constexpr int Enter = 13;
inline constexpr int Blank = 32;
inline constexpr int Apostrophe = 39;
inline constexpr int Point = 46;
// Codes that mark a refused key.
inline constexpr int Refused = 1;
inline constexpr int DecimalsFull = 0;
} // namespace keys

// Whether a filter's answer means "insert nothing": 0, 1 and the other
// control codes except Backspace and Enter.
bool isRefusedKey(int keyCode);

// Digits, Backspace and Enter pass; every other key gives 1.
int DigitKeyFilter(int keyCode);

// A decimal number with at most `decimals` digits after the point (0 means
// any number of them), typed into a box that holds `text`:
// Backspace and Enter pass; 0 when the part after the first point already
// has exactly `decimals` characters (whatever the key and wherever the
// caret); 1 for a second point, a minus sign or any key that is neither a
// digit nor the point; otherwise the key.
int DecimalKeyFilter(int keyCode, const QString& text, int decimals);

// What the number filters (DigitKeyFilter, DecimalKeyFilter) judged while
// a NumberKeysWatch lives: a text given whole to a box (a paste, an input
// method's commit) is typed through the box's filters, and the box whose
// keys a number filter judges takes a number, of the kind that filter
// takes. Every number box of the program has its keys judged by one of
// the two, on whatever screen and by whatever handler, so the watch finds
// them all. One watch at a time is told (the last one made).
struct NumberKeys {
    int judged = 0;  // characters a number filter judged
    int refused = 0; // of them, those it refused
    // The filter that judged the last of them: DigitKeyFilter takes a whole
    // number, DecimalKeyFilter one of at most `decimals` places (0: any).
    bool whole = false;
    int decimals = 0;
};

class NumberKeysWatch {
public:
    NumberKeysWatch();
    ~NumberKeysWatch();
    NumberKeysWatch(const NumberKeysWatch&) = delete;
    NumberKeysWatch& operator=(const NumberKeysWatch&) = delete;

    const NumberKeys& keys() const { return keys_; }
    // Told by the filters.
    static void judged(int keyCode, int answer, bool whole, int decimals);

private:
    NumberKeys keys_;
    NumberKeysWatch* outer_;
};

// Modes of ConvertKeyCase.
enum CaseMode : int {
    ProperCase = 0, // first letter and every letter after a blank capital, the rest small
    UpperCase = 1,
    LowerCase = 2,  // and any other value
};

// Memory of the proper case between two keys of one box: what the box's
// Tag held. Starts as Unset, so the first key of a box is upper-cased.
namespace casetag {
inline constexpr int Unset = 0;
inline constexpr int AfterBlank = 50;
inline constexpr int AfterOther = 100;
} // namespace casetag

// Changes `keyCode` in place by `mode`. Only the letters A-Z and a-z change.
// In proper case `text` is the box's text before the key and `tag` the box's
// memory (casetag), updated for every key: AfterBlank after a blank,
// AfterOther after any other key, Backspace and Enter included.
void ConvertKeyCase(const QString& text, int& keyCode, int mode, int& tag);

} // namespace mb
