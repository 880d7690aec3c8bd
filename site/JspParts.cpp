#include "site/JspParts.h"

#include <string>

#include "preview/JspConverter.h"
#include "text/ShiftJisText.h"

namespace velmora::site {

namespace {

constexpr std::size_t npos = std::string_view::npos;

// The blocks from `opening` to `closing` that the rules' block scanner finds in `text`.
std::size_t CountBlocks(std::string_view text, std::string_view opening, std::string_view closing) {
  std::size_t count = 0;
  for (std::size_t open = sjis::Find(text, opening); open != npos;) {
    ++count;
    const std::size_t close = sjis::Find(text, closing, open);
    if (close == npos) break;
    open = sjis::Find(text, opening, close + closing.size());
  }
  return count;
}

}  // namespace

std::size_t CountJspParts(std::string_view page) {
  // Pass by pass, since each pass reads what the one before made.
  std::string text(page);
  std::size_t parts = CountBlocks(text, "<%=", "%>");
  text = ReplaceDelimited(std::move(text), "<%=", "%>", true);
  parts += CountBlocks(text, "<%", "%>");
  text = StripScriptlets(std::move(text));
  parts += CountBlocks(text, "<jsp:getProperty", "/>");
  text = ReplaceGetProperty(std::move(text), "<jsp:getProperty", "/>", "name", "property");
  parts += CountBlocks(text, "<jsp:", ">");
  text = ReplaceDelimited(std::move(text), "<jsp:", ">", false);
  return parts + CountBlocks(text, "</jsp:", ">");
}

}  // namespace velmora::site
