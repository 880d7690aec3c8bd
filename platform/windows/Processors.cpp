/*
 * Counts the processors this process may run on by its affinity mask, or else the system's active
 * ones, and gives at least 1.
 */
#include "platform/Processors.h"

#include <windows.h>

#include <bitset>

namespace velmora {

unsigned UsableProcessorCount() {
  DWORD_PTR allowed = 0;
  DWORD_PTR system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &allowed, &system) && allowed != 0)
    return static_cast<unsigned>(std::bitset<sizeof(DWORD_PTR) * 8>(allowed).count());
  const DWORD reported = GetActiveProcessorCount(ALL_PROCESSOR_GROUPS);
  return reported > 0 ? static_cast<unsigned>(reported) : 1;
}

}  // namespace velmora
