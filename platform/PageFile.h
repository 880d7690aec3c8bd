// Page files: read as raw bytes up to the editor's limit, saved without ever damaging the old
// file (a new file beside it, flushed, then renamed into place).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/FileResult.h"

namespace velmora {

// The largest page file that is loaded, and the text limit of the editor.
inline constexpr std::size_t kMaxPageBytes = 1048575;

struct PageReadResult {
  FileError error = FileError::None;
  std::string bytes;
};

PageReadResult ReadPageFile(const std::string& path);

// Writes `bytes` to `path` as one whole: on any failure the old file is left exactly as it was
// and no temporary file is left behind. A new file gets the user's default mode; an existing
// file keeps its mode (and owner where allowed).
FileError WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace velmora
