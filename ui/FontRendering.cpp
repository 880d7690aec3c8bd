#include "ui/FontRendering.h"

#include <fontconfig/fontconfig.h>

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

}  // namespace velmora::ui
