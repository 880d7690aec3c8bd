// What the site's check and export say of files they could not take, in Japanese.
#pragma once

#include <string>

#include "platform/FileResult.h"
#include "site/SiteTree.h"

namespace velmora::site {

// A short reason a file could not be read or written ("見つかりません").
std::string FileErrorText(FileError error);

// Why an entry of the site's folder was left out.
std::string SkippedEntryMessage(const SkippedEntry& entry);

// Why a page could not be read: over the editor's limit, or the system's reason.
std::string UnreadPageMessage(FileError error);

}  // namespace velmora::site
