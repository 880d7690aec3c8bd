// Where the running executable lives.
#pragma once

#include <string>

namespace velmora {

// Full path of the running executable as the system gives it (/proc/self/exe); empty when it
// cannot be had.
std::string GetExecutablePath();

}  // namespace velmora
