/*
 * Judges a file or folder by its owner and by the allowing entries of its ACL, and can give it an
 * ACL for the user alone. The checks share one TrustedSids, built at first use from the process
 * token and the well-known SIDs, which settles who counts as the user. GrantsOthers walks the ACL
 * for both OthersMay functions, which differ only in the rights they ask about, and IsOwnFile
 * joins the owner and write checks with the file's attributes and link count.
 */
#include "platform/windows/UserAccess.h"

#include <aclapi.h>

#include <vector>

namespace velmora::windows {
namespace {

// An empty result marks a SID that could not be made; Sid turns it into null, which Holds and
// Owners pass over.
std::vector<BYTE> WellKnownSid(WELL_KNOWN_SID_TYPE type) {
  std::vector<BYTE> sid(SECURITY_MAX_SID_SIZE);
  DWORD size = static_cast<DWORD>(sid.size());
  if (!CreateWellKnownSid(type, nullptr, sid.data(), &size)) sid.clear();
  return sid;
}

// The user's own SID and those that count as the user: the system, the administrators and the
// creator-owner placeholder (which a new file's maker, the user, takes the place of).
class TrustedSids {
 public:
  TrustedSids()
      : m_system(WellKnownSid(WinLocalSystemSid)),
        m_administrators(WellKnownSid(WinBuiltinAdministratorsSid)),
        m_creatorOwner(WellKnownSid(WinCreatorOwnerSid)) {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return;
    DWORD size = 0;
    // Asked without a buffer, the call fails but reports the size needed. The buffer holds
    // TOKEN_USER and the SID it points to, so what User returns lives only as long as m_user.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    m_user.resize(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, m_user.data(), size, &size)) m_user.clear();
    CloseHandle(token);
  }
  PSID User() const { return m_user.empty() ? nullptr : reinterpret_cast<const TOKEN_USER*>(m_user.data())->User.Sid; }
  PSID Administrators() const { return Sid(m_administrators); }
  bool Holds(PSID sid) const {
    for (PSID trusted : {User(), Sid(m_system), Administrators(), Sid(m_creatorOwner)})
      if (trusted && EqualSid(sid, trusted)) return true;
    return false;
  }
  // The ones that get full control of a folder of the user's own.
  std::vector<PSID> Owners() const {
    std::vector<PSID> owners;
    for (PSID sid : {User(), Sid(m_system), Administrators()})
      if (sid) owners.push_back(sid);
    return owners;
  }

 private:
  static PSID Sid(const std::vector<BYTE>& bytes) {
    return bytes.empty() ? nullptr : const_cast<BYTE*>(bytes.data());
  }
  std::vector<BYTE> m_user;
  std::vector<BYTE> m_system;
  std::vector<BYTE> m_administrators;
  std::vector<BYTE> m_creatorOwner;
};

const TrustedSids& Trusted() {
  static const TrustedSids sids;
  return sids;
}

bool KeepsAcls(HANDLE handle) {
  DWORD flags = 0;
  return GetVolumeInformationByHandleW(handle, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
         (flags & FILE_PERSISTENT_ACLS);
}

// Whether the ACL behind `handle` allows anyone but the user any of `rights`. An ACL that cannot
// be read gives nothing away; no ACL at all gives everything to everyone where the volume keeps
// ACLs.
bool GrantsOthers(HANDLE handle, ACCESS_MASK rights) {
  PACL acl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(handle, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &acl, nullptr,
                      &descriptor) != ERROR_SUCCESS)
    return false;
  bool grants = !acl && KeepsAcls(handle);
  GENERIC_MAPPING fileRights{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
  // An ACL without entries grants nothing. Denying entries are passed over, so a right allowed to
  // others counts even where another entry denies it.
  for (DWORD i = 0; acl && i < acl->AceCount && !grants; ++i) {
    void* entry = nullptr;
    if (!GetAce(acl, i, &entry) || static_cast<ACE_HEADER*>(entry)->AceType != ACCESS_ALLOWED_ACE_TYPE) continue;
    auto* allowed = static_cast<ACCESS_ALLOWED_ACE*>(entry);
    if (Trusted().Holds(&allowed->SidStart)) continue;
    ACCESS_MASK mask = allowed->Mask;
    // An entry may hold generic bits: GENERIC_WRITE shares no bit with FILE_WRITE_DATA until it is
    // mapped to the file rights.
    MapGenericMask(&mask, &fileRights);
    grants = (mask & rights) != 0;
  }
  // The ACL lies inside the descriptor, so this comes after the walk.
  LocalFree(descriptor);
  return grants;
}

}  // namespace

bool OwnedByUser(HANDLE handle) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(handle, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr, nullptr,
                      &descriptor) != ERROR_SUCCESS)
    return true;
  bool ours = Trusted().User() && EqualSid(owner, Trusted().User());
  BOOL member = FALSE;
  // Membership counts only while the group is enabled in the token, so an administrator running
  // without elevation does not own the group's files here.
  if (!ours && Trusted().Administrators() && EqualSid(owner, Trusted().Administrators()) &&
      CheckTokenMembership(nullptr, Trusted().Administrators(), &member))
    ours = member;
  LocalFree(descriptor);
  return ours;
}

bool OthersMayWrite(HANDLE handle) {
  return GrantsOthers(handle, FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_DELETE_CHILD | WRITE_DAC | WRITE_OWNER);
}

// SYNCHRONIZE only lets a holder wait on the handle, so an entry with nothing else does not count.
bool OthersMayEnter(HANDLE handle) { return GrantsOthers(handle, FILE_ALL_ACCESS & ~SYNCHRONIZE); }

bool NarrowToUser(HANDLE handle, bool folder) {
  const std::vector<PSID> owners = Trusted().Owners();
  if (!Trusted().User()) return false;
  DWORD size = sizeof(ACL);
  // ACCESS_ALLOWED_ACE already includes the first four bytes of the SID, so this is slightly
  // roomy: a SID of 28 bytes adds 12 + 28 = 40 where its entry takes 36.
  for (PSID sid : owners) size += sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid);
  std::vector<BYTE> buffer(size);
  auto* acl = reinterpret_cast<PACL>(buffer.data());
  if (!InitializeAcl(acl, size, ACL_REVISION)) return false;
  for (PSID sid : owners)
    if (!AddAccessAllowedAceEx(acl, ACL_REVISION, folder ? OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE : 0, FILE_ALL_ACCESS, sid))
      return false;
  // The protected flag keeps the parent's inheritable entries from being merged back in. The call
  // returns its error, which is then stored for callers that read GetLastError.
  const DWORD error = SetSecurityInfo(handle, SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
                                      nullptr, nullptr, acl, nullptr);
  SetLastError(error);
  return error == ERROR_SUCCESS;
}

bool IsOwnFile(HANDLE handle, const BY_HANDLE_FILE_INFORMATION& info) {
  return (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0 &&
         info.nNumberOfLinks == 1 && OwnedByUser(handle) && !OthersMayWrite(handle);
}

}  // namespace velmora::windows
