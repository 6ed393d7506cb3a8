// Money: a currency amount held as a signed 64-bit count of ten-thousandths.
//
// Amounts travel from the host's text to the 837 file without passing through
// floating point: parse() reads the leading number of a text the way a classic
// Val() does, and to_string() writes the shortest plain decimal (12.5, 100, -3).
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace klv {

class Money {
 public:
  static constexpr std::int64_t kScale = 10000;

  constexpr Money() = default;
  static constexpr Money from_raw(std::int64_t ten_thousandths) {
    Money m;
    m.raw_ = ten_thousandths;
    return m;
  }
  static constexpr Money from_units(std::int64_t whole) { return from_raw(whole * kScale); }

  // Leading-number rule: optional blanks and sign, digits, one point, an
  // optional exponent; whatever follows is ignored; no number at all is 0.
  // More than four decimals round half to even. Throws Fault 6 (Overflow)
  // when the amount does not fit.
  static Money parse(std::string_view text);

  constexpr std::int64_t raw() const { return raw_; }
  constexpr bool is_zero() const { return raw_ == 0; }

  // Shortest plain decimal text: 12.5, 100, 0.25, -3, 0.
  std::string to_string() const;
  // Fixed number of decimals (0 to 4), no thousands separators: 125.50.
  std::string to_fixed(int decimals) const;

  Money& operator+=(Money other);
  Money& operator-=(Money other);
  friend Money operator+(Money a, Money b) { return a += b; }
  friend Money operator-(Money a, Money b) { return a -= b; }
  friend constexpr auto operator<=>(Money a, Money b) = default;

 private:
  std::int64_t raw_ = 0;
};

// The leading-number value of a text as a double (what Val() returns), for
// the quantities that are not money (units, indexes, option numbers).
double val(std::string_view text);

}  // namespace klv
