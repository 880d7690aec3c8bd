// How much of a page is JSP: what the preview's rules take out or replace.
#pragma once

#include <cstddef>
#include <string_view>

namespace velmora::site {

// The JSP parts of a page that the rules remove or replace by text: expressions, scriptlets,
// directives, declarations, comments, property tags and every other JSP tag, counted as each of
// the rules' passes finds them (an unterminated one counts, with the rest of the page it takes).
std::size_t CountJspParts(std::string_view page);

}  // namespace velmora::site
