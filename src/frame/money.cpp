// Money: exact currency amounts from host text to segment text.
#include "klv/money.h"

#include <cstdlib>
#include <limits>
#include <string>

#include "frame/fault.h"

namespace klv {

namespace {

// The leading number of a text: sign, digits (with at most one point) and a
// decimal exponent. "digits" holds the significant digits without the point.
struct LeadingNumber {
  bool negative = false;
  std::string digits;
  long exponent = 0;  // value = digits * 10^exponent
};

// Leading zeros are never stored, and each digit after the point lowers the exponent by one. For
// "0.05", both zeros are skipped (the second still lowers the exponent), giving digits "5" and
// exponent -2.
LeadingNumber leading_number(std::string_view t) {
  LeadingNumber n;
  std::size_t i = 0;
  while (i < t.size() && (t[i] == ' ' || t[i] == '\t')) ++i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) n.negative = t[i++] == '-';
  bool point = false;
  bool any_digit = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      any_digit = true;
      if (!(n.digits.empty() && c == '0')) n.digits += c;
      if (point) --n.exponent;
      // More than 40 significant digits cannot fit any amount and is reported as Overflow.
      if (n.digits.size() > 40) throw Fault::overflow();
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  // An exponent is read only after at least one digit, and "D" is accepted like "E". The cap keeps
  // a long exponent string from overflowing e, and a letter with no digits after it is ignored.
  if (any_digit && i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
    std::size_t j = i + 1;
    bool neg = false;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) neg = t[j++] == '-';
    long e = 0;
    bool exp_digit = false;
    for (; j < t.size() && t[j] >= '0' && t[j] <= '9'; ++j) {
      exp_digit = true;
      if (e < 100000) e = e * 10 + (t[j] - '0');
    }
    if (exp_digit) n.exponent += neg ? -e : e;
  }
  return n;
}

}  // namespace

Money Money::parse(std::string_view text) {
  LeadingNumber n = leading_number(text);
  // No significant digits (blank text, "0", or a non-number) gives a zero amount.
  if (n.digits.empty()) return Money{};
  // Scale to ten-thousandths: value * 10^4 = digits * 10^(exponent + 4).
  long shift = n.exponent + 4;
  std::string digits = n.digits;
  // Trailing zeros are appended so that digits is the amount in ten-thousandths. "12.5" has digits
  // "125" and exponent -1, so the shift of 3 gives "125000". The 19-digit limit keeps the value
  // within an unsigned 64-bit integer.
  if (shift > 0) {
    if (digits.size() + static_cast<std::size_t>(shift) > 19) throw Fault::overflow();
    digits.append(static_cast<std::size_t>(shift), '0');
    shift = 0;
  }
  // Digits dropped by a negative shift decide the rounding (half to even).
  std::string kept = digits;
  std::string dropped;
  if (shift < 0) {
    const auto drop = static_cast<std::size_t>(-shift);
    // When every digit is dropped, the kept part is 0, and the dropped digits get leading zeros so
    // that their first digit is the one right after the fourth decimal.
    if (drop >= digits.size()) {
      kept = "0";
      dropped = std::string(drop - digits.size(), '0') + digits;
    } else {
      kept = digits.substr(0, digits.size() - drop);
      dropped = digits.substr(digits.size() - drop);
    }
  }
  if (kept.size() > 19) throw Fault::overflow();
  std::uint64_t v = 0;  // at most 19 digits: fits
  for (char c : kept) v = v * 10 + static_cast<unsigned>(c - '0');
  if (!dropped.empty()) {
    const bool above_half =
        dropped[0] > '5' ||
        (dropped[0] == '5' && dropped.find_first_not_of('0', 1) != std::string::npos);
    const bool exactly_half =
        dropped[0] == '5' && dropped.find_first_not_of('0', 1) == std::string::npos;
    // "1.23456" keeps 12345 and drops "6", giving 12346. "0.00005" keeps 0 and drops exactly "5",
    // so 0 stays 0 because it is even. "0.00015" keeps 1 (odd) and becomes 2.
    if (above_half || (exactly_half && (v % 2) == 1)) ++v;
  }
  // Nineteen digits can still exceed the signed range, so this check is separate from the length
  // check.
  if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
    throw Fault::overflow();
  const auto raw = static_cast<std::int64_t>(v);
  return from_raw(n.negative ? -raw : raw);
}

std::string Money::to_fixed(int decimals) const {
  if (decimals < 0) decimals = 0;
  if (decimals > 4) decimals = 4;
  // Round half away from zero to the wanted decimals.
  const bool neg = raw_ < 0;
  // Negating in unsigned arithmetic gives the magnitude even for the most negative raw value.
  std::uint64_t a = neg ? 0 - static_cast<std::uint64_t>(raw_) : static_cast<std::uint64_t>(raw_);
  std::uint64_t unit = 1;
  for (int i = decimals; i < 4; ++i) unit *= 10;
  // Rounding uses the magnitude, so halves move away from zero. Raw 125000 at 0 decimals gives
  // (125000+5000)/10000 = 13. Raw -5000 gives 1, shown as "-1".
  a = (a + unit / 2) / unit;
  std::uint64_t scale = 1;
  for (int i = 0; i < decimals; ++i) scale *= 10;
  const auto whole = static_cast<unsigned long long>(a / scale);
  const auto frac = static_cast<unsigned long long>(a % scale);
  // A negative amount that rounds to zero is printed without a minus sign.
  std::string s = (neg && a != 0 ? "-" : "") + std::to_string(whole);
  if (decimals > 0) {
    std::string f = std::to_string(frac);
    // The fraction gets leading zeros to the full width, so 2 decimals with frac 5 give ".05".
    s += '.' + std::string(static_cast<std::size_t>(decimals) - f.size(), '0') + f;
  }
  return s;
}

std::string Money::to_string() const {
  std::string s = to_fixed(4);
  // 125000 prints as "12.5000" and becomes "12.5". 120000 becomes "12".
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

Money& Money::operator+=(Money other) {
  // On overflow this throws, and a caller must not rely on raw_ keeping its old value.
  if (__builtin_add_overflow(raw_, other.raw_, &raw_)) throw Fault::overflow();
  return *this;
}

Money& Money::operator-=(Money other) {
  if (__builtin_sub_overflow(raw_, other.raw_, &raw_)) throw Fault::overflow();
  return *this;
}

double val(std::string_view text) {
  LeadingNumber n = leading_number(text);
  if (n.digits.empty()) return 0.0;
  // "-1.5x" gives digits "15" and exponent -1, so strtod reads "15e-1" and the result is -1.5. The
  // sign is applied afterwards because the digits carry none.
  const std::string s = n.digits + "e" + std::to_string(n.exponent);
  const double v = std::strtod(s.c_str(), nullptr);
  return n.negative ? -v : v;
}

}  // namespace klv
