/*
 * Table-driven checks of how ParseCommandLine turns an argument list into a shell command, a file
 * name, printer fields and the embedding flag. Each row becomes one test that starts from a fresh
 * CCommandLineInfo, parses the row's arguments and compares the outcome. The rows pin down which
 * switches care about case, what happens to surplus or unknown arguments, and when a leading '/'
 * means a path.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Cmd = CCommandLineInfo::ShellCommand;

// Fields after file have defaults, so most rows can stop early. Rows are filled by position: one
// that sets embedded must first spell out the three empty printer fields.
struct CommandLineCase {
  const char* name;
  std::vector<std::string> arguments;
  Cmd command;
  std::string file;
  std::string printer = {};
  std::string driver = {};
  std::string port = {};
  bool embedded = false;
};

// Named in test output by its name: printed as raw bytes it would show its padding.
void PrintTo(const CommandLineCase& c, std::ostream* os) { *os << c.name; }

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {};

// Members that a row leaves at their defaults are compared too, so a switch that wrongly fills a
// printer field or sets the embedding flag also fails.
TEST_P(CommandLineTest, Parses) {
  const CommandLineCase& c = GetParam();
  CCommandLineInfo info;
  ParseCommandLine(info, c.arguments);
  EXPECT_EQ(info.m_nShellCommand, c.command);
  EXPECT_EQ(info.m_strFileName, c.file);
  EXPECT_EQ(info.m_strPrinterName, c.printer);
  EXPECT_EQ(info.m_strDriverName, c.driver);
  EXPECT_EQ(info.m_strPortName, c.port);
  EXPECT_EQ(info.m_bRunEmbedded, c.embedded);
}

// The lambda at the end turns row names into test names, so they must be unique and use only
// letters, digits and underscores. In print_to, the four arguments after "/pt" fill file, printer,
// driver and port in that order, and the fifth, "extra", is dropped. In last_command_counts,
// "-Unregister" replaces the print command while the file name is still kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    testing::Values(
        CommandLineCase{"nothing", {}, Cmd::FileNew, ""},
        CommandLineCase{"relative_file", {"a.jsp"}, Cmd::FileOpen, "a.jsp"},
        // On this system an absolute path begins with '/': it is a file, not a switch.
        CommandLineCase{"absolute_file", {"/home/u/a.jsp"}, Cmd::FileOpen, "/home/u/a.jsp"},
        CommandLineCase{"absolute_file_named_like_a_wrong_case_switch", {"/P"}, Cmd::FileOpen, "/P"},
        CommandLineCase{"second_file_ignored", {"a.jsp", "b.jsp"}, Cmd::FileOpen, "a.jsp"},
        CommandLineCase{"print_dash", {"-p", "a.jsp"}, Cmd::FilePrint, "a.jsp"},
        CommandLineCase{"print_slash", {"/p", "/tmp/a.jsp"}, Cmd::FilePrint, "/tmp/a.jsp"},
        CommandLineCase{"print_after_file", {"a.jsp", "-p"}, Cmd::FilePrint, "a.jsp"},
        CommandLineCase{"print_is_case_sensitive", {"-P", "a.jsp"}, Cmd::FileOpen, "a.jsp"},
        CommandLineCase{"print_to", {"/pt", "a.jsp", "Office", "drv", "port1", "extra"},
                        Cmd::FilePrintTo, "a.jsp", "Office", "drv", "port1"},
        // Only arguments after "pt" are printer fields; one before it is ignored.
        CommandLineCase{"print_to_fields_follow_the_switch", {"a.jsp", "x", "-pt", "Office"},
                        Cmd::FilePrintTo, "a.jsp", "Office"},
        CommandLineCase{"print_to_is_case_sensitive", {"-PT", "a.jsp", "Office"}, Cmd::FileOpen, "a.jsp"},
        CommandLineCase{"unregister_any_case", {"-uNrEgIsTeR"}, Cmd::AppUnregister, ""},
        CommandLineCase{"unregserver_slash", {"/UNREGSERVER"}, Cmd::AppUnregister, ""},
        CommandLineCase{"register_any_case", {"/rEgIsTeR"}, Cmd::AppRegister, ""},
        CommandLineCase{"regserver", {"-Regserver"}, Cmd::AppRegister, ""},
        CommandLineCase{"unregister_with_embedding", {"-Unregister", "/embedding"}, Cmd::AppUnregister,
                        "", "", "", "", true},
        CommandLineCase{"embedding_and_automation_change_nothing", {"-Embedding", "-automation", "a.jsp"},
                        Cmd::FileOpen, "a.jsp", "", "", "", true},
        CommandLineCase{"dde_exact_case", {"-dde", "a.jsp"}, Cmd::FileDDE, "a.jsp"},
        CommandLineCase{"dde_wrong_case_is_unknown", {"-DDE"}, Cmd::FileNew, ""},
        CommandLineCase{"unknown_dash_switch_ignored", {"-x", "--verbose", "a.jsp"}, Cmd::FileOpen, "a.jsp"},
        CommandLineCase{"last_command_counts", {"-p", "-Unregister", "a.jsp"}, Cmd::AppUnregister, "a.jsp"},
        CommandLineCase{"lone_dash_is_a_switch", {"-", "a.jsp"}, Cmd::FileOpen, "a.jsp"},
        CommandLineCase{"root_alone_is_a_path", {"/"}, Cmd::FileOpen, "/"}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return std::string(info.param.name); });

}  // namespace
