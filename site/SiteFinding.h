// One thing the check or the export says about a place in a site.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::site {

struct SiteFinding {
  std::string m_file;        // relative to the site's folder, UTF-8
  std::size_t m_line = 1;    // from 1, as the editor counts lines
  std::size_t m_column = 1;  // from 1, in characters
  std::string m_message;     // UTF-8

  // "FILE:LINE:COLUMN: message", the form compilers use, with `folder` ("" or ending with '/')
  // before the file's name.
  std::string Line(std::string_view folder) const;
};

}  // namespace velmora::site
