// The pictograms of a preview file as a handset drew them: which picture a pictogram's code
// has, and which picture tags are the preview's own stand-ins for pictograms.
#pragma once

#include "handset/HtmlTokenizer.h"

namespace velmora::handset {

// The picture number (img/N.gif) of the pictogram with that code (its Shift-JIS bytes read as
// one big-endian number), 0 when it has none.
int PictogramPicture(int code);

// The picture number of a tag the preview's pictogram option put in place of a reference
// (<img width=14 src=../img/N.gif>, exactly), 0 for any other tag.
int PreviewPictogramTag(const HtmlToken& token);

}  // namespace velmora::handset
