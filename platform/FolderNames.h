// The names a folder holds, for the places that clean up after instances of the program.
#pragma once

#include <string>
#include <vector>

namespace velmora {

// Every entry's name in `folder` ("." and ".." too), in the order the system gives them; none
// when the folder cannot be read.
std::vector<std::string> NamesInFolder(const std::string& folder);

}  // namespace velmora
