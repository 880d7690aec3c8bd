// The command line of the editor: which page to open, print or print to a named printer, and the
// unregistration switches.
#pragma once

#include <functional>
#include <string>
#include <vector>

// What the command line asks start-up to do, with its file and printer.
struct CCommandLineInfo {
  enum ShellCommand {
    FileNew,        // no file: a new empty page
    FileOpen,       // open m_strFileName
    FilePrint,      // print m_strFileName on the default printer, without the window
    FilePrintTo,    // print m_strFileName on m_strPrinterName, without the window
    FileDDE,        // "dde": nothing will ever name the page later, so start as without it
    AppUnregister,  // remove the desktop registration and the profile, then end
    AppRegister,    // write the desktop registration (as every start does), then end
  };

  ShellCommand m_nShellCommand = FileNew;
  std::string m_strFileName;
  std::string m_strPrinterName;
  std::string m_strDriverName;
  std::string m_strPortName;
  bool m_bRunEmbedded = false;   // "Embedding": no message after unregistering
  bool m_bRunAutomated = false;  // "Automation": no effect
};

// Fills `info` from the arguments that follow the program's name.
//
// An argument beginning with '-' is a switch. One beginning with '/' is a switch only when the
// rest is a switch this program knows ("/p", "/Unregister", ...): on this system such an argument
// is otherwise an absolute path, and "/home/u/a.jsp" must open that page. Known switches are "p",
// "pt" and "dde" in exactly that case, and "Unregister", "Unregserver", "Register", "Regserver",
// "Embedding" and "Automation" in any case; others are ignored. Of the remaining arguments the first is the file
// and, once "pt" has been given, the next three are the printer, the driver and the port; any
// further ones are ignored. When several commands are given the last one counts.
void ParseCommandLine(CCommandLineInfo& info, const std::vector<std::string>& arguments);

// Whether `argument` is taken as a switch (see ParseCommandLine).
bool IsCommandLineSwitch(const std::string& argument);
