#include "ui/fonts/FontRendering.h"

#include <windows.h>

#include "platform/ExecutablePath.h"
#include "platform/FileSystem.h"
#include "platform/FolderNames.h"
#include "platform/windows/WideText.h"

namespace velmora::ui {

// The fonts in fonts\ beside the executable (the pictogram font) are this process's alone:
// loaded privately, nothing installed, gone when the program ends.
void UseProgramFontConfiguration() {
  const std::string folder = GetModuleDirectory() + "fonts";
  for (const std::string& name : NamesInFolder(folder)) {
    if (name.size() > 4 && (name.ends_with(".ttf") || name.ends_with(".TTF")))
      AddFontResourceExW(windows::Wide(JoinPath(folder, name)).c_str(), FR_PRIVATE, nullptr);
  }
}

// The programs started for the user never see the private fonts: nothing to give back.
void RestoreUserFontConfiguration(GAppLaunchContext*) {}

// Windows draws the gothic faces' underscores at every size.
void UseHintStyleThatKeepsUnderscores() {}

}  // namespace velmora::ui
