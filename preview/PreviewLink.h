// Where a link followed in the preview leads in the editor's world. The preview file lies in
// tmp/, not beside the page it shows, so the page's relative links resolve against tmp/; here
// they are taken back to the page's own folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

struct PreviewLinkTarget {
  enum class Kind {
    Page,       // a file on this machine, `path`; `fragment` (still %-encoded) may name a place in it
    Elsewhere,  // an address for the user's web browser: http, https, mailto, tel and the like
    Nowhere,    // nothing outside the page: javascript:, data:, about:, blob:, a file on another
                // machine, or a local link of a page that has no folder yet
  };
  Kind kind = Kind::Nowhere;
  std::string path;
  std::string fragment;
};

// `url`: the link's address as the preview resolved it against the preview file, which lies
// in `previewDirectory`; `pageDirectory`: the edited page's folder, empty for a page never saved
// (both full paths, UTF-8). A file address is taken relative to the preview directory and
// applied to the page's folder, without its query and fragment: "menu.jsp?id=1#top" in the
// page's folder gives that folder's menu.jsp. The result is lexically normal; whether the file
// is there is not checked.
PreviewLinkTarget ResolvePreviewLink(std::string_view url, std::string_view previewDirectory,
                                     std::string_view pageDirectory);

// The address a link written `href` in the preview file at `previewFilePath` (a full path,
// UTF-8) leads to, as a browser showing that file resolves it: an address with a scheme as it
// is, "/x" and "x" from the file's folder, "#place" and "?query" on the file itself; the path
// %-encoded as a file address is. What ResolvePreviewLink takes.
std::string PreviewLinkAddress(std::string_view href, std::string_view previewFilePath);

// Where a link written in a page leads on this machine: `href` (as the page holds it, code page
// 932 bytes, %-escapes allowed) taken relative to `pageDirectory` (UTF-8), without its query and
// fragment, lexically normal. None for an address with a scheme ("http:", "mailto:"), one from
// the server's root ("/menu.jsp"), one that stays in the page ("#top", "?id=1"), and for a page
// with no folder yet. Whether the file is there is not checked.
std::optional<std::string> ResolvePageLink(std::string_view href, std::string_view pageDirectory);

// Whether the file `path` names is a page the editor is for (.jsp, .jspf, .html, .htm, in any
// letter case), rather than a picture or a download.
bool IsPageFileName(std::string_view path);

}  // namespace velmora
