// Printing: the layout of the text, and real print jobs through a private print system with a
// PDF printer (tests/cups/pdf-printer.sh), read back with pdftotext.
#include "ui/print/PagePrintout.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "res/StringTable.h"
#include "res/resource.h"
#include "tests/support/TestFiles.h"

namespace fs = std::filesystem;
using velmora::ui::LayOutText;
using velmora::ui::PrintedLine;
using velmora::ui::PrintTarget;

namespace {

// Every character 10 wide, except a full-width one (U+3000 and above), 20.
std::vector<int> FakeMeasure(const wxString& text) {
  // Each entry is the x of that character's right edge from the start of the text, not its own
  // width: "aあ" gives {10, 30}. Half-width katakana lie above U+3000 too, so here they count as
  // 20.
  std::vector<int> widths;
  int x = 0;
  for (wxUniChar c : text) widths.push_back(x += c.GetValue() >= 0x3000 ? 20 : 10);
  return widths;
}

// A line as "x:text|x:text".
std::string Show(const PrintedLine& line) {
  // A line without pieces comes out as "", which is how the cases below write an empty line.
  std::string shown;
  for (const auto& piece : line) {
    if (!shown.empty()) shown += "|";
    shown += std::to_string(piece.x) + ":" + piece.text.utf8_string();
  }
  return shown;
}

// One row of the layout table: `name` labels a failure, and `lines` holds the expected lines in
// the form Show() gives them.
struct LayoutCase {
  const char* name;
  const char* text;
  std::vector<std::string> lines;
};

TEST(PagePrintoutTest, LaysOutLinesTabsAndWraps) {
  // The page is 100 wide with tab stops every 40, so a line holds ten narrow or five full-width
  // characters. In "ab\tcdefghij" the tab moves from 20 to 40, which leaves room for six
  // characters, and "ij" wraps. In "abcdefghi\tx" the text ends at 90 and the next stop, 120, is
  // past the edge, so "x" starts a line at 0.
  const LayoutCase cases[] = {
      {"empty", "", {""}},
      {"three kinds of line break", "a\r\nb\rc\nd", {"0:a", "0:b", "0:c", "0:d"}},
      {"empty lines stay, a final break adds none", "a\n\n\nb\n", {"0:a", "", "", "0:b"}},
      {"fits exactly", "0123456789", {"0:0123456789"}},
      {"wraps after the last space that fits", "abc def ghijk", {"0:abc def ", "0:ghijk"}},
      {"a word longer than the line is cut", "abcdefghijklmno", {"0:abcdefghij", "0:klmno"}},
      {"full-width text wraps by width", "あいうえおかきく", {"0:あいうえお", "0:かきく"}},
      {"tab to the next stop", "a\tb\tc", {"0:a|40:b|80:c"}},
      {"a tab past the edge starts a line", "a\tb\t\tc", {"0:a|40:b", "0:c"}},
      {"a tab at the very edge", "abcdefghi\tx", {"0:abcdefghi", "0:x"}},
      {"text after a tab wraps", "ab\tcdefghij", {"0:ab|40:cdefgh", "0:ij"}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> shown;
    for (const PrintedLine& line : LayOutText(wxString::FromUTF8(c.text), 100, 40, FakeMeasure))
      shown.push_back(Show(line));
    EXPECT_EQ(shown, c.lines);
  }
  // A character wider than the page stands alone rather than vanishing.
  const auto narrow = LayOutText(wxString::FromUTF8("あい"), 15, 40, FakeMeasure);
  // Neither 20-wide character fits in 15, yet each still gets a line, so there are two lines. The
  // size is asserted first because narrow[0] is read next.
  ASSERT_EQ(narrow.size(), 2u);
  EXPECT_EQ(Show(narrow[0]), "0:あ");
}

// Records the message boxes and answers them with OK. Other dialogs run as they are: printing
// without a prompt goes through the ShowModal of a print dialog that shows nothing.
class MessageRecorder : public wxModalDialogHook {
 public:
  // The hook is in force just as long as the object lives, so a test declares it before the first
  // PrintText call. Unregistering in the destructor keeps wx from calling a destroyed hook.
  MessageRecorder() { Register(); }
  ~MessageRecorder() override { Unregister(); }
  std::vector<wxString> messages;

 protected:
  // wxID_NONE lets the dialog run as usual. Any other value becomes the result of ShowModal
  // without the dialog being shown, so a message box can't block the test.
  int Enter(wxDialog* dialog) override {
    auto* box = dynamic_cast<wxMessageDialogBase*>(dialog);
    if (!box) return wxID_NONE;
    messages.push_back(box->GetMessage());
    return wxID_OK;
  }
  void Exit(wxDialog*) override {}
};

using velmora::test::Shell;

// Gives each test a print server and queue of its own, started and stopped by the script, and
// reads the results from the PDF files in m_dir/out.
class PrintJobTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder and queue names keeps test programs running at the same time
    // apart. What an earlier run left under the same name is removed before the start.
    m_dir = fs::temp_directory_path() / ("velmora-print-" + std::to_string(getpid()));
    m_queue = "VelmoraTest" + std::to_string(getpid());
    m_script = std::string(VELMORA_TEST_DATA_DIR) + "/../cups/pdf-printer.sh";
    fs::remove_all(m_dir);
    // Error output is merged in, so the server's address is looked for from the end, and the whole
    // output explains the skip if there is none. After a skip TearDown still runs, but m_started
    // is false, so it stops nothing and just removes the folder.
    const std::string output = Shell(m_script + " start " + m_dir.string() + " " + m_queue + " 2>&1");
    const std::string prefix = "CUPS_SERVER=";
    const std::size_t at = output.rfind(prefix);
    if (at == std::string::npos) GTEST_SKIP() << output;
    std::string server = output.substr(at + prefix.size());
    server.erase(server.find_last_not_of("\n") + 1);
    // Before GTK's print system first looks for printers, which reads it once.
    setenv("CUPS_SERVER", server.c_str(), 1);
    m_started = true;
  }
  void TearDown() override {
    if (m_started) {
      EXPECT_EQ(std::system((m_script + " stop " + m_dir.string() + " " + m_queue).c_str()), 0)
          << "the print server did not end";
    }
    fs::remove_all(m_dir);
  }

  // The PDF files once every job has ended (or after a minute).
  std::vector<fs::path> FinishedPdfs() {
    // An empty queue alone isn't enough, since it is also empty before the job arrives; a PDF must
    // exist as well. After 600 rounds of 100 ms the method returns whatever is there, and the
    // caller's size check fails.
    for (int i = 0; i < 600; ++i) {
      if (Shell("lpstat -o 2>/dev/null").empty() && !Pdfs().empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return Pdfs();
  }
  // The directory order is unspecified, so the tests assert that there is exactly one file before
  // they use pdfs[0].
  std::vector<fs::path> Pdfs() {
    std::vector<fs::path> pdfs;
    for (const auto& entry : fs::directory_iterator(m_dir / "out"))
      if (entry.path().extension() == ".pdf") pdfs.push_back(entry.path());
    return pdfs;
  }
  static wxFont EditorFont() {
    return wxFont(wxFontInfo(12).FaceName("IPAGothic").Family(wxFONTFAMILY_MODERN));
  }

  fs::path m_dir;
  std::string m_queue;
  std::string m_script;
  bool m_started = false;
};

TEST_F(PrintJobTest, PrintsOnTheDefaultPrinterWithoutADialog) {
  wxString text = wxString::FromUTF8("<%@ page contentType=\"text/html; charset=Shift_JIS\" %>\r\n"
                                     "<p>ｉモードのページです。半角ｶﾀｶﾅも。</p>\r\n");
  // With the two lines before and the one after, the text has 93 lines, which the checks below
  // expect on two sheets.
  for (int i = 1; i <= 90; ++i) text += wxString::Format("line %d\r\n", i);  // more than a sheet holds
  text += "last line";
  MessageRecorder messages;
  ASSERT_TRUE(velmora::ui::PrintText(nullptr, text, EditorFont(), "index.jsp", PrintTarget::DefaultPrinter));
  EXPECT_TRUE(messages.messages.empty());

  const auto pdfs = FinishedPdfs();
  ASSERT_EQ(pdfs.size(), 1u);
  const std::string pdf = pdfs[0].string();
  const std::string printed = Shell("pdftotext -layout '" + pdf + "' -");
  // "index.jsp" isn't part of the text, so finding it shows that the title is printed; "1 / 2" and
  // "2 / 2" likewise come from the page numbering.
  for (const char* expected : {"index.jsp", "<%@ page contentType=\"text/html; charset=Shift_JIS\" %>",
                               "ｉモードのページです。半角ｶﾀｶﾅも。", "line 1", "line 90", "last line", "1 / 2", "2 / 2"})
    EXPECT_NE(printed.find(expected), std::string::npos) << expected << " in\n" << printed;
  EXPECT_TRUE(std::regex_search(Shell("pdfinfo '" + pdf + "'"), std::regex("\nPages: +2\n")));
}

TEST_F(PrintJobTest, PrintsOnANamedPrinter) {
  MessageRecorder messages;
  ASSERT_TRUE(velmora::ui::PrintText(nullptr, "named", EditorFont(), "a.jsp", PrintTarget::NamedPrinter,
                                     wxString::FromUTF8(m_queue)));
  const auto pdfs = FinishedPdfs();
  ASSERT_EQ(pdfs.size(), 1u);
  EXPECT_NE(Shell("pdftotext '" + pdfs[0].string() + "' -").find("named"), std::string::npos);
  EXPECT_TRUE(messages.messages.empty());
}

TEST_F(PrintJobTest, APrinterThatCannotBeOpenedPrintsNothing) {
  MessageRecorder messages;
  EXPECT_FALSE(velmora::ui::PrintText(nullptr, "never", EditorFont(), "a.jsp", PrintTarget::NamedPrinter,
                                      "NoSuchPrinter"));
  // A queue that refuses jobs cannot be opened either.
  Shell("cupsreject " + m_queue + " 2>/dev/null");
  EXPECT_FALSE(velmora::ui::PrintText(nullptr, "never", EditorFont(), "a.jsp", PrintTarget::DefaultPrinter));
  const wxString expected = wxString::FromUTF8(std::string(velmora::res::LoadString(AFX_IDP_FAILED_TO_START_PRINT)));
  // One message for each of the two failed calls, in order.
  EXPECT_EQ(messages.messages, (std::vector<wxString>{expected, expected}));
  // A job sent by mistake would take a while to show up, so the checks for nothing wait first. "-W
  // all" lists completed jobs as well as waiting ones.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  EXPECT_TRUE(Pdfs().empty());
  EXPECT_EQ(Shell("lpstat -W all -o 2>/dev/null"), "");
}

// Answers GTK's print dialog once it is shown and has chosen a printer: `response` is
// GTK_RESPONSE_CANCEL or GTK_RESPONSE_OK. Gives up (cancels) after twenty seconds.
void AnswerPrintDialog(GtkResponseType response) {
  // Lives on the heap because the timer outlasts this function; the callback deletes it on the one
  // path that also removes the timer.
  struct Answer {
    GtkResponseType response;
    int polls = 0;
  };
  // Must be set up before PrintText, which blocks in the modal dialog; the timer then fires from
  // the dialog's own event loop.
  g_timeout_add(50, [](gpointer data) -> gboolean {
    auto* answer = static_cast<Answer*>(data);
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* dialog = nullptr;
    for (GList* w = windows; w; w = w->next)
      if (GTK_IS_PRINT_UNIX_DIALOG(w->data) && gtk_widget_get_visible(GTK_WIDGET(w->data))) dialog = GTK_WIDGET(w->data);
    g_list_free(windows);
    const bool ready = dialog && gtk_print_unix_dialog_get_selected_printer(GTK_PRINT_UNIX_DIALOG(dialog));
    // Polls count only while the dialog isn't ready: 400 of them at 50 ms make the twenty seconds.
    // If no dialog has appeared by then, the timer ends without answering.
    if (!ready && ++answer->polls < 400) return G_SOURCE_CONTINUE;
    if (dialog) gtk_dialog_response(GTK_DIALOG(dialog), ready ? answer->response : GTK_RESPONSE_CANCEL);
    delete answer;
    return G_SOURCE_REMOVE;
  }, new Answer{response});
}

TEST_F(PrintJobTest, AfterThePrintDialogCancelPrintsNothingAndPrintPrintsThePage) {
  MessageRecorder messages;
  AnswerPrintDialog(GTK_RESPONSE_CANCEL);
  EXPECT_FALSE(velmora::ui::PrintText(nullptr, "cancelled", EditorFont(), "a.jsp", PrintTarget::Dialog));
  AnswerPrintDialog(GTK_RESPONSE_OK);
  EXPECT_TRUE(velmora::ui::PrintText(nullptr, "<p>from the dialog</p>", EditorFont(), "b.jsp", PrintTarget::Dialog));
  const auto pdfs = FinishedPdfs();
  // Both calls share one queue, so a single PDF, holding the second text, shows that the cancelled
  // call sent no job.
  ASSERT_EQ(pdfs.size(), 1u);
  const std::string printed = Shell("pdftotext '" + pdfs[0].string() + "' -");
  EXPECT_NE(printed.find("<p>from the dialog</p>"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("cancelled"), std::string::npos) << printed;
  EXPECT_TRUE(messages.messages.empty());
}

TEST(PrinterSearchTest, NoPrintSystemMeansNoPrinterInsteadOfWaitingForEver) {
  // Nothing listens at this path. The setting stays in the process's environment, and
  // PrintJobTest's SetUp replaces it with its own server.
  setenv("CUPS_SERVER", "/nonexistent/velmora-cups.sock", 1);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(velmora::ui::FindUsablePrinter("", 1500), "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

}  // namespace
