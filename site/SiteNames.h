// The names of a site's files as text: what an old site's names were written in, and the names
// its pages get once carried over.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::site {

// A file name's bytes as UTF-8 text: as they are when they are UTF-8, decoded when they are
// Shift-JIS (code page 932, as a site made on Windows names its files); none when they are
// neither, since such a name cannot be carried over or linked to reliably.
std::optional<std::string> FileNameAsUtf8(std::string_view bytes);

// Whether the name is that of a JSP page (".jsp" in any letter case).
bool IsJspPageName(std::string_view name);

// The name of a page's export: its ".jsp" as ".html" ("a/Menu.JSP" gives "a/Menu.html").
std::string ExportedPageName(std::string_view pageName);

// Whether the page is one of a folder's entry pages, which a visitor reaches by the folder's
// address (index.jsp, default.jsp and the like, in any letter case).
bool IsEntryPageName(std::string_view pageName);

}  // namespace velmora::site
