// What velmora-preview reads: a page from a file or standard input, held to the editor's limit.
#pragma once

#include <string>
#include <string_view>

namespace velmora::batch {

// The page bytes of `input` ("-" reads standard input). On failure, the message that refuses it
// (empty on success): a missing or unreadable file, one that is no regular file (only "-" reads
// a stream), or one of more than the editor's 1,048,575 bytes. A named pipe is refused at once,
// and an endless stream ends one byte past the limit.
std::string ReadInput(std::string_view input, std::string& page);

}  // namespace velmora::batch
