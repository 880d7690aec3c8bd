// Placeholder until the pictogram table lands.
#include "preview/EmojiReplacer.h"

std::string ReplaceEmojiReferences(std::string text) { return text; }
