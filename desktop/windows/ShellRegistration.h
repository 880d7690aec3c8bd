// Registration of the page type with the Windows shell, as the Windows program made it at every
// start: under HKEY_CURRENT_USER\Software\Classes (the user's own part of HKEY_CLASSES_ROOT),
// the document type "Orvane.Document" with its icon and its open, print and printto commands,
// and ".jsp" pointing at it only while no other program owns ".jsp".
#pragma once

#include <string>
#include <vector>

namespace velmora::desktop::windows {

// One default value (or, with `valueName`, a named one) of a key under Software\Classes.
struct ShellRow {
  std::string key;
  std::string valueName;  // empty: the key's default value
  std::string value;
  bool operator==(const ShellRow&) const = default;
};

// What the registration says: the document string's type name and description, the page
// extension, and the executable as the commands name it.
struct ShellDocumentType {
  std::string typeId = "Orvane.Document";   // field 5 of the document string
  std::string typeName = "JspDocument";     // field 6
  std::string extension = ".jsp";           // field 4
  std::string executable;                   // as CommandExecutable gives it
};

// The executable's path as the commands hold it: its short form where the system has one,
// else the path as it is, in double quotes when it holds a space (without them the shell would
// cut the command at the first space).
std::string CommandExecutable(const std::string& executablePath);

// The rows in the order they are written; the last two are the extension's.
std::vector<ShellRow> ShellRegistrationRows(const ShellDocumentType& type);

// Writes the rows (values that already hold the right text are not touched); the extension's
// rows only when the extension has no default value yet (seen through HKEY_CLASSES_ROOT), an
// empty one or `typeId`. The first write that fails ends it, silently.
void RegisterShellFileTypes(const ShellDocumentType& type);

// Removes the document type's key with everything in it, and the extension's keys when the
// extension's default value is none, empty or `typeId`.
void UnregisterShellFileTypes(const ShellDocumentType& type);

}  // namespace velmora::desktop::windows
