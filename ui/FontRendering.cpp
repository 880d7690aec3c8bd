#include "ui/FontRendering.h"

#include <fontconfig/fontconfig.h>

#include <string>

#include "platform/ExecutablePath.h"
#include "preview/PictogramFont.h"

namespace velmora::ui {
namespace {

constexpr char kAutohintRule[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <match target="font">
    <test name="family" compare="eq"><string>IPAGothic</string></test>
    <edit name="autohint" mode="assign"><bool>true</bool></edit>
  </match>
  <match target="font">
    <test name="family" compare="eq"><string>IPAPGothic</string></test>
    <edit name="autohint" mode="assign"><bool>true</bool></edit>
  </match>
</fontconfig>
)";

}  // namespace

void UseAutohinterForFallbackFaces() {
  if (FcConfig* config = FcConfigGetCurrent())
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(kAutohintRule), FcFalse);
}

bool UsePictogramFont() {
  const std::string font = GetModuleDirectory() + velmora::pictogram::kFontFile;
  return FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(font.c_str())) == FcTrue;
}

}  // namespace velmora::ui
