// The pictogram font in the preview pane's pages.
#pragma once

typedef struct _WebKitWebView WebKitWebView;

namespace velmora::ui {

// WebKit never looks for a fallback face for a private-use character (the pictograms' code points
// lie there): such a character is drawn only by a face that the page's font list names. A user
// style sheet puts the pictogram font at the head of the root element's list, limited to the
// pictograms' code points, so that every other character is drawn exactly as before (the same
// faces, the same line heights). An element whose author names fonts of its own keeps them and
// shows its pictograms as boxes. The face is found by name through the program's fontconfig
// configuration (fonts.conf names fonts/ beside the executable), else loaded from its file there.
void OfferPictogramFont(WebKitWebView* view);

}  // namespace velmora::ui
