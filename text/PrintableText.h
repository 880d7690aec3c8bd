// Text from outside (a file name, an argument) as a one-line message may show it.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// `text` with control characters (C0, DEL, C1), bytes that are no UTF-8 and the backslash
// written as \xNN, so that a message that shows it stays one line of readable text.
std::string PrintableText(std::string_view text);

}  // namespace velmora
