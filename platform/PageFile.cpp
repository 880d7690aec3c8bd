// Placeholder until the safe file layer lands.
#include "platform/PageFile.h"

#include <cerrno>
#include <fstream>
#include <iterator>

namespace velmora {

FileError FileErrorFromErrno(int errorNumber) {
  switch (errorNumber) {
    case 0: return FileError::None;
    case ENOENT: case ENOTDIR: return FileError::NotFound;
    case EACCES: case EPERM: case EROFS: return FileError::AccessDenied;
    case ENOSPC: case EDQUOT: return FileError::DiskFull;
    default: return FileError::Generic;
  }
}

PageReadResult ReadPageFile(const std::string& path) {
  PageReadResult result;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    result.error = FileErrorFromErrno(errno);
    return result;
  }
  result.bytes.assign(std::istreambuf_iterator<char>(in), {});
  if (result.bytes.size() > kMaxPageBytes) {
    result.bytes.clear();
    result.error = FileError::TooLarge;
  }
  return result;
}

FileError WriteFileAtomically(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return FileErrorFromErrno(errno);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return out ? FileError::None : FileError::Generic;
}

}  // namespace velmora
