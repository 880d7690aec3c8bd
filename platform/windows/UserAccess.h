// Who may do what to a file or a folder on Windows, for the files the program keeps for itself
// (the recovery folder and its files): the owner, and the rights its ACL gives to anyone but the
// user. The system and the administrators, who can take any file anyway, count as the user, as
// root does on Linux. Not for use outside platform/.
#pragma once

#include <windows.h>

namespace velmora::windows {

// Whether the object behind `handle` belongs to this user: its owner is the user, or the
// administrators' group when the user acts as one (Windows gives that group what an elevated
// program makes). True where the system keeps no owners. The handle needs READ_CONTROL.
bool OwnedByUser(HANDLE handle);

// Whether the ACL of the file or folder behind `handle` lets anyone but the user change what it
// holds (write or append to it, add or remove a folder's files, change its ACL or owner). False
// where the volume keeps no ACLs. READ_CONTROL.
bool OthersMayWrite(HANDLE handle);

// Whether the ACL of the folder behind `handle` gives anyone but the user any access at all, now
// or to the files made in it. READ_CONTROL.
bool OthersMayEnter(HANDLE handle);

// Closes the file or `folder` behind `handle` to everyone but the user: an ACL of its own, no
// longer the parent's, giving the user (and the system and the administrators) full control, for
// a folder inherited by what is made in it. The handle needs WRITE_DAC; GetLastError says why not.
bool NarrowToUser(HANDLE handle, bool folder);

// Whether `info` and `handle` show a file the program wrote for itself: a file (not a folder, not
// a link) of the user's with one name, that nobody else may write. A second name of a file of the
// user's, or a file that others could have written into, is not one.
bool IsOwnFile(HANDLE handle, const BY_HANDLE_FILE_INFORMATION& info);

}  // namespace velmora::windows
