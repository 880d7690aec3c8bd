/*
 * Turns the editor's arguments into one shell command with its file and printer fields. Each
 * argument is first sorted into switch or plain word; switches set the command or a flag, and
 * plain words fill the file and then the printer fields. The arguments are taken strictly from
 * left to right, so the place of a switch among the words matters. Opening a file is settled last,
 * when no switch has chosen a command.
 */
#include "app/CommandLine.h"

#include <optional>
#include <string_view>

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Folds ASCII letters only, so the result does not depend on the locale and the bytes of UTF-8
    // text stay as they are.
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

enum class Switch { Print, PrintTo, Dde, Unregister, Register, Embedding, Automation };

std::optional<Switch> KnownSwitch(std::string_view word) {
  if (word == "p") return Switch::Print;
  if (word == "pt") return Switch::PrintTo;
  if (word == "dde") return Switch::Dde;
  if (EqualsIgnoringCase(word, "Unregister") || EqualsIgnoringCase(word, "Unregserver"))
    return Switch::Unregister;
  // The installer's: the registration that every start writes, without a window.
  if (EqualsIgnoringCase(word, "Register") || EqualsIgnoringCase(word, "Regserver")) return Switch::Register;
  if (EqualsIgnoringCase(word, "Embedding")) return Switch::Embedding;
  if (EqualsIgnoringCase(word, "Automation")) return Switch::Automation;
  return std::nullopt;
}

}  // namespace

bool IsCommandLineSwitch(const std::string& argument) {
  if (argument.size() >= 1 && argument[0] == '-') return true;
  if (argument.size() >= 2 && argument[0] == '/')
    return KnownSwitch(std::string_view(argument).substr(1)).has_value();
  return false;
}

void ParseCommandLine(CCommandLineInfo& info, const std::vector<std::string>& arguments) {
  bool haveFile = false;
  int printerFieldsTaken = 0;
  for (const std::string& argument : arguments) {
    if (IsCommandLineSwitch(argument)) {
      // A lone "-" leaves an empty word and "--p" leaves "-p"; neither is known, so both are
      // ignored.
      const auto known = KnownSwitch(std::string_view(argument).substr(1));
      if (!known) continue;  // unknown switches are ignored
      switch (*known) {
        case Switch::Print: info.m_nShellCommand = CCommandLineInfo::FilePrint; break;
        case Switch::PrintTo: info.m_nShellCommand = CCommandLineInfo::FilePrintTo; break;
        case Switch::Dde: info.m_nShellCommand = CCommandLineInfo::FileDDE; break;
        case Switch::Unregister: info.m_nShellCommand = CCommandLineInfo::AppUnregister; break;
        case Switch::Register: info.m_nShellCommand = CCommandLineInfo::AppRegister; break;
        case Switch::Embedding: info.m_bRunEmbedded = true; break;
        case Switch::Automation: info.m_bRunAutomated = true; break;
      }
      continue;
    }
    if (!haveFile) {
      info.m_strFileName = argument;
      haveFile = true;
    } else if (info.m_nShellCommand == CCommandLineInfo::FilePrintTo && printerFieldsTaken < 3) {
      // Filled in this order, and only while "pt" is the command in force: "/pt a.jsp P D" sets
      // printer P and driver D, but in "a.jsp P /pt" the P comes too early and is dropped.
      std::string* fields[] = {&info.m_strPrinterName, &info.m_strDriverName, &info.m_strPortName};
      *fields[printerFieldsTaken++] = argument;
    }
  }
  // Done after the loop so that a switch counts on either side of the file: "a.jsp /p" still
  // prints.
  if (haveFile && info.m_nShellCommand == CCommandLineInfo::FileNew)
    info.m_nShellCommand = CCommandLineInfo::FileOpen;
}
