/*
 * Takes the environment's locale first, then resets numbers, since LC_ALL sets LC_NUMERIC too.
 */
#include "platform/UserLocale.h"

#include <clocale>

namespace velmora {

std::string AdoptUserLocale() {
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  const char* messages = std::setlocale(LC_MESSAGES, nullptr);
  return messages ? messages : "C";
}

}  // namespace velmora
