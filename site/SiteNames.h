// The names of a site's files as text: what an old site's names were written in, and the names
// its pages get once carried over.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora::site {

// How a site's folder names its files: in UTF-8, or in Shift-JIS (code page 932, as a site made
// on Windows and copied as it was), which a name that only Shift-JIS reads shows.
enum class SiteNaming { Utf8, ShiftJis };

// A file name's bytes as UTF-8 text: as they are when they are UTF-8, decoded when they are
// Shift-JIS; none when they are neither, since such a name cannot be carried over or linked to
// reliably. Where the site names its files in Shift-JIS, bytes that UTF-8 reads only as letters
// of two bytes (Latin, Greek), as pairs of half-width katakana happen to be ("ﾃｽ" is C3 BD, "ý"
// in UTF-8), are Shift-JIS; a Japanese name in UTF-8 has characters of three bytes.
std::optional<std::string> FileNameAsUtf8(std::string_view bytes, SiteNaming naming);

// Whether the name's bytes are Shift-JIS that UTF-8 cannot read: a site with such a name names
// its files in Shift-JIS.
bool IsShiftJisOnlyName(std::string_view bytes);

// Whether FileNameAsUtf8 reads the name's bytes differently for the two namings.
bool IsNamingAmbiguous(std::string_view bytes);

// Whether the name is that of a JSP page (".jsp" in any letter case).
bool IsJspPageName(std::string_view name);

// The name of a page's export: its ".jsp" as ".html" ("a/Menu.JSP" gives "a/Menu.html").
std::string ExportedPageName(std::string_view pageName);

// Whether the page is one of a folder's entry pages, which a visitor reaches by the folder's
// address (index.jsp, default.jsp and the like, in any letter case).
bool IsEntryPageName(std::string_view pageName);

}  // namespace velmora::site
