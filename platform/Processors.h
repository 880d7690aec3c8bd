// How much parallel work the machine gives this process.
#pragma once

namespace velmora {

// The processors this process may run on (its affinity, so that `taskset -c 0` gives 1), at
// least 1.
unsigned UsableProcessorCount();

}  // namespace velmora
