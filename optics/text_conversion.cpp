// Placeholder until the conversions land; replaced as a whole.
#include "optics/text_conversion.h"
#include <cstdio>
namespace optics {
std::int32_t IntFromText(std::string_view text) { return static_cast<std::int32_t>(std::stol(std::string(text))); }
Extended RealFromText(std::string_view text, char) { return Extended(std::stold(std::string(text))); }
std::string RealToText(Extended value, char) { char b[64]; std::snprintf(b, sizeof b, "%.15Lg", value.value()); return b; }
char UserDecimalSeparator() { return '.'; }
}
