// Whole numbers in another base, zero-padded: the digits of the line item
// control number and of other control texts.
#include <algorithm>
#include <cmath>

#include "frame/frame.h"

namespace klv {

bool base_conversion(double value, int base, int width, std::string& text) {
  width = std::clamp(width, 1, 50);
  if (base < 2 || base > 36) {
    text.assign(static_cast<std::size_t>(width), '0');
    return false;
  }
  // Only whole numbers a double holds exactly have digits to show; anything
  // else would print digits that were never in the value.
  if (std::isnan(value) || value < 0) throw Fault::invalid_call();
  if (value >= 9007199254740992.0) throw Fault::overflow();  // 2^53
  static constexpr char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string digits;
  double v = value;
  do {
    const double whole = std::nearbyint(v);
    digits += kDigits[static_cast<int>(std::fmod(whole, base))];
    v = std::floor(v / base);
  } while (v > 0);
  text.assign(digits.rbegin(), digits.rend());
  if (text.size() < static_cast<std::size_t>(width))
    text.insert(0, static_cast<std::size_t>(width) - text.size(), '0');
  return true;
}

}  // namespace klv
