/*
 * Turns format arguments into text, either one value at a time or by filling the numbered items of
 * a template such as "{0,8:N2}". `FormatList` scans the template and hands each item to
 * `Formatted`, which chooses between the default text, a one-letter standard format and a custom
 * pattern. Numbers first become a `Number`, a string of decimal digits with a scale, so rounding
 * and digit placement work on decimal digits and not on binary fractions. The separators come from
 * the culture passed in, and nothing is kept between calls. Malformed input is reported by
 * throwing `FormatException`, in which case the partly built text is lost.
 */
#include "engine/base/StringFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/base/Utf16.h"

namespace engine {
namespace {

// Thrown for broken template syntax: a stray brace, a missing index or width, or a number that is
// too large. The index message is for a well-formed item that has no argument, and the specifier
// message for a bad format letter or precision.
constexpr const char* kBadFormat = "Input string was not in a correct format.";
constexpr const char* kBadIndex =
    "Index (zero based) must be greater than or equal to zero and less than the size of the argument list.";
constexpr const char* kBadSpecifier = "Format specifier was invalid.";
// Item indexes and widths past this are refused, so a stray digit run cannot ask for gigabytes.
constexpr int kMaxIndexOrWidth = 1'000'000;
// Checked after each digit in `ParseStandard`, so the running value stays far below overflow
// however long the digit run is.
constexpr int kMaxPrecision = 999'999'999;

// A decimal number: 0.d1d2d3... x 10^scale. Digits carry no leading or trailing zeros; zero has
// no digits.
struct Number {
    // Kept even when rounding leaves zero, so code that writes a sign goes through `Sign`, which
    // drops it for zero.
    bool negative = false;
    std::string digits;
    int scale = 0;

    // Valid only on trimmed digits: "00" would not count as zero. Code that builds or shortens the
    // digits therefore ends with `Trim`.
    bool IsZero() const { return digits.empty(); }

    // Restores the canonical form. Each leading zero removed lowers the scale by one, because the
    // digits start right after the point: "00625" with scale 1 becomes "625" with scale -1, still
    // 0.0625. Trailing zeros carry no value, so dropping them leaves the scale alone.
    void Trim() {
        std::size_t lead = digits.find_first_not_of('0');
        if (lead == std::string::npos) {
            digits.clear();
            scale = 0;
            return;
        }
        digits.erase(0, lead);
        scale -= static_cast<int>(lead);
        digits.erase(digits.find_last_not_of('0') + 1);
    }

    // Keeps `count` significant digits, rounding the midpoint away from zero.
    void RoundToDigits(long long count) {
        // Nothing to cut off. This also guarantees that the digit read below exists.
        if (count >= static_cast<long long>(digits.size())) {
            return;
        }
        // The first digit lies at least one place beyond the rounding digit, so the value is under
        // a tenth of the last kept place and cannot round up. For example, 0.04 at no decimals has
        // scale -1, hence count -1, and becomes zero.
        if (count < 0) {
            digits.clear();
            scale = 0;
            return;
        }
        // One digit decides, since the digits after it cannot change a half-up choice. A double
        // such as 2.675 is really 2.67499..., so with exact digits it gives 2.67 at two decimals,
        // while 0.125 is exact and gives 0.13.
        bool up = digits[static_cast<std::size_t>(count)] >= '5';
        digits.resize(static_cast<std::size_t>(count));
        if (up) {
            int i = static_cast<int>(count) - 1;
            while (i >= 0 && digits[i] == '9') {
                digits[i] = '0';
                --i;
            }
            // The carry ran off the front, or no digit was kept at all. 9.96 at one decimal keeps
            // "99", turns it into "00", then "100" with scale 2, which is 10. With count 0, 0.7
            // becomes "1" with scale 1, which is 1.
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++scale;
            } else {
                ++digits[i];
            }
        }
        // Rounding can leave zeros at the end, as when 1.04 is cut to "10", or no digits at all,
        // which must also reset the scale.
        Trim();
    }

    // Keeps `decimals` digits after the decimal point.
    void RoundToDecimals(long long decimals) { RoundToDigits(static_cast<long long>(scale) + decimals); }

    // Digit at a power of ten: position 0 is the units, 1 the tens, -1 the tenths.
    char DigitAt(long long power) const {
        // Indexes outside the stored digits read as '0'. Callers rely on this for padding on both
        // sides, so they can ask for any power without checking it.
        long long index = static_cast<long long>(scale) - 1 - power;
        return index >= 0 && index < static_cast<long long>(digits.size()) ? digits[index] : '0';
    }
};

Number FromUnsigned(std::uint64_t value, bool negative) {
    Number n;
    n.negative = negative;
    n.digits = std::to_string(value);
    n.scale = static_cast<int>(n.digits.size());
    n.Trim();
    return n;
}

Number FromInteger(const FormatArg& arg) {
    if (arg.GetKind() == FormatArg::Kind::Signed) {
        std::int64_t v = arg.Signed();
        // Negating in unsigned arithmetic also works for the smallest 64-bit integer, whose
        // magnitude does not fit in the signed type.
        std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        return FromUnsigned(magnitude, v < 0);
    }
    return FromUnsigned(arg.Unsigned(), false);
}

// The exact decimal value of a finite double. The C library prints exact digits when asked for
// enough of them; a double's binary fraction needs at most (53 - exponent) decimal places.
Number ExactDouble(double value) {
    // The value must be finite. `Formatted` sends NaN and the infinities to `DefaultText` before
    // any path that leads here.
    Number n;
    n.negative = std::signbit(value);
    if (value == 0) {
        return n;
    }
    int exponent = 0;
    std::frexp(value, &exponent);
    // `frexp` gives a mantissa in [0.5, 1), so the lowest of its 53 bits is worth 2^(exponent -
    // 53), and a fraction ending at 2^-k needs k decimals. For 0.5 the exponent is 0 and 53 places
    // are printed; large values need none.
    int places = std::max(0, 53 - exponent);
    // The largest double has 309 integer digits; the extra 330 hold those, the point and the
    // terminator.
    std::vector<char> buffer(static_cast<std::size_t>(places) + 330);
    std::snprintf(buffer.data(), buffer.size(), "%.*f", places, std::fabs(value));
    std::string_view text(buffer.data());
    std::size_t point = text.find('.');
    std::string_view integer = text.substr(0, point);
    n.digits = std::string(integer);
    if (point != std::string_view::npos) {
        n.digits += text.substr(point + 1);
    }
    // The printed integer part, its lone "0" included, sets the scale before trimming. 0.0625
    // gives "00625..." with scale 1, and `Trim` corrects both together.
    n.scale = static_cast<int>(integer.size());
    n.Trim();
    return n;
}

// The shortest digits that read back as the same value (float or double precision). Tries each
// precision in turn and keeps the first whose text reads back exactly; printf rounds correctly,
// so this gives the same digits on every standard library.
Number ShortestDigits(double value, bool single) {
    Number n;
    n.negative = std::signbit(value);
    if (value == 0) {
        return n;
    }
    double magnitude = std::fabs(value);
    float singleMagnitude = static_cast<float>(magnitude);
    char buffer[64];
    // Precision counts the digits after the first, so the loop tries 1 to 18 significant digits.
    // Seventeen are enough for any double, so it always ends on an exact match. 1500 fails as
    // "2e+03" and stops at "1.5e+03".
    for (int precision = 0; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision,
                      single ? static_cast<double>(singleMagnitude) : magnitude);
        // A float is read back as a float. Compared as a double, 0.1f would need many more digits
        // to match than the single "1" that identifies it.
        bool exact = single ? std::strtof(buffer, nullptr) == singleMagnitude
                            : std::strtod(buffer, nullptr) == magnitude;
        if (exact) {
            break;
        }
    }
    std::string_view text(buffer);
    std::size_t e = text.find('e');
    for (char c : text.substr(0, e)) {
        if (c != '.') {
            n.digits.push_back(c);
        }
    }
    // The printed exponent places the point after the first digit, while `Number` places it
    // before, hence the extra one: "1.5e+03" becomes "15" with scale 4.
    n.scale = std::atoi(buffer + e + 1) + 1;
    n.Trim();
    return n;
}

// Bools, characters and text are not numeric, so `Formatted` ignores any format given for them.
bool IsNumeric(const FormatArg& arg) {
    auto kind = arg.GetKind();
    return kind == FormatArg::Kind::Signed || kind == FormatArg::Kind::Unsigned ||
           kind == FormatArg::Kind::Float || kind == FormatArg::Kind::Double;
}

bool IsFloating(const FormatArg& arg) {
    return arg.GetKind() == FormatArg::Kind::Float || arg.GetKind() == FormatArg::Kind::Double;
}

// Call this after rounding, so that -0.001 at two decimals prints "0.00" and not "-0.00".
std::string Sign(const Number& n) {
    return n.negative && !n.IsZero() ? "-" : "";
}

// Integer digits of a rounded number, with the culture's group separator every three digits.
std::string IntegerPart(const Number& n, bool grouped, const CultureInfo& culture, long long minDigits = 1) {
    // A value below one has a scale of zero or less; the default minimum of one digit then
    // supplies the "0" before the point. Format "D5" raises the minimum to pad 42 to "00042".
    long long count = std::max<long long>(n.scale, minDigits);
    std::string out;
    for (long long power = count - 1; power >= 0; --power) {
        out.push_back(n.DigitAt(power));
        // The separator follows the digits at powers 3, 6 and so on, which puts it before each
        // full group of three and never at the end: 1234567 becomes 1, 234, 567.
        if (grouped && power > 0 && power % 3 == 0) {
            out += culture.NumberGroupSeparator();
        }
    }
    return out;
}

// Takes its own copy of the number because it rounds it. Places beyond the stored digits are
// filled with zeros, so the result has exactly `decimals` decimals.
std::string FixedPoint(Number n, long long decimals, bool grouped, const CultureInfo& culture) {
    n.RoundToDecimals(decimals);
    std::string out = Sign(n) + IntegerPart(n, grouped, culture);
    if (decimals > 0) {
        out += culture.NumberDecimalSeparator();
        for (long long power = -1; power >= -decimals; --power) {
            out.push_back(n.DigitAt(power));
        }
    }
    return out;
}

// The general form: plain digits, or scientific notation ("1E+15", "1.5E-05") when the decimal
// point would sit more than `maxDigits` places to the right or more than four to the left.
std::string General(const Number& n, long long maxDigits, const CultureInfo& culture) {
    if (n.IsZero()) {
        return "0";
    }
    std::string out = Sign(n);
    // The scale is one more than the scientific exponent. 0.0001 has scale -3 and stays plain,
    // while 0.00001 has scale -4 and prints "1E-05".
    if (n.scale > maxDigits || n.scale < -3) {
        out.push_back(n.digits[0]);
        if (n.digits.size() > 1) {
            out += culture.NumberDecimalSeparator();
            out.append(n.digits, 1);
        }
        int exponent = n.scale - 1;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + buffer;
    }
    out += IntegerPart(n, false, culture);
    if (static_cast<long long>(n.digits.size()) > n.scale) {
        out += culture.NumberDecimalSeparator();
        // Stops after the last stored digit, so no trailing zeros appear. For 0.05, with digits
        // "5" and scale -1, the tenths fall before the digits and read as '0', then the hundredths
        // give '5'.
        for (long long power = -1; n.scale - 1 - power < static_cast<long long>(n.digits.size()); --power) {
            out.push_back(n.DigitAt(power));
        }
    }
    return out;
}

std::string Hex(const FormatArg& arg, long long precision, bool upper) {
    std::uint64_t bits =
        arg.GetKind() == FormatArg::Kind::Signed ? static_cast<std::uint64_t>(arg.Signed()) : arg.Unsigned();
    // Keeps negative values at their own width, so a 32-bit -1 prints FFFFFFFF and not sixteen
    // digits. Full-width values must skip the mask, because shifting a 64-bit number by 64 is
    // undefined.
    if (arg.Bits() < 64) {
        bits &= (std::uint64_t{1} << arg.Bits()) - 1;  // two's complement at the argument's own width
    }
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    do {
        out.insert(out.begin(), digits[bits & 0xF]);
        bits >>= 4;
    } while (bits != 0);
    // A missing precision arrives as -1 and adds nothing. A precision only pads and never cuts
    // digits off.
    if (precision > static_cast<long long>(out.size())) {
        out.insert(0, static_cast<std::size_t>(precision) - out.size(), '0');
    }
    return out;
}

Number ToNumber(const FormatArg& arg) {
    return IsFloating(arg) ? ExactDouble(arg.Double()) : FromInteger(arg);
}

// The text used when no format applies. Integers get a limit of 1,000 digits, which no 64-bit
// value reaches, so they never turn to scientific notation.
std::string DefaultText(const FormatArg& arg, const CultureInfo& culture) {
    switch (arg.GetKind()) {
        case FormatArg::Kind::Signed:
        case FormatArg::Kind::Unsigned:
            return General(FromInteger(arg), 1'000, culture);
        case FormatArg::Kind::Float:
        case FormatArg::Kind::Double: {
            double v = arg.Double();
            if (std::isnan(v))
                return "NaN";
            if (std::isinf(v))
                return v > 0 ? "Infinity" : "-Infinity";
            bool single = arg.GetKind() == FormatArg::Kind::Float;
            Number n = ShortestDigits(v, single);
            // The limit grows with the digits, so a value whose shortest digits are all integer
            // digits is still written out: 16777216f needs 8 and prints in full. 10000000f has one
            // digit and scale 8, above 7, and prints "1E+07".
            return General(n, std::max<long long>(static_cast<long long>(n.digits.size()), single ? 7 : 15),
                           culture);
        }
        case FormatArg::Kind::Bool:
            return arg.Unsigned() != 0 ? "True" : "False";
        case FormatArg::Kind::Char:
        case FormatArg::Kind::Text:
            return std::string(arg.Text());
    }
    return {};
}

// Custom numeric patterns. Each section (positive;negative;zero) is walked once to learn its
// placeholders and once to write the digits into them.
struct Pattern {
    long long integerPlaceholders = 0;
    // Integer placeholders from the first '0' onwards, '#' included: "#,##0" needs one digit,
    // "0##" needs three.
    long long minIntegerDigits = 0;
    long long maxDecimals = 0;
    // Position of the last '0' after the point, so "0.0#" shows at least one decimal and "0.#0" at
    // least two.
    long long minDecimals = 0;
    int scaling = 0;  // thousands divided out by commas right of the last integer placeholder
    bool grouped = false;
    bool percent = false;
};

// Walks a custom pattern: `special(c, index)` for each unquoted pattern character and
// `literal(c)` for every other character, quoted text and escaped characters included.
template <typename Special, typename Literal>
void WalkPattern(std::string_view pattern, Special&& special, Literal&& literal) {
    // Inside quotes only the matching quote is special, so a backslash there is plain text. A
    // quote left open runs to the end of the pattern, and a backslash as the last character is
    // dropped.
    char quote = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            } else {
                literal(c);
            }
        } else if (c == '\\') {
            if (i + 1 < pattern.size()) {
                literal(pattern[++i]);
            }
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '0' || c == '#' || c == '.' || c == ',' || c == '%' || c == ';') {
            special(c, i);
        } else {
            literal(c);
        }
    }
}

// Uses the same walk as the writer, so a ';' that is quoted or escaped does not split. The
// sections are views into `format`, keep their quotes for the later walks, and number at least
// one.
std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    WalkPattern(
        format,
        [&](char c, std::size_t i) {
            if (c == ';') {
                sections.push_back(format.substr(start, i - start));
                start = i + 1;
            }
        },
        [](char) {});
    sections.push_back(format.substr(start));
    return sections;
}

Pattern Analyse(std::string_view section) {
    Pattern p;
    bool afterPoint = false;
    bool seenZero = false;
    long long zerosFromFirst = 0;
    // What a comma means depends on what follows it, so commas are held here. Another integer
    // placeholder makes them grouping ("#,##0"); the point or the end of the section makes them
    // scaling ("0,,").
    int pendingCommas = 0;
    auto special = [&](char c, std::size_t) {
        if (c == '0' || c == '#') {
            if (afterPoint) {
                ++p.maxDecimals;
                if (c == '0')
                    p.minDecimals = p.maxDecimals;
                return;
            }
            if (pendingCommas > 0 && p.integerPlaceholders > 0)
                p.grouped = true;
            pendingCommas = 0;
            ++p.integerPlaceholders;
            seenZero = seenZero || c == '0';
            if (seenZero)
                ++zerosFromFirst;
        } else if (c == ',' && !afterPoint) {
            ++pendingCommas;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            if (p.integerPlaceholders > 0)
                p.scaling = pendingCommas;
            pendingCommas = 0;
        } else if (c == '%') {
            p.percent = true;
        }
    };
    WalkPattern(section, special, [](char) {});
    if (!afterPoint && p.integerPlaceholders > 0) {
        p.scaling = pendingCommas;
    }
    p.minIntegerDigits = zerosFromFirst;
    return p;
}

std::string WriteSection(std::string_view section, Number n, const CultureInfo& culture, bool withSign) {
    Pattern p = Analyse(section);
    if (p.percent)
        n.scale += 2;
    // Each scaling comma divides by a thousand, and this must come before rounding so that the
    // decimals are those of the scaled value. 1234567 with "0,,.0" goes from scale 7 to 1 and
    // rounds to 1.2.
    n.scale -= 3 * p.scaling;
    n.RoundToDecimals(p.maxDecimals);
    // The minimum may be zero, so with "#.##" a value of 0.5 prints no integer digit at all: ".5".
    // With "000" the minimum of three turns 7 into "007".
    long long intDigits = std::max<long long>({n.scale, p.minIntegerDigits, 0});
    long long decimalsShown = std::max<long long>(
        p.minDecimals, n.IsZero() ? 0 : static_cast<long long>(n.digits.size()) - n.scale);
    decimalsShown = std::min(decimalsShown, p.maxDecimals);

    // The sign goes ahead of everything in the section, literals included: -5 with "$0" prints
    // "-$5".
    std::string out = withSign ? Sign(n) : "";
    long long placeholder = 0;  // integer placeholders written so far
    long long decimal = 0;      // decimal placeholders written so far
    bool afterPoint = false;
    // Placeholders that stay blank do not come through here, so they leave no separator behind: 5
    // with "#,##0" prints "5".
    auto writeDigit = [&](long long power) {
        out.push_back(n.DigitAt(power));
        if (p.grouped && power > 0 && power % 3 == 0)
            out += culture.NumberGroupSeparator();
    };
    auto special = [&](char c, std::size_t) {
        if ((c == '0' || c == '#') && afterPoint) {
            ++decimal;
            if (decimal <= decimalsShown)
                out.push_back(n.DigitAt(-decimal));
        } else if (c == '0' || c == '#') {
            // Placeholder k (from the left) stands for the power (count - 1 - k); the first one
            // also takes every digit above the pattern's width.
            long long power = p.integerPlaceholders - 1 - placeholder;
            if (placeholder == 0) {
                // With "0-00", 1234 has one digit more than the pattern. The first placeholder
                // writes "12", the literal follows, and the rest gives "12-34".
                for (long long high = intDigits - 1; high > power; --high)
                    writeDigit(high);
            }
            if (power < intDigits)
                writeDigit(power);
            ++placeholder;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            // With no decimals to show the point is left out, so 3 with "0.##" prints "3".
            if (decimalsShown > 0)
                out += culture.NumberDecimalSeparator();
        } else if (c == '.' || c == '%') {
            out.push_back(c);
        }
    };
    WalkPattern(section, special, [&](char c) { out.push_back(c); });
    return out;
}

std::string Custom(const FormatArg& arg, std::string_view format, const CultureInfo& culture) {
    Number n = ToNumber(arg);
    // Patterns see the value at 15 significant digits (7 for a float), so 0.35f reads as 0.35
    // and not as 0.3499999940...; the standard formats keep the exact value.
    if (IsFloating(arg)) {
        n.RoundToDigits(arg.GetKind() == FormatArg::Kind::Float ? 7 : 15);
    }
    auto sections = SplitSections(format);
    // Without a section for negatives, the sign is added automatically.
    if (sections.size() == 1) {
        return WriteSection(sections[0], n, culture, true);
    }
    // A negative value in its own section prints without the sign; the section supplies it.
    Number rounded = n;
    rounded.RoundToDecimals(Analyse(sections[0]).maxDecimals);
    if (rounded.IsZero() && sections.size() > 2 && !sections[2].empty()) {
        return WriteSection(sections[2], n, culture, false);
    }
    if (n.negative && !sections[1].empty()) {
        return WriteSection(sections[1], n, culture, false);
    }
    // Also reached by a negative value whose own section is empty, which therefore keeps its sign:
    // -5 with "0;" prints "-5".
    return WriteSection(sections[0], n, culture, true);
}

// "X" or "X12": one letter and an optional precision; anything else is a custom pattern.
bool ParseStandard(std::string_view format, char& letter, long long& precision) {
    if (format.empty() ||
        !((format[0] >= 'A' && format[0] <= 'Z') || (format[0] >= 'a' && format[0] <= 'z'))) {
        return false;
    }
    // -1 means no precision was given; each format then applies its own default.
    precision = -1;
    if (format.size() == 1) {
        letter = format[0];
        return true;
    }
    long long value = 0;
    for (std::size_t i = 1; i < format.size(); ++i) {
        if (format[i] < '0' || format[i] > '9') {
            return false;
        }
        value = value * 10 + (format[i] - '0');
        if (value > kMaxPrecision) {
            throw FormatException(kBadSpecifier);
        }
    }
    letter = format[0];
    precision = value;
    return true;
}

// Order matters here: values a numeric format cannot handle are settled first, so the code below
// sees only integers and finite floating values.
std::string Formatted(const FormatArg& arg, std::string_view format, const CultureInfo& culture) {
    if (format.empty() || !IsNumeric(arg)) {
        return DefaultText(arg, culture);
    }
    if (IsFloating(arg) && !std::isfinite(arg.Double())) {
        return DefaultText(arg, culture);
    }
    char letter = 0;
    long long precision = -1;
    if (!ParseStandard(format, letter, precision)) {
        return Custom(arg, format, culture);
    }
    switch (letter) {
        case 'D':
        case 'd': {
            if (IsFloating(arg))
                throw FormatException(kBadSpecifier);
            Number n = FromInteger(arg);
            return Sign(n) + IntegerPart(n, false, culture, std::max<long long>(precision, 1));
        }
        case 'X':
        case 'x':
            if (IsFloating(arg))
                throw FormatException(kBadSpecifier);
            return Hex(arg, precision, letter == 'X');
        case 'N':
        case 'n':
            return FixedPoint(ToNumber(arg), precision < 0 ? 2 : precision, true, culture);
        case 'F':
        case 'f':
            return FixedPoint(ToNumber(arg), precision < 0 ? 2 : precision, false, culture);
        case 'G':
        case 'g':
        case 'R':
        case 'r': {
            // Without a positive precision "G" gives the shortest text that reads back, and "R"
            // does so whatever its precision. Otherwise the precision is also the limit for plain
            // notation: 12345 with "G3" prints "1.23E+04".
            if (precision <= 0 || letter == 'R' || letter == 'r') {
                return DefaultText(arg, culture);
            }
            Number n = ToNumber(arg);
            n.RoundToDigits(precision);
            return General(n, precision, culture);
        }
        // A lone letter is never treated as a custom pattern, so every letter not handled above
        // ends here, "C", "E" and "P" included.
        default:
            throw FormatException(kBadSpecifier);
    }
}

// Reads a run of decimal digits; false when there is none or it is past the limit.
bool ReadNumber(std::string_view format, std::size_t& pos, int& value) {
    std::size_t start = pos;
    long long v = 0;
    while (pos < format.size() && format[pos] >= '0' && format[pos] <= '9') {
        v = v * 10 + (format[pos] - '0');
        // A number that reaches the limit throws here; false is returned only when no digit was
        // found. The largest accepted value is 999,999.
        if (v >= kMaxIndexOrWidth) {
            throw FormatException(kBadFormat);
        }
        ++pos;
    }
    value = static_cast<int>(v);
    return pos > start;
}

void SkipSpaces(std::string_view format, std::size_t& pos) {
    while (pos < format.size() && format[pos] == ' ')
        ++pos;
}

}  // namespace

std::string StringFormat::ToString(const FormatArg& value, const CultureInfo& culture) {
    return DefaultText(value, culture);
}

// `format` is what would follow the colon in a template item, without braces. An empty one gives
// the default text.
std::string StringFormat::ToString(const FormatArg& value, std::string_view format,
                                   const CultureInfo& culture) {
    return Formatted(value, format, culture);
}

std::string StringFormat::FormatList(const CultureInfo& culture, std::string_view format,
                                     std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::size_t pos = 0;
    while (pos < format.size()) {
        char c = format[pos];
        if (c == '}') {
            if (pos + 1 < format.size() && format[pos + 1] == '}') {
                out.push_back('}');
                pos += 2;
                continue;
            }
            throw FormatException(kBadFormat);
        }
        if (c != '{') {
            out.push_back(c);
            ++pos;
            continue;
        }
        if (pos + 1 < format.size() && format[pos + 1] == '{') {
            out.push_back('{');
            pos += 2;
            continue;
        }
        // An item is an index, an optional comma and width, and an optional colon and format.
        // Spaces are accepted after the index and around the width, but not before the index or
        // between the minus and the width.
        ++pos;
        int index = 0;
        if (!ReadNumber(format, pos, index)) {
            throw FormatException(kBadFormat);
        }
        SkipSpaces(format, pos);
        int width = 0;
        bool leftAlign = false;
        if (pos < format.size() && format[pos] == ',') {
            ++pos;
            SkipSpaces(format, pos);
            if (pos < format.size() && format[pos] == '-') {
                leftAlign = true;
                ++pos;
            }
            if (!ReadNumber(format, pos, width)) {
                throw FormatException(kBadFormat);
            }
            SkipSpaces(format, pos);
        }
        std::string itemFormat;
        if (pos < format.size() && format[pos] == ':') {
            ++pos;
            while (true) {
                if (pos >= format.size()) {
                    throw FormatException(kBadFormat);
                }
                char f = format[pos];
                if (f == '}') {
                    // A doubled brace is tested before the end of the item, so "{0:0}}}" reads as
                    // the format "0}" and then the closing brace.
                    if (pos + 1 < format.size() && format[pos + 1] == '}') {
                        itemFormat.push_back('}');
                        pos += 2;
                        continue;
                    }
                    break;
                }
                if (f == '{') {
                    if (pos + 1 < format.size() && format[pos + 1] == '{') {
                        itemFormat.push_back('{');
                        pos += 2;
                        continue;
                    }
                    throw FormatException(kBadFormat);
                }
                itemFormat.push_back(f);
                ++pos;
            }
        }
        if (pos >= format.size() || format[pos] != '}') {
            throw FormatException(kBadFormat);
        }
        ++pos;
        // Checked once the item has been read to its end, so a malformed item reports its syntax
        // and not its index.
        if (static_cast<std::size_t>(index) >= args.size()) {
            throw FormatException(kBadIndex);
        }
        std::string text = Formatted(args[static_cast<std::size_t>(index)], itemFormat, culture);
        // Widths count UTF-16 units, the unit the authored texts' alignments were measured in.
        auto length = static_cast<long long>(Utf16::Length(text));
        // The width is a minimum: longer text is kept whole. 42 in "{0,5}" gets three spaces
        // before it, and in "{0,-5}" three after.
        std::size_t padding = width > length ? static_cast<std::size_t>(width - length) : 0;
        if (!leftAlign)
            out.append(padding, ' ');
        out += text;
        if (leftAlign)
            out.append(padding, ' ');
    }
    return out;
}

}  // namespace engine
