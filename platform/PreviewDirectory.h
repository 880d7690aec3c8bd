// Where the preview file lives: the directory tmp/ beside the executable, so that the pictures'
// addresses "../img/N.gif" reach img/ beside it.
#pragma once

#include <optional>
#include <string>

#include "platform/FileLock.h"
#include "platform/FileResult.h"

namespace velmora {

// The preview file's name, reserved as the frame does once per run: tmp/ beside the executable
// (made when missing), a temporary name "jspN.TMP" from the prefix "jsp", then ".html"
// appended. When tmp/ there cannot be made or written (an installed, read-only directory), the
// per-user directory $XDG_CACHE_HOME/velmora/<hash of the executable's directory>/tmp is used,
// with a link img beside it to the executable's img/.
//
// The empty file "jspN.TMP" stays, locked, for as long as the reservation lives: no other
// instance takes the same number, and a later start knows the files of this one from those of an
// instance that was killed. Before reserving, the preview files that killed instances left in
// both directories are removed.
class PreviewFileReservation {
 public:
  PreviewFileReservation() = default;
  explicit PreviewFileReservation(const std::string& moduleDirectory);
  PreviewFileReservation(const PreviewFileReservation&) = delete;
  PreviewFileReservation& operator=(const PreviewFileReservation&) = delete;
  // Removes the preview file and gives the name up.
  ~PreviewFileReservation();

  // Full path of the preview file; empty when neither directory could be written, and then
  // Failure() says why tmp/ beside the executable could not be used, the place a message names.
  const std::string& Path() const { return m_path; }
  FileError Failure() const { return m_failure; }

 private:
  std::string m_path;
  FileError m_failure = FileError::None;
  std::optional<FileLock> m_name;
};

// Removes from `directory` what instances that no longer run left of their preview files: each
// preview file whose name "jspN.TMP" nobody holds, with the name and the hidden temporary files
// of an interrupted write, and preview files that have no name beside them at all.
void RemoveAbandonedPreviewFiles(const std::string& directory);

// The per-user stand-in for `moduleDirectory` (ends with a separator).
std::string FallbackPreviewBase(const std::string& moduleDirectory);

// Makes the directory of `previewPath` again, as the reservation made it, when it went away
// while the program runs (a cleaned build or cache folder): the preview carries on by itself.
void RemakePreviewDirectory(const std::string& moduleDirectory, const std::string& previewPath);

}  // namespace velmora
