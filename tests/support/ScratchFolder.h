// A fresh folder under the system's temporary folder for one test, removed with everything in it
// when the test ends; and environment variables set for one test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/FileSystem.h"
#include "tests/support/TestSystem.h"

class ScratchFolder {
 public:
  ScratchFolder() : m_path(velmora::test::MakeScratchFolder()) {
    if (m_path.empty()) ADD_FAILURE() << "no scratch folder could be made";
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(std::u8string(m_path.begin(), m_path.end())), ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::string& GetPath() const { return m_path; }
  std::string operator/(const std::string& name) const { return velmora::JoinPath(m_path, name); }

 private:
  std::string m_path;
};

// Sets an environment variable (unsets it for nullptr) until the end of the scope.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    velmora::test::SetEnvironment(name, value);
  }
  ~ScopedEnvironment() { velmora::test::SetEnvironment(m_name.c_str(), m_old ? m_old->c_str() : nullptr); }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string m_name;
  std::optional<std::string> m_old;
};
