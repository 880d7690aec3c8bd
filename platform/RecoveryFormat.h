// What the files of the recovery folder hold: a recovery file (the unsaved text of a page) and
// the record of a save into a page itself that is under way. Both are a first line naming the
// format, then a line per field with its length followed by the field's bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/PageFile.h"

namespace velmora::recovery {

// What a recovery file holds.
struct RecoveredPage {
  std::string pagePath;             // the page's file; empty for a page never saved
  std::optional<FileStamp> stamp;   // the file as the page last read or wrote it
  std::string bytes;                // the page as code page 932 bytes, exactly
  // The editor's text (UTF-8) when it holds characters that code page 932 cannot hold, which
  // `bytes` shows as '?'; empty otherwise.
  std::string text;
  bool operator==(const RecoveredPage&) const = default;
};

// The file's content for `page`: the page's bytes come last, unchanged.
std::string FormatRecoveryFile(const RecoveredPage& page);
// The page of a recovery file's content; nothing when it is not one (or is cut short).
std::optional<RecoveredPage> ParseRecoveryFile(std::string_view content);

// What the record of a save into a page itself holds: the page being written, and the hidden file
// beside it that holds all of the page's new text.
struct SaveInPlaceRecord {
  std::string pagePath;
  std::string copyPath;
  bool operator==(const SaveInPlaceRecord&) const = default;
};

std::string FormatSaveInPlaceRecord(const SaveInPlaceRecord& record);
// The record of a content; nothing when it is not one (or is cut short).
std::optional<SaveInPlaceRecord> ParseSaveInPlaceRecord(std::string_view content);

}  // namespace velmora::recovery
