/*
 * Picks the text for an error or a skip reason from the string table. FileErrorText gives the bare
 * reason; UnreadPageMessage sets it into a sentence, and SkippedEntryMessage borrows that sentence
 * for a folder that could not be listed. No state is kept, so the three can be called in any
 * order.
 */
#include "site/SiteMessages.h"

#include "res/StringTable.h"
#include "res/resource.h"

namespace velmora::site {

std::string FileErrorText(FileError error) {
  switch (error) {
    case FileError::NotFound: return std::string(res::LoadString(IDS_FILE_ERROR_NOT_FOUND));
    case FileError::AccessDenied: return std::string(res::LoadString(IDS_FILE_ERROR_ACCESS_DENIED));
    case FileError::SharingViolation: return std::string(res::LoadString(IDS_FILE_ERROR_IN_USE));
    case FileError::DiskFull: return std::string(res::LoadString(IDS_FILE_ERROR_DISK_FULL));
    case FileError::EndOfFile: return std::string(res::LoadString(IDS_FILE_ERROR_ENDED_EARLY));
    case FileError::Exists: return std::string(res::LoadString(IDS_FILE_ERROR_EXISTS));
    // These share the general text below. With no default label, a compiler that checks enum
    // switches can point out an enumerator added later.
    case FileError::None:
    case FileError::TooLarge:
    case FileError::Generic: break;
  }
  return std::string(res::LoadString(IDS_FILE_ERROR_OTHER));
}

std::string SkippedEntryMessage(const SkippedEntry& entry) {
  switch (entry.m_reason) {
    case SkippedEntry::Reason::LinkOutOfSite: return std::string(res::LoadString(IDS_SITE_SKIPPED_LINK_OUT));
    case SkippedEntry::Reason::LinkNowhere: return std::string(res::LoadString(IDS_SITE_SKIPPED_LINK_NOWHERE));
    case SkippedEntry::Reason::NameNotText: return std::string(res::LoadString(IDS_SITE_SKIPPED_NAME));
    case SkippedEntry::Reason::NotAFile: return std::string(res::LoadString(IDS_SITE_SKIPPED_NOT_A_FILE));
    case SkippedEntry::Reason::Unreadable: break;
  }
  // The entry carries a reason but no FileError, so access denied stands in for it.
  return UnreadPageMessage(FileError::AccessDenied);
}

std::string UnreadPageMessage(FileError error) {
  // Tested first because FileErrorText has only the general text for TooLarge.
  if (error == FileError::TooLarge) return std::string(res::LoadString(IDS_SITE_SKIPPED_TOO_LARGE));
  return res::FormatMessage(IDS_SITE_SKIPPED_UNREADABLE, FileErrorText(error));
}

}  // namespace velmora::site
