// Where the preview file lives: the directory tmp/ beside the executable, so that the pictures'
// addresses "../img/N.gif" reach img/ beside it.
#pragma once

#include <string>

#include "platform/FileResult.h"

namespace velmora {

// Reserves the preview file's name as the frame does once per run: tmp/ beside the executable
// (made when missing), a temporary name from the prefix "jsp" that is made and deleted again,
// then ".html" appended. When tmp/ there cannot be made or written (an installed, read-only
// directory), the per-user directory $XDG_CACHE_HOME/velmora/<hash of the executable's
// directory>/tmp is used, with a link img beside it to the executable's img/. Empty when
// neither works; then `failure` (when given) says why tmp/ beside the executable could not be
// used, the place a message names.
std::string ReservePreviewPath(const std::string& moduleDirectory, FileError* failure = nullptr);

// The per-user stand-in for `moduleDirectory` (ends with a separator).
std::string FallbackPreviewBase(const std::string& moduleDirectory);

// Makes the directory of `previewPath` again, as ReservePreviewPath made it, when it went away
// while the program runs (a cleaned build or cache folder): the preview carries on by itself.
void RemakePreviewDirectory(const std::string& moduleDirectory, const std::string& previewPath);

}  // namespace velmora
