// Unique temporary file names in a directory.
#pragma once

#include <optional>
#include <string>

#include "platform/FileResult.h"

namespace velmora {

// Creates an empty file, readable and writable by the user alone, named `prefix`, one to four upper-case hexadecimal digits and ".TMP"
// in `directory`, whose name was not in use, and returns its full path; nullopt when the
// directory cannot be written or every number is taken, and then `failure` (when given) says
// why. The first number tried comes from the clock and the process id, so instances starting
// together rarely try the same names.
std::optional<std::string> MakeTempFileName(const std::string& directory, const std::string& prefix,
                                            FileError* failure = nullptr);

// A new name for the temporary file of a whole write of `name`: ".<name>.<random>.tmp", hidden
// where a leading dot hides a file.
std::string HiddenTemporaryName(const std::string& name);

namespace test_hooks {

// MakeTempFileName starting at `first` (1 to 0xFFFF); after 0xFFFF comes 1, never 0.
std::optional<std::string> MakeTempFileNameFrom(const std::string& directory, const std::string& prefix,
                                                unsigned first, FileError* failure = nullptr);

}  // namespace test_hooks

}  // namespace velmora
