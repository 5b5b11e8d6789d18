#include "files/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace glyph {

namespace {
constexpr int kSignificant = 7;

// The magnitude's digits rounded half up to 7 significant digits, trailing zeros removed,
// and the power of ten of the last digit kept.
struct Digits {
    std::string digits;
    int lastPower = 0;
};

Digits roundedDigits(double magnitude) {
    // A float widened to double is exact, and 160 digits hold the whole decimal expansion
    // of any float, so the rounding below sees the true value, not a rounded one.
    char buffer[200];
    std::snprintf(buffer, sizeof buffer, "%.160e", magnitude);
    std::string text(buffer);
    auto e = text.find('e');
    int exponent = std::atoi(text.c_str() + e + 1);
    std::string all;
    for (size_t i = 0; i < e; ++i) {
        if (text[i] != '.') all.push_back(text[i]);
    }
    std::string digits = all.substr(0, kSignificant);
    if (all[kSignificant] >= '5') {
        int i = kSignificant - 1;
        while (i >= 0 && digits[static_cast<size_t>(i)] == '9')
            digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++digits[static_cast<size_t>(i)];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return {digits, exponent - static_cast<int>(digits.size()) + 1};
}
}  // namespace

std::string formatNumber(float value) {
    std::string text = std::signbit(value) && value != 0 ? "-" : " ";
    if (std::isnan(value)) return " NaN";
    if (std::isinf(value)) return text + "Inf";
    if (value == 0) return " 0";
    Digits d = roundedDigits(std::fabs(static_cast<double>(value)));
    int n = static_cast<int>(d.digits.size());
    int p = d.lastPower;
    if (p >= -7 && p <= 7 && p + n <= 7) {
        if (p >= 0) return text + d.digits + std::string(static_cast<size_t>(p), '0');
        int whole = n + p;  // digits before the point
        if (whole > 0) {
            return text + d.digits.substr(0, static_cast<size_t>(whole)) + "." +
                   d.digits.substr(static_cast<size_t>(whole));
        }
        return text + "." + std::string(static_cast<size_t>(-whole), '0') + d.digits;
    }
    int exponent = p + n - 1;  // power of ten of the first digit
    text += d.digits.substr(0, 1);
    if (n > 1) text += "." + d.digits.substr(1);
    std::string power = std::to_string(std::abs(exponent));
    if (power.size() < 2) power.insert(0, "0");
    return text + "E" + (exponent < 0 ? "-" : "+") + power;
}

}  // namespace glyph
