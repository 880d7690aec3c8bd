/*
 * Runs argument lists through the preview program's command-line parser and compares the job,
 * files and options it returns, or the start of its error message. Each case is one row of a
 * table, and a single parameterized test reads them all. Accepted lines are checked field by
 * field; rejected ones by message alone.
 */
#include "app/PreviewCommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using velmora::PreviewCommandLine;
using Job = PreviewCommandLine::Job;

// The rows fill these members by position, so their order matters and a new one belongs at the
// end. The defaults let a row stop early; to reach the last member, as no_pictures does, it must
// spell out those before it.
struct CommandCase {
  const char* name;
  std::vector<std::string_view> arguments;
  Job job;
  std::vector<std::string> files;
  std::string error = {};  // the start of the message, empty for none
  std::string handset = {};
  bool recursive = false;
  bool emoji = false;
  // True by default, unlike the other switches, because the option for it turns pictures off.
  bool pictures = true;
};

void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }

class PreviewCommandLineTest : public testing::TestWithParam<CommandCase> {};

TEST_P(PreviewCommandLineTest, Parses) {
  const CommandCase& c = GetParam();
  // The arguments come without the program's name: the plain page case passes a.jsp as its first
  // element.
  const PreviewCommandLine line = velmora::ParsePreviewCommandLine(c.arguments);
  // Any message starts with the empty string, so the second half is needed: it catches a message
  // where none was expected.
  EXPECT_TRUE(line.m_error.starts_with(c.error) && line.m_error.empty() == c.error.empty()) << line.m_error;
  // A rejected line is judged by its message alone, so the job and files written in such a row,
  // like Job::Check in two_jobs, are not compared.
  if (!c.error.empty()) return;
  EXPECT_EQ(line.m_job, c.job);
  EXPECT_EQ(line.m_files, c.files);
  EXPECT_EQ(line.m_handset, c.handset);
  EXPECT_EQ(line.m_recursive, c.recursive);
  EXPECT_EQ(line.m_emoji, c.emoji);
  EXPECT_EQ(line.m_usePictograms, c.pictures);
}

// A lone dash counts as a file, and after a double dash even --check is one. Options may follow
// the files, as the handset_without_name row shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreviewCommandLineTest,
    testing::Values(
        CommandCase{"page", {"a.jsp"}, Job::Preview, {"a.jsp"}},
        CommandCase{"standard_input", {"-"}, Job::Preview, {"-"}},
        CommandCase{"no_pictures", {"--no-pictograms", "a.jsp"}, Job::Preview, {"a.jsp"}, "", "", false, false, false},
        CommandCase{"dash_dash_ends_options", {"--", "--check"}, Job::Preview, {"--check"}},
        CommandCase{"check_files", {"--check", "a.jsp", "b.jsp"}, Job::Check, {"a.jsp", "b.jsp"}},
        CommandCase{"check_sites", {"-r", "--check", "--handset", "D501i", "s1", "s2"}, Job::Check, {"s1", "s2"}, "",
                    "D501i", true},
        CommandCase{"handset_with_equals", {"--check", "--handset=N905i", "a.jsp"}, Job::Check, {"a.jsp"}, "", "N905i"},
        CommandCase{"export", {"--export", "--emoji", "site", "out"}, Job::Export, {"site", "out"}, "", "", false, true},
        CommandCase{"handsets", {"--handsets"}, Job::Handsets, {}},
        CommandCase{"help", {"--help"}, Job::Help, {}},
        CommandCase{"nothing", {}, Job::Preview, {}, "no FILE given"},
        CommandCase{"two_pages", {"a.jsp", "b.jsp"}, Job::Preview, {}, "more than one FILE"},
        CommandCase{"unknown_option", {"--bogus", "a.jsp"}, Job::Preview, {}, "unknown option: --bogus"},
        CommandCase{"check_without_files", {"--check", "-r"}, Job::Check, {}, "no FOLDER given"},
        CommandCase{"export_with_one_folder", {"--export", "site"}, Job::Export, {}, "--export needs SOURCE and TARGET"},
        CommandCase{"two_jobs", {"--check", "--export", "a", "b"}, Job::Check, {}, "--check and --export cannot"},
        CommandCase{"recursive_without_check", {"-r", "a.jsp"}, Job::Preview, {}, "-r does not go with"},
        CommandCase{"emoji_with_check", {"--check", "--emoji", "a.jsp"}, Job::Check, {}, "--emoji does not go with --check"},
        CommandCase{"handset_without_name", {"--check", "a.jsp", "--handset"}, Job::Check, {}, "--handset needs a NAME"},
        CommandCase{"handset_for_a_preview", {"--handset", "D501i", "a.jsp"}, Job::Preview, {}, "--handset does not go"},
        CommandCase{"handsets_with_a_file", {"--handsets", "a.jsp"}, Job::Handsets, {}, "--handsets takes no FILE"}),
    [](const testing::TestParamInfo<CommandCase>& info) { return std::string(info.param.name); });

}  // namespace
