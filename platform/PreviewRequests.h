// Which files of this machine a page shown in the preview pane may load. The preview file lies
// in its own folder (tmp/), not beside the page it shows, and the page may name any file of the
// machine: only the preview file itself, the program's own folders (pictures, fonts), the img/
// folder beside the preview folder, and the edited page's folder are open to it. A name that
// the preview folder does not hold is looked for in the page's folder instead, as a browser
// showing the page from its folder would find it. Symbolic links count where they lead.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct PreviewFileRules {
  std::string document;                     // the preview file on show (a full path)
  std::string pageFolder;                   // the edited page's folder; empty for a page never saved
  std::vector<std::string> programFolders;  // full paths

  bool operator==(const PreviewFileRules&) const = default;
};

struct PreviewRequest {
  enum class Kind {
    Unchanged,   // not a file of this machine, or one the page may load: goes as it is
    Refused,     // a file the page may not load
    Redirected,  // a name the preview folder does not hold, answered from the page's folder
  };
  Kind kind = Kind::Refused;
  std::string url;  // Redirected: the address that answers it
};

// What becomes of a request the page makes for `url` (as the pane resolved it).
PreviewRequest DecidePreviewRequest(std::string_view url, const PreviewFileRules& rules);

}  // namespace velmora
