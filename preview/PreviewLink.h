// Where a link followed in the preview leads in the editor's world. The preview file lies in
// tmp/, not beside the page it shows, so the page's relative links resolve against tmp/; here
// they are taken back to the page's own folder. An absolute address of the page names its file
// as it is.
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
                // machine, a local link of a page that has no folder yet, or a path that holds
                // NUL or another control character
  };
  Kind kind = Kind::Nowhere;
  // The file's name as bytes: the link's %-encoded bytes as they are (a name is bytes).
  std::string path;
  std::string fragment;
  // The same file with the name the link gave written in the page's own encoding: bytes that are
  // not UTF-8 read as code page 932, or UTF-8 written as it; empty when that gives nothing else.
  // For when `path` does not exist.
  std::string pathInPageEncoding;
};

// `url`: the link's address as the preview resolved it against the preview file, which lies
// in `previewDirectory`; `pageDirectory`: the edited page's folder, empty for a page never saved
// (both full paths); `previewText`: the preview file's bytes, which tell the page's absolute
// addresses (a `file:` address or a path from "/" in an href) from its relative ones.
//
// A file address inside the preview directory, or outside it but not named so by the page (a
// relative link that climbs out of tmp/, "../top.jsp"), is taken relative to the preview
// directory and applied to the page's folder, without its query and fragment: "menu.jsp?id=1#top"
// in the page's folder gives that folder's menu.jsp. An absolute address of the page outside the
// preview directory is the file it names. The result is lexically normal; whether the file is
// there is not checked.
PreviewLinkTarget ResolvePreviewLink(std::string_view url, std::string_view previewDirectory,
                                     std::string_view pageDirectory, std::string_view previewText);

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
