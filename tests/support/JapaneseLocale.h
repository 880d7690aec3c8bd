// A Japanese locale (ja_JP.UTF-8) for tests, made with localedef into the build folder once and
// used through LOCPATH, so that nothing of the system changes. localedef comes with the
// `locales` package (tools/install-deps.sh --test).
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/TestFiles.h"

namespace velmora::test {

// The folder to name in LOCPATH; empty when the locale cannot be made.
inline std::string JapaneseLocaleFolder() {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(VELMORA_BINARY_DIR) / "test-locales";
  const fs::path locale = folder / "ja_JP.UTF-8";
  if (fs::exists(locale / "LC_MESSAGES")) return folder.string();
  // Made beside it and renamed into place, so that a test never sees half a locale.
  const fs::path partial = folder / ("partial-" + std::to_string(getpid()));
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  Shell("localedef -i ja_JP -f UTF-8 '" + partial.string() + "' 2>&1");
  if (!fs::exists(partial / "LC_MESSAGES")) {
    fs::remove_all(partial, ignored);
    return {};
  }
  fs::rename(partial, locale, ignored);
  fs::remove_all(partial, ignored);
  return fs::exists(locale / "LC_MESSAGES") ? folder.string() : std::string();
}

}  // namespace velmora::test
