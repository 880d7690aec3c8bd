/*
 * Joins a finding's parts into one line, such as "shop/a.jsp:3:7: message" for folder "shop/".
 */
#include "site/SiteFinding.h"

namespace velmora::site {

std::string SiteFinding::Line(std::string_view folder) const {
  return std::string(folder) + m_file + ":" + std::to_string(m_line) + ":" + std::to_string(m_column) + ": " + m_message;
}

}  // namespace velmora::site
