// Text put into HTML or XML: its markup characters written as references.
#pragma once

#include <string>
#include <string_view>

namespace velmora {

// `text` with "&", "<", ">", the double and the single quote as "&amp;", "&lt;", "&gt;",
// "&quot;" and "&#39;": fit for an element's content and for an attribute in either quotes.
std::string EscapeMarkup(std::string_view text);

}  // namespace velmora
