// The JSP-to-preview conversion on generated pages dense with every kind of construct. Time
// should grow in proportion to the page size.
#include <benchmark/benchmark.h>

#include <string>

#include "preview/JspConverter.h"

namespace velmora {
namespace {

// One screenful of an i-mode page in code page 932: directive, comment, scriptlets, an empty
// "<%>" block, expressions with characters to escape and a pictogram, quoted and unquoted
// property-output tags, action and end tags (one with ">" inside a quoted value), pictogram
// references, and Japanese text whose trail bytes spell attribute names.
constexpr char kFragment[] =
    "<%@ page contentType=\"text/html; charset=Shift_JIS\" %>\n"
    "<html><head><title>\x8e\x9f\x82\xd6</title></head><body>\n"
    "<%-- \x83\x6e\x83\x70 comment --%>\n"
    "<% String s = request.getParameter(\"q\"); if (s == null) s = \"\"; %>\n"
    "<p>\x82\xb1\x82\xf1\x82\xc9\x82\xbf\x82\xcd <%= s + \"&\" + \"<b>\" %> \x83\x69\x83\x6e</p><%>\n"
    "<jsp:getProperty name=\"user\" property=\"nickName\" />\n"
    "<jsp:getProperty note=\"\x83\x6e" "ame\" name=user property=age/>\n"
    "<jsp:useBean id=\"user\" class=\"example.User\" scope=\"session\"></jsp:useBean>\n"
    "<jsp:include page=\"x.jsp\"><jsp:param name=\"a\" value=\"b>c\"/></jsp:include>\n"
    "&#63647;&#63888; <%=&#63888;%> <%= \"\x95\x5c\x8e\xa6\" %>\n"
    "<a href=\"next.jsp\" accesskey=\"1\">\x8e\x9f\x82\xd6</a><br>\n"
    "</body></html>\n";

void BM_ConvertJspToPreview(benchmark::State& state) {
  std::string page;
  while (page.size() < static_cast<std::size_t>(state.range(0))) page += kFragment;
  for (auto _ : state) {
    std::string html = ConvertJspToPreview(page);
    benchmark::DoNotOptimize(html.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(BM_ConvertJspToPreview)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

// Running Japanese text with an expression in each line: the searches have to tell lead bytes
// from trail bytes all the way, and many trail bytes here are also possible lead bytes.
constexpr char kJapaneseLine[] =
    "\x8a\xbf\x8e\x9a\x89\xbc\x96\xbc\x8c\xf0\x82\xb6\x82\xe8\x82\xcc\x95\xb6\x8f\xcd\x82\xaa\x92\xb7"
    "\x82\xad\x91\xb1\x82\xad\x92\x86\x82\xc9\x81\x41\x82\xc6\x82\xab\x82\xc7\x82\xab\x8e\xae"
    "<%= user.getName() %>"
    "\x82\xaa\x8c\xbb\x82\xea\x82\xe9\x81\x42\x95\x5c\x8e\xa6\x94\x5c\x97\xcd\x83\x5c\x83\x74\x83\x67<br>\n";

void BM_ConvertJapaneseText(benchmark::State& state) {
  std::string page;
  while (page.size() < static_cast<std::size_t>(state.range(0))) page += kJapaneseLine;
  for (auto _ : state) {
    std::string html = ConvertJspToPreview(page);
    benchmark::DoNotOptimize(html.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(page.size()));
}
BENCHMARK(BM_ConvertJapaneseText)->Arg(256 << 10)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmora
