// How text is rendered in the editor and in the preview pane's web process: the program's own
// fontconfig configuration, and a hint style that keeps the Japanese gothic faces' underscores.
#pragma once

typedef struct _GAppLaunchContext GAppLaunchContext;

namespace velmora::ui {

// Points fontconfig at the configuration beside the executable (fonts.conf: the system's
// configuration, the fonts in fonts/ beside the executable, the rules for the IPA gothic faces),
// when it is there. Every process reads it when fontconfig first starts in it: this one, and the
// ones started later, which inherit the environment (WebKit's web and network processes). Call
// before the toolkit starts, so that the first use of fontconfig in this process sees it too.
void UseProgramFontConfiguration();

// Gives the programs this one starts for the user (the web browser) the font configuration they
// would have had without UseProgramFontConfiguration, so that the program's own fonts stay its
// own.
void RestoreUserFontConfiguration(GAppLaunchContext* context);

// The IPA gothic faces drop the underscore at the preview's and the editor's sizes under medium
// or full hinting, which is what GTK gives when no desktop publishes a hint style. fonts.conf
// turns FreeType's automatic hinter on for them, which the editor's drawing (cairo) follows;
// WebKit's drawing (Skia) takes only the hint style from the toolkit's settings, and its slight
// hinting is the automatic hinter. So a medium or full hint style becomes slight for this
// program; slight or none stay as they are. Call once the toolkit has started, before the
// first window is made.
void UseHintStyleThatKeepsUnderscores();

}  // namespace velmora::ui
