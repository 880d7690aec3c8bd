// The page as a handset read it, on arbitrary preview bytes, for every handset and a cut
// anywhere: what the layout gets is UTF-8 holding only the view's own tags, every value quoted
// (the layout changes the letter case of a value that is not), every tag that takes an end
// closed in order; the access keys are keys; the place of a cut in the preview never goes back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "handset/HandsetPage.h"
#include "handset/HandsetProfiles.h"
#include "handset/HtmlTokenizer.h"
#include "handset/PageCut.h"
#include "text/Utf8.h"

namespace {

void Fail(const char* what, std::string_view html) {
  std::fprintf(stderr, "%s in: %.*s\n", what, static_cast<int>(html.size()), html.data());
  std::abort();
}

void CheckHtml(std::string_view html) {
  for (std::size_t i = 0; i < html.size();) {
    const std::size_t length = velmora::utf8::ReadUtf8(html, i).length;
    if (length == 0) Fail("not UTF-8", html);
    i += length;
  }
  static const std::set<std::string, std::less<>> kEmpty = {"body", "p", "br", "hr", "img", "vm-line",
                                                             "vm-pictogram", "vm-field"};
  static const std::set<std::string, std::less<>> kWithEnd = {"a", "font", "div", "center", "blockquote",
                                                               "blink", "marquee", "vm-cut"};
  std::vector<std::string> open;
  velmora::handset::HtmlTokenizer tokens(html);
  velmora::handset::HtmlToken token;
  while (tokens.Next(token)) {
    if (token.kind == velmora::handset::HtmlToken::Kind::Comment) Fail("a comment", html);
    if (token.kind == velmora::handset::HtmlToken::Kind::Text) continue;
    if (!token.complete) Fail("a tag left open", html);
    if (token.kind == velmora::handset::HtmlToken::Kind::EndTag) {
      if (open.empty() || open.back() != token.name) Fail("an end tag out of order", html);
      open.pop_back();
      continue;
    }
    if (kWithEnd.count(token.name)) {
      open.push_back(token.name);
    } else if (!kEmpty.count(token.name)) {
      Fail("a tag the view does not draw", html);
    }
    for (const auto& attribute : token.attributes)
      if (!attribute.quoted && !attribute.value.empty()) Fail("a value without quotes", html);
  }
  if (!open.empty()) Fail("a tag never closed", html);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  const auto profiles = velmora::handset::HandsetProfiles();
  const velmora::handset::HandsetProfile* profile =
      data[0] % (profiles.size() + 1) == profiles.size() ? nullptr : &profiles[data[0] % (profiles.size() + 1)];
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
  const std::size_t cut = bytes.empty() ? 0 : data[1] * bytes.size() / 255;

  const velmora::handset::HandsetPage page =
      velmora::handset::MakeHandsetPage(bytes, {profile, data[1] == 255 ? std::nullopt : std::optional(cut), "CUT"});
  CheckHtml(page.html);
  for (const auto& link : page.accessKeys)
    if (!velmora::handset::IsAccessKey(link.key)) Fail("an access key", page.html);

  std::size_t previous = 0;
  const std::size_t step = bytes.size() / 64 + 1;
  for (std::size_t k = 0; k <= bytes.size() + 1; k += step) {
    const std::size_t offset = velmora::handset::PreviewOffset(bytes, k);
    if (offset > bytes.size() || offset < previous) Fail("a preview offset", bytes);
    previous = offset;
  }
  return 0;
}
