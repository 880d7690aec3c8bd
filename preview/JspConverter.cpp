// Placeholder until the conversion lands.
#include "preview/JspConverter.h"

std::string ConvertJspToPreview(std::string text) { return text; }
std::string ReplaceDelimited(std::string text, std::string, std::string, bool) { return text; }
std::string StripScriptlets(std::string text) { return text; }
std::string ReplaceGetProperty(std::string text, std::string, std::string, std::string, std::string) {
  return text;
}
std::string GetAttributeValue(std::string, std::string) { return {}; }
std::string EscapeExpressionText(std::string text) { return text; }
