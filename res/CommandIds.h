// The one rule that turns a command number into a wx id and back.
//
// wx refuses menu and tool ids of 0x7FFF and above, and every command number lies above it, so
// the number less 0x8000 is the wx id. Numbers below 0x8000 (dialog controls) pass unchanged.
#pragma once

namespace velmora::res {

inline constexpr unsigned kCommandBase = 0x8000;

constexpr int CommandToWxId(unsigned command) {
  return command >= kCommandBase ? static_cast<int>(command - kCommandBase) : static_cast<int>(command);
}

// Inverse of CommandToWxId for ids that came from a command.
constexpr unsigned WxIdToCommand(int wxId) { return static_cast<unsigned>(wxId) + kCommandBase; }

}  // namespace velmora::res
