#include "platform/FileResult.h"

#include <cerrno>

namespace velmora {

FileError FileErrorFromErrno(int errorNumber) {
  switch (errorNumber) {
    case 0:
      return FileError::None;
    case ENOENT:
    case ENOTDIR:
      return FileError::NotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
      return FileError::AccessDenied;
    case ETXTBSY:
    case EBUSY:
      return FileError::SharingViolation;
    case ENOSPC:
#ifdef EDQUOT  // Windows has no disk quota error of the C library
    case EDQUOT:
#endif
      return FileError::DiskFull;
    default:
      return FileError::Generic;
  }
}

}  // namespace velmora
