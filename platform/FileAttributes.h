// Extended attributes of a file, its POSIX access ACL among them: what a save carries from the
// old file over to the new one that replaces it.
#pragma once

#include <cstddef>
#include <string>

namespace velmora {

// What became of the old file's access ACL ("system.posix_acl_access") on the new file.
enum class AclCopy {
  NoAcl,    // the old file has none, and the new one has none either
  Kept,     // the new file holds exactly the old file's ACL
  NotKept,  // the ACL (or its absence) could not be carried over: the new file's access differs
};

// Copies every extended attribute of the file `source` onto the open file `destination`. An
// attribute that cannot be read or set (one the file system or the user's rights do not allow)
// is skipped: only the access ACL decides the result, since only it changes who may read and
// write the page. An ACL that the destination got from its folder's default ACL is removed when
// the source has none. The destination's mode bits follow an ACL that is set, so the caller sets
// the mode after this, to the old file's mode, which agrees with the old ACL.
AclCopy CopyExtendedAttributes(const std::string& source, int destination);

namespace test_hooks {

// The fsetxattr(2) that the copy uses; tests put their own in to refuse an attribute (a file
// system that cannot hold it, a user who may not set it). nullptr restores the system's; each
// call returns the one it replaces.
using SetAttributeFunction = int (*)(int fd, const char* name, const void* value, std::size_t size, int flags);
SetAttributeFunction SetSetAttributeFunctionForTesting(SetAttributeFunction function);

}  // namespace test_hooks

}  // namespace velmora
