// A page's export on arbitrary bytes: always well-formed UTF-8, its pictures those of the
// pictograms it names, its notes at places of the page; with pictures and with emoji.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "site/PageExport.h"
#include "text/LinePosition.h"
#include "text/Utf8.h"

namespace {

void Expect(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// A length of 0 marks bytes that are not UTF-8, and has to end the loop because it would not
// advance. Empty text passes.
bool IsUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = velmora::utf8::ReadUtf8(text, at).length;
    if (length == 0) return false;
    at += length;
  }
  return true;
}

// Built by hand on the first call and shared by all later ones. The names are written in byte
// order because SiteTree::Find searches by halves and nothing sorts them here. The paths stay
// empty and the sizes 0, as there are no such files on disk.
const velmora::site::SiteTree& Site() {
  static const velmora::site::SiteTree site = [] {
    velmora::site::SiteTree made;
    for (const char* name : {"a/b.jsp", "a/c.gif", "index.jsp", "m.jsp"})
      made.m_files.push_back({name, {}, std::string_view(name).ends_with(".jsp"), 0});
    made.m_folders = {"a/"};
    return made;
  }();
  return site;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  std::size_t lines = 1;
  // Counts "\r\n" once, at its '\n', and a lone '\r' as a line end too: "a\r\nb\rc" has 3 lines.
  for (std::size_t i = 0; i < page.size(); ++i)
    lines += page[i] == '\n' || (page[i] == '\r' && (i + 1 == page.size() || page[i + 1] != '\n'));
  for (const bool emoji : {false, true}) {
    velmora::site::ExportSettings settings;
    settings.m_emoji = emoji;
    const velmora::site::ExportedPage exported = velmora::site::ExportPage(page, "a/b.jsp", Site(), settings);
    Expect(IsUtf8(exported.m_html), "the export is not UTF-8");
    // Lowered in a copy so that the declaration is found in any letter case.
    std::string lower = exported.m_html;
    for (char& c : lower) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    Expect(lower.find("charset") != std::string::npos, "no character set declared");
    for (const velmora::site::SiteFinding& note : exported.m_notes)
      Expect(note.m_line >= 1 && note.m_line <= lines && note.m_column >= 1, "a note outside the page");
    for (int picture : exported.m_pictures) {
      // The page is "a/b.jsp", one folder down, so its pictures are reached through "../".
      const std::string address = "../img/" + std::to_string(picture) + ".gif";
      Expect(exported.m_html.find(address) != std::string::npos, "a picture counted that the page does not show");
    }
  }
  return 0;
}
