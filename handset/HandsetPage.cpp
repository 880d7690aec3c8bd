#include "handset/HandsetPage.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "handset/HtmlTokenizer.h"
#include "handset/PreviewPictograms.h"
#include "preview/PictogramCatalog.h"
#include "text/Cp932Codec.h"
#include "text/ShiftJisText.h"
#include "text/Utf8.h"

namespace velmora::handset {
namespace {

constexpr int kFirstPictogramCode = 0xF89F;
// What a handset drew for a character it had no picture for.
constexpr std::string_view kMissingCharacter = "〓";
// The labels a handset gave buttons that name none.
constexpr std::string_view kSubmitLabel = "送信";
constexpr std::string_view kResetLabel = "リセット";
constexpr int kTabStop = 8;

// What the handset's i-mode HTML version could draw.
struct Rules {
  bool colours = true;             // font color, body colours (2.0)
  bool marqueeAndBlink = true;     // (2.0)
  bool hexPictograms = true;       // &#xE63E; (4.0)
  bool hrColour = true;            // (4.0)
  bool extendedPictograms = true;  // F9 B1 .. F9 FC (the 505i series)
};

Rules RulesOf(const HandsetProfile* profile) {
  Rules rules;
  if (!profile) return rules;
  rules.colours = rules.marqueeAndBlink = profile->m_htmlVersion >= HtmlVersion{2, 0};
  rules.hexPictograms = rules.hrColour = profile->m_htmlVersion >= HtmlVersion{4, 0};
  rules.extendedPictograms = profile->m_extendedPictograms;
  return rules;
}

// A pair in the pictogram rows: F8 9F .. F8 FC and F9 40 .. F9 FC.
bool IsPictogramRowCode(int code) {
  return (code >= 0xF89F && code <= 0xF8FC) || (code >= 0xF940 && code <= 0xF9FC && code != 0xF97F);
}

bool IsOneOf(std::string_view value, std::initializer_list<std::string_view> names) {
  std::string lower(value);
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return std::find(names.begin(), names.end(), lower) != names.end();
}

int ToInt(std::string_view digits, int fallback) {
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return error == std::errc() && end != digits.data() ? value : fallback;
}

// An attribute of the output, its value quoted, with its quotes and angle brackets written as
// references; the page's own references stay, as the layout reads them.
void AppendAttribute(std::string& out, std::string_view name, std::string_view utf8Value) {
  out += ' ';
  out += name;
  out += "=\"";
  for (char c : utf8Value) {
    if (c == '"') {
      out += "&quot;";
    } else if (c == '<') {
      out += "&lt;";
    } else if (c == '>') {
      out += "&gt;";
    } else {
      out += c;
    }
  }
  out += '"';
}

class PageWriter {
 public:
  PageWriter(std::string_view bytes, const HandsetPageOptions& options, HandsetPage& page)
      : m_bytes(bytes), m_tokens(bytes), m_rules(RulesOf(options.profile)), m_page(page), m_out(page.html) {}

  void Write() {
    HtmlToken token;
    while (m_tokens.Next(token)) {
      switch (token.kind) {
        case HtmlToken::Kind::Text:
          Text(m_bytes.substr(token.begin, token.end - token.begin));
          break;
        case HtmlToken::Kind::StartTag:
          if (token.complete) StartTag(token);
          break;
        case HtmlToken::Kind::EndTag:
          if (token.complete) EndTag(token.name);
          break;
        case HtmlToken::Kind::Comment:
          break;
      }
    }
    while (!m_open.empty()) CloseTop();
  }

 private:
  struct List {
    char kind;  // 'u' bullets (ul, dir, menu), 'o' numbers, 'd' definitions
    int next = 1;
    char numbering = '1';
  };
  struct Open {
    std::string name;         // as the page opened it
    std::string_view output;  // the tag that closes it in the output; empty when none was written
    std::optional<List> list;  // a list's items so far
  };

  // Decoded, without the control characters a handset drew nothing for (NUL among them, which
  // would end the text early where it is read as a C string).
  static std::string Utf8(std::string_view bytes) {
    std::string text = cp932::DecodeCp932(bytes);
    std::erase_if(text, [](char c) {
      const auto byte = static_cast<unsigned char>(c);
      return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F;
    });
    return text;
  }

  void Line() { m_out += "<vm-line>"; }

  void Push(const HtmlToken& token, std::string_view output, std::string_view attributes = {}) {
    if (!output.empty()) {
      m_out += '<';
      m_out += output;
      m_out += attributes;
      m_out += '>';
    }
    m_open.push_back({token.name, output});
  }

  void CloseTop() {
    if (!m_open.back().output.empty()) {
      m_out += "</";
      m_out += m_open.back().output;
      m_out += '>';
    }
    const bool list = m_open.back().list.has_value();
    m_open.pop_back();
    if (list) Line();
  }

  // The innermost list open, or null.
  List* CurrentList() {
    for (auto open = m_open.rbegin(); open != m_open.rend(); ++open)
      if (open->list) return &*open->list;
    return nullptr;
  }

  // Closes what the page opened as `name` and everything opened inside it; nothing when it is
  // not open.
  bool CloseOpen(std::string_view name) {
    const auto found = std::find_if(m_open.rbegin(), m_open.rend(), [name](const Open& o) { return o.name == name; });
    if (found == m_open.rend()) return false;
    const std::size_t keep = static_cast<std::size_t>(m_open.rend() - found) - 1;
    while (m_open.size() > keep) CloseTop();
    return true;
  }

  void OpenList(char kind, const HtmlToken& token) {
    Line();
    List list{kind};
    if (kind == 'o') {
      const std::string_view type = token.Attribute("type");
      if (type == "a" || type == "A") list.numbering = type[0];
      list.next = ToInt(token.Attribute("start"), 1);
    }
    // Nested lists are indented; the outermost one starts at the margin, as the handsets drew it.
    Push(token, CurrentList() ? "blockquote" : "");
    m_open.back().list = list;
  }

  void ListItem(const HtmlToken& token) {
    Line();
    List* open = CurrentList();
    if (!open || open->kind == 'u') {
      m_out += "・";
      return;
    }
    List& list = *open;
    if (list.kind != 'o') return;
    list.next = ToInt(token.Attribute("value"), list.next);
    const int number = list.next++;
    if (list.numbering == '1' || number < 1) {
      m_out += std::to_string(number);
    } else {
      // a, b, .. z, aa, ab, ..
      std::string letters;
      for (int n = number; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>(list.numbering + (n - 1) % 26));
      m_out += letters;
    }
    m_out += '.';
  }

  void Field(std::string_view kind, std::string_view text, int size = 0, int rows = 0, bool checked = false) {
    m_out += "<vm-field";
    AppendAttribute(m_out, "kind", kind);
    if (!text.empty()) AppendAttribute(m_out, "text", text);
    if (size > 0) AppendAttribute(m_out, "size", std::to_string(size));
    if (rows > 0) AppendAttribute(m_out, "rows", std::to_string(rows));
    if (checked) m_out += " checked";
    m_out += '>';
  }

  void Input(const HtmlToken& token) {
    const std::string_view type = token.Attribute("type", "text");
    const std::string value = Utf8(token.Attribute("value"));
    if (IsOneOf(type, {"text", "password"})) {
      std::string shown = value;
      if (IsOneOf(type, {"password"})) {
        std::size_t characters = 0;
        for (std::size_t i = 0; i < value.size(); i += std::max<std::size_t>(1, utf8::ReadUtf8(value, i).length))
          ++characters;
        shown.assign(characters, '*');
      }
      Field("text", shown, ToInt(token.Attribute("size"), 0));
    } else if (IsOneOf(type, {"checkbox", "radio"})) {
      Field(IsOneOf(type, {"radio"}) ? "radio" : "checkbox", {}, 0, 0, token.HasAttribute("checked"));
    } else if (IsOneOf(type, {"submit", "reset"})) {
      const bool submit = IsOneOf(type, {"submit"});
      Field("button", value.empty() ? (submit ? kSubmitLabel : kResetLabel) : std::string_view(value));
    }
  }

  // A select and its options, up to </select>: drawn as the option shown, the one selected or
  // else the first.
  void Select() {
    std::string first, selected;
    bool inOption = false, optionSelected = false, anySelected = false;
    std::string option;
    const auto endOption = [&] {
      if (!inOption) return;
      std::string text = Utf8(option);
      if (first.empty()) first = text;
      if (optionSelected && !anySelected) {
        selected = text;
        anySelected = true;
      }
      inOption = false;
    };
    HtmlToken token;
    while (m_tokens.Next(token)) {
      if (token.kind == HtmlToken::Kind::Text) {
        if (inOption) option.append(m_bytes.substr(token.begin, token.end - token.begin));
      } else if (token.name == "option") {
        endOption();
        if (token.kind == HtmlToken::Kind::StartTag) {
          inOption = true;
          optionSelected = token.HasAttribute("selected");
          option.clear();
        }
      } else if (token.name == "select") {
        break;
      }
    }
    endOption();
    Field("select", Trimmed(anySelected ? selected : first));
  }

  static std::string Trimmed(std::string text) {
    for (char& c : text)
      if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
  }

  void TextArea(const HtmlToken& tag) {
    HtmlToken token;
    std::string text;
    if (m_tokens.NextRawText("textarea", token)) text = Utf8(m_bytes.substr(token.begin, token.end - token.begin));
    Field("textarea", text, ToInt(tag.Attribute("cols"), 0), ToInt(tag.Attribute("rows"), 0));
  }

  void SkipRawText(std::string_view name) {
    HtmlToken token;
    m_tokens.NextRawText(name, token);
  }

  void Image(const HtmlToken& token) {
    if (const int picture = PreviewPictogramTag(token)) {
      PictogramTag(picture);
      return;
    }
    const std::string_view src = token.Attribute("src");
    if (src.empty()) return;
    std::string attributes;
    AppendAttribute(attributes, "src", Utf8(src));
    for (std::string_view name : {"width", "height", "alt"})
      if (token.HasAttribute(name)) AppendAttribute(attributes, name, Utf8(token.Attribute(name)));
    const std::string_view align = token.Attribute("align");
    if (IsOneOf(align, {"top", "middle"})) AppendAttribute(attributes, "align", align);
    m_out += "<img";
    m_out += attributes;
    m_out += '>';
  }

  void PictogramTag(int picture) {
    m_out += "<vm-pictogram src=\"../img/";
    m_out += std::to_string(picture);
    m_out += ".gif\">";
  }

  // A pictogram written raw or as a reference, by its code.
  void Pictogram(int code) {
    const bool extended = pictogram::IsExtendedPictogramCode(code);
    const int picture = PictogramPicture(code);
    if (picture == 0 || (extended && !m_rules.extendedPictograms)) {
      m_out += kMissingCharacter;
    } else {
      PictogramTag(picture);
    }
  }

  void StartTag(const HtmlToken& token) {
    const std::string& name = token.name;
    std::string attributes;
    if (name == "a") {
      CloseOpen("a");
      const std::string_view href = token.Attribute("href");
      const std::string_view key = token.Attribute("accesskey");
      if (token.HasAttribute("href")) AppendAttribute(attributes, "href", Utf8(href));
      if (token.HasAttribute("name")) AppendAttribute(attributes, "name", Utf8(token.Attribute("name")));
      if (token.HasAttribute("href") && key.size() == 1 && IsAccessKey(key[0]))
        m_page.accessKeys.push_back({key[0], DecodeCharacterReferences(Utf8(href))});
      Push(token, "a", attributes);
    } else if (name == "font") {
      if (m_rules.colours && token.HasAttribute("color")) {
        AppendAttribute(attributes, "color", Utf8(token.Attribute("color")));
        Push(token, "font", attributes);
      } else {
        Push(token, {});
      }
    } else if (name == "blink" || name == "marquee") {
      if (!m_rules.marqueeAndBlink) {
        Push(token, {});
        return;
      }
      if (name == "marquee") {
        for (std::string_view attribute : {"behavior", "direction"})
          if (token.HasAttribute(attribute)) AppendAttribute(attributes, attribute, Utf8(token.Attribute(attribute)));
        if (m_rules.colours && token.HasAttribute("bgcolor"))
          AppendAttribute(attributes, "bgcolor", Utf8(token.Attribute("bgcolor")));
      }
      m_page.animated = true;
      Push(token, name == "blink" ? "blink" : "marquee", attributes);
    } else if (name == "div" || name == "center" || name == "blockquote" ||
               (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6')) {
      const bool heading = name[0] == 'h';
      if (name != "blockquote" && token.HasAttribute("align"))
        AppendAttribute(attributes, "align", Utf8(token.Attribute("align")));
      Push(token, heading ? "div" : name == "div" ? "div" : name == "center" ? "center" : "blockquote", attributes);
    } else if (name == "p") {
      if (token.HasAttribute("align")) AppendAttribute(attributes, "align", Utf8(token.Attribute("align")));
      m_out += "<p" + attributes + ">";
    } else if (name == "br") {
      m_out += "<br>";
    } else if (name == "hr") {
      for (std::string_view attribute : {"align", "size", "width"})
        if (token.HasAttribute(attribute)) AppendAttribute(attributes, attribute, Utf8(token.Attribute(attribute)));
      if (token.HasAttribute("noshade")) attributes += " noshade";
      if (m_rules.hrColour && token.HasAttribute("color"))
        AppendAttribute(attributes, "color", Utf8(token.Attribute("color")));
      m_out += "<hr" + attributes + ">";
    } else if (name == "img") {
      Image(token);
    } else if (name == "body") {
      if (m_bodySeen) return;
      m_bodySeen = true;
      if (m_rules.colours)
        for (std::string_view attribute : {"bgcolor", "text", "link"})
          if (token.HasAttribute(attribute)) AppendAttribute(attributes, attribute, Utf8(token.Attribute(attribute)));
      m_out += "<body" + attributes + ">";
    } else if (name == "ul" || name == "dir" || name == "menu") {
      OpenList('u', token);
    } else if (name == "ol") {
      OpenList('o', token);
    } else if (name == "dl") {
      OpenList('d', token);
    } else if (name == "li") {
      ListItem(token);
    } else if (name == "dt") {
      Line();
    } else if (name == "dd") {
      Line();
      m_out += "　";
    } else if (name == "pre") {
      Line();
      m_inPre = true;
      m_preLineEmpty = true;
      m_preFirstLine = true;
      m_preColumn = 0;
    } else if (name == "plaintext") {
      Line();
      m_inPre = true;
      m_preLineEmpty = m_preFirstLine = true;
      m_preColumn = 0;
      Text(m_tokens.TakeRest());
    } else if (name == "form") {
      Line();
    } else if (name == "input") {
      Input(token);
    } else if (name == "select") {
      Select();
    } else if (name == "textarea") {
      TextArea(token);
    } else if (name == "script" || name == "style" || name == "title" || name == "xmp") {
      SkipRawText(name);
    }
  }

  void EndTag(const std::string& name) {
    if (name == "p" || name == "form") {
      Line();
    } else if (name == "pre") {
      if (m_inPre) {
        m_inPre = false;
        Line();
      }
    } else {
      CloseOpen(name);
    }
  }

  // Text of the page: pictograms and their references become pictures, a stray '<' is text;
  // inside pre, spaces and line ends are kept.
  void Text(std::string_view bytes) {
    std::size_t run = 0;
    const auto flush = [&](std::size_t end) {
      if (end > run) m_out += Utf8(bytes.substr(run, end - run));
    };
    std::size_t i = 0;
    while (i < bytes.size()) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      if (byte == '&' && i + 2 < bytes.size() && bytes[i + 1] == '#') {
        // The text before goes out first: a reference writes its picture or text at once.
        flush(i);
        run = i;
        if (const std::size_t length = Reference(bytes.substr(i))) {
          i += length;
          run = i;
          m_preLineEmpty = false;
          continue;
        }
      }
      if (byte == '<') {
        flush(i);
        m_out += "&lt;";
        run = ++i;
        continue;
      }
      if (m_inPre && (byte == '\r' || byte == '\n' || byte == ' ' || byte == '\t')) {
        flush(i);
        i = PreWhitespace(bytes, i);
        run = i;
        continue;
      }
      // As the codec decodes: a lead byte takes only a byte that can trail it, so that a '<'
      // after a lead byte is still a '<' (and written as one above).
      const std::size_t length =
          sjis::IsLeadByte(byte) && i + 1 < bytes.size() && sjis::IsTrailByte(static_cast<unsigned char>(bytes[i + 1]))
              ? 2
              : 1;
      if (length == 2) {
        const int code = byte << 8 | static_cast<unsigned char>(bytes[i + 1]);
        if (IsPictogramRowCode(code)) {
          flush(i);
          Pictogram(code);
          i += 2;
          run = i;
          m_preColumn += 2;
          m_preLineEmpty = false;
          continue;
        }
      }
      i += length;
      m_preColumn += static_cast<int>(length);
      m_preLineEmpty = false;
    }
    flush(bytes.size());
  }

  // A line end, space or tab inside pre at bytes[i]; where the text goes on.
  std::size_t PreWhitespace(std::string_view bytes, std::size_t i) {
    const char c = bytes[i];
    if (c == ' ' || c == '\t') {
      const int spaces = c == ' ' ? 1 : kTabStop - m_preColumn % kTabStop;
      for (int k = 0; k < spaces; ++k) m_out += "&nbsp;";
      m_preColumn += spaces;
      m_preLineEmpty = false;
      return i + 1;
    }
    // CR LF, and the CR CR LF a text-mode write makes of it, end one line; a CR alone ends one.
    std::size_t end = i;
    while (end < bytes.size() && bytes[end] == '\r') ++end;
    int breaks = 1;
    if (end < bytes.size() && bytes[end] == '\n') {
      ++end;
    } else if (c == '\r') {
      breaks = static_cast<int>(end - i);
    } else {
      end = i + 1;
    }
    for (int k = 0; k < breaks; ++k) {
      // The line end right after <pre> is not drawn, as browsers do.
      if (!(m_preFirstLine && m_preLineEmpty)) m_out += "<br>";
      m_preFirstLine = false;
      m_preLineEmpty = true;
    }
    m_preColumn = 0;
    return end;
  }

  // A numeric reference at the start of `text` ("&#63647;", "&#xE63E;") that the handset drew as
  // a pictogram, or one the rules leave as text that no handset drew: written out and its
  // length given. 0 for any other reference, which stays as it is.
  std::size_t Reference(std::string_view text) {
    const bool hex = text.size() > 3 && (text[2] == 'x' || text[2] == 'X');
    std::size_t i = hex ? 3 : 2;
    long value = 0;
    const std::size_t digitsStart = i;
    while (i < text.size() && i - digitsStart < 8) {
      const char c = text[i];
      int digit = -1;
      if (c >= '0' && c <= '9') digit = c - '0';
      if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      if (digit < 0) break;
      value = value * (hex ? 16 : 10) + digit;
      ++i;
    }
    if (i == digitsStart || i >= text.size() || text[i] != ';') return 0;
    const std::size_t length = i + 1;
    int code = 0;
    if (hex) {
      if (value < 0xE63E || value > 0xE757) return 0;
      std::string character;
      utf8::AppendUtf8(character, static_cast<char32_t>(value));
      const std::string bytes = cp932::EncodeCp932(character).bytes;
      if (bytes.size() != 2) return 0;
      code = static_cast<unsigned char>(bytes[0]) << 8 | static_cast<unsigned char>(bytes[1]);
      if (!m_rules.hexPictograms) code = 0;
    } else {
      if (value < kFirstPictogramCode || value > pictogram::kLastExtendedCode) return 0;
      code = static_cast<int>(value);
      // Decimal references of the extended pictograms never worked.
      if (code >= pictogram::kFirstExtendedCode || PictogramPicture(code) == 0) code = 0;
    }
    if (code != 0) {
      Pictogram(code);
    } else {
      // Shown as the text it is.
      m_out += "&amp;";
      m_out += text.substr(1, length - 1);
    }
    return length;
  }

  std::string_view m_bytes;
  HtmlTokenizer m_tokens;
  Rules m_rules;
  HandsetPage& m_page;
  std::string& m_out;
  std::vector<Open> m_open;
  bool m_bodySeen = false;
  bool m_inPre = false;
  bool m_preLineEmpty = true;
  bool m_preFirstLine = false;
  int m_preColumn = 0;
};

}  // namespace

const AccessKeyLink* HandsetPage::FindAccessKey(char key) const {
  for (const AccessKeyLink& link : accessKeys)
    if (link.key == key) return &link;
  return nullptr;
}

HandsetPage MakeHandsetPage(std::string_view previewBytes, const HandsetPageOptions& options) {
  HandsetPage page;
  const std::size_t shown = std::min(options.cutOffset.value_or(previewBytes.size()), previewBytes.size());
  page.cut = shown < previewBytes.size();
  page.html.reserve(shown + shown / 4);
  PageWriter(previewBytes.substr(0, shown), options, page).Write();
  if (page.cut) {
    page.html += "<vm-cut>";
    for (char c : options.cutMark) page.html += c == '<' ? std::string_view("&lt;") : std::string_view(&c, 1);
    page.html += "</vm-cut>";
  }
  return page;
}

}  // namespace velmora::handset
