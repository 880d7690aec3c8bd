#include "platform/FileAttributes.h"

#include <cerrno>
#include <cstring>
#include <sys/types.h>
#include <sys/xattr.h>
#include <vector>

namespace velmora {
namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";

test_hooks::SetAttributeFunction g_setAttribute = nullptr;

int SetAttribute(int fd, const char* name, const std::string& value) {
  return g_setAttribute ? g_setAttribute(fd, name, value.data(), value.size(), 0)
                        : fsetxattr(fd, name, value.data(), value.size(), 0);
}

// Reads a value of unknown length: asks for the length, then reads, again when it grew meanwhile.
// 0, or the errno of the failure.
template <typename Get>
int ReadGrowing(std::string& value, Get get) {
  for (int tries = 0; tries < 8; ++tries) {
    const ssize_t length = get(nullptr, 0);
    if (length < 0) return errno;
    value.resize(static_cast<std::size_t>(length));
    const ssize_t got = get(value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return 0;
    }
    if (errno != ERANGE) return errno;
  }
  return ERANGE;
}

int ReadAttribute(const std::string& path, const char* name, std::string& value) {
  return ReadGrowing(value, [&](char* data, std::size_t size) { return lgetxattr(path.c_str(), name, data, size); });
}

int ReadAttribute(int fd, const char* name, std::string& value) {
  return ReadGrowing(value, [&](char* data, std::size_t size) { return fgetxattr(fd, name, data, size); });
}

// The attribute names of `path`; none when they cannot be listed (a file system without them).
std::vector<std::string> AttributeNames(const std::string& path) {
  std::string list;
  if (ReadGrowing(list, [&](char* data, std::size_t size) { return llistxattr(path.c_str(), data, size); }) != 0)
    return {};
  std::vector<std::string> names;
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t end = list.find('\0', at);
    names.push_back(list.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return names;
}

bool IsAbsent(int error) { return error == ENODATA || error == ENOTSUP; }

}  // namespace

AclCopy CopyExtendedAttributes(const std::string& source, int destination) {
  for (const std::string& name : AttributeNames(source)) {
    if (name == kAccessAcl) continue;
    std::string value;
    // Whatever cannot be carried (trusted.* for a user, user.* on a file system without them)
    // stays behind: none of it decides who may open the page.
    if (ReadAttribute(source, name.c_str(), value) == 0) (void)SetAttribute(destination, name.c_str(), value);
  }

  std::string acl;
  const int readError = ReadAttribute(source, kAccessAcl, acl);
  if (IsAbsent(readError)) {
    if (fremovexattr(destination, kAccessAcl) == 0 || IsAbsent(errno)) return AclCopy::NoAcl;
    return AclCopy::NotKept;
  }
  if (readError != 0 || SetAttribute(destination, kAccessAcl, acl) != 0) return AclCopy::NotKept;
  std::string carried;
  if (ReadAttribute(destination, kAccessAcl, carried) != 0 || carried != acl) return AclCopy::NotKept;
  return AclCopy::Kept;
}

namespace test_hooks {

SetAttributeFunction SetSetAttributeFunctionForTesting(SetAttributeFunction function) {
  const SetAttributeFunction previous = g_setAttribute;
  g_setAttribute = function;
  return previous;
}

}  // namespace test_hooks

}  // namespace velmora
