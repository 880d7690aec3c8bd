#include "res/StringTable.h"

#include <algorithm>
#include <array>
#include <utility>

#include "res/resource.h"

namespace velmora::res {
namespace {

struct StringEntry {
  unsigned id;
  std::string_view text;
};

// Sorted by id.
constexpr StringEntry kStrings[] = {
    {IDR_MAINFRAME, "Velmora\n\nJspDoc\njsp File (*.jsp)\n.jsp\nOrvane.Document\nJspDocument"},
    {IDS_FONT_SETTING, "Font Setting"},
    {IDS_LOGFONT_HEIGHT, "LogFont Height"},
    {IDS_LOGFONT_WIDTH, "LogFont Width"},
    {IDS_LOGFONT_ESCAPEMENT, "LogFont Escapement"},
    {IDS_LOGFONT_ORIENTATION, "LogFont Orientation"},
    {IDS_LOGFONT_WEIGHT, "LogFont Weight"},
    {IDS_LOGFONT_ITALIC, "LogFont Italic"},
    {IDS_LOGFONT_UNDERLINE, "LogFont UnderLine"},
    {IDS_LOGFONT_STRIKEOUT, "LogFont StrikeOut"},
    {IDS_LOGFONT_CHARSET, "LogFont CharSet"},
    {IDS_LOGFONT_OUTPRECISION, "LogFont OutPrecision"},
    {IDS_LOGFONT_CLIPPRECISION, "LogFont ClipPrecision"},
    {IDS_LOGFONT_QUALITY, "LogFont Quality"},
    {IDS_LOGFONT_PITCHANDFAMILY, "LogFont PitchAndFamily"},
    {IDS_LOGFONT_FACENAME, "LogFont FaceName"},
    {IDS_SETTING, "Setting"},
    {IDS_USE_GIF_EMOJI, "Is Use I-mode Gif Character"},
    {AFX_IDS_APP_TITLE, "Velmora"},
};

constexpr bool IsSortedById() {
  for (std::size_t i = 1; i < std::size(kStrings); ++i)
    if (kStrings[i - 1].id >= kStrings[i].id) return false;
  return true;
}
static_assert(IsSortedById(), "string table must be sorted by id, each id once");

const StringEntry* FindEntry(unsigned id) {
  const auto* end = std::end(kStrings);
  const auto* it = std::lower_bound(std::begin(kStrings), end, id,
                                    [](const StringEntry& e, unsigned value) { return e.id < value; });
  return it != end && it->id == id ? it : nullptr;
}

std::pair<std::string_view, std::string_view> SplitCommandString(unsigned command) {
  const std::string_view text = LoadString(command);
  const std::size_t lineFeed = text.find('\n');
  if (lineFeed == std::string_view::npos) return {text, {}};
  return {text.substr(0, lineFeed), text.substr(lineFeed + 1)};
}

}  // namespace

std::string_view LoadString(unsigned id) {
  const StringEntry* entry = FindEntry(id);
  return entry ? entry->text : std::string_view{};
}

bool HasString(unsigned id) { return FindEntry(id) != nullptr; }

std::string_view CommandPrompt(unsigned command) { return SplitCommandString(command).first; }

std::string_view CommandToolTip(unsigned command) { return SplitCommandString(command).second; }

std::string FormatMessage(unsigned id, std::string_view argument) {
  std::string text(LoadString(id));
  const std::size_t marker = text.find("%1");
  if (marker != std::string::npos) text.replace(marker, 2, argument);
  return text;
}

}  // namespace velmora::res
