/*
 * Parses the batch command's arguments in one pass and then judges the result as a whole. The pass
 * records the job, options and files, and stops at the first error. Only afterwards is it known
 * which job was chosen, so options may come before or after it. An option foreign to the job is
 * reported ahead of a wrong number of files. The caller learns of trouble only through m_error,
 * and the other fields may then be half filled.
 */
#include "app/PreviewCommandLine.h"

#include <cstddef>

namespace velmora {

namespace {

using Job = PreviewCommandLine::Job;

constexpr std::string_view kUsage =
    "usage: velmora-preview [--no-pictograms] [--] FILE\n"
    "       velmora-preview --check [--handset NAME] FILE...\n"
    "       velmora-preview --check -r [--handset NAME] FOLDER...\n"
    "       velmora-preview --export [--emoji] [--handset NAME] SOURCE TARGET\n"
    "       velmora-preview --handsets\n"
    "       velmora-preview --help\n";

constexpr std::string_view JobOption(Job job) {
  switch (job) {
    case Job::Check: return "--check";
    case Job::Export: return "--export";
    case Job::Handsets: return "--handsets";
    case Job::Help: return "--help";
    case Job::Preview: break;
  }
  return "";
}

// The option that only `job` takes, or empty when `job` takes every option given.
std::string_view OptionOutsideItsJob(const PreviewCommandLine& line, bool handsetGiven) {
  // Each option is recognised by its field having left the default. When several do not fit, the
  // first in this order is the one named.
  if (!line.m_usePictograms && line.m_job != Job::Preview) return "--no-pictograms";
  if (line.m_recursive && line.m_job != Job::Check) return "-r";
  if (line.m_emoji && line.m_job != Job::Export) return "--emoji";
  // Needs the separate flag, because "--handset=" counts as given and yet leaves the name empty.
  if (handsetGiven && line.m_job != Job::Check && line.m_job != Job::Export) return "--handset";
  return "";
}

std::string FileCountError(const PreviewCommandLine& line) {
  const std::size_t count = line.m_files.size();
  switch (line.m_job) {
    case Job::Preview:
      if (count == 0) return "no FILE given";
      if (count > 1) return "more than one FILE given";
      break;
    case Job::Check:
      if (count == 0) return line.m_recursive ? "no FOLDER given" : "no FILE given";
      break;
    case Job::Export:
      if (count != 2) return "--export needs SOURCE and TARGET";
      break;
    case Job::Handsets:
    case Job::Help:
      if (count != 0) return std::string(JobOption(line.m_job)) + " takes no FILE";
      break;
  }
  return {};
}

}  // namespace

PreviewCommandLine ParsePreviewCommandLine(const std::vector<std::string_view>& arguments) {
  PreviewCommandLine line;
  bool optionsEnded = false;
  bool jobGiven = false;
  bool handsetGiven = false;
  auto setJob = [&](Job job) {
    // Repeating the same job is accepted; only two different ones clash. Without jobGiven, the
    // default Preview would clash with the first job option.
    if (jobGiven && line.m_job != job) {
      line.m_error = std::string(JobOption(line.m_job)) + " and " + std::string(JobOption(job)) +
                     " cannot be given together";
    }
    line.m_job = job;
    jobGiven = true;
  };
  for (std::size_t i = 0; i < arguments.size() && line.m_error.empty(); ++i) {
    const std::string_view argument = arguments[i];
    // Tested before the options, so after "--" even "--check" is taken as a file.
    if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
      line.m_files.emplace_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--no-pictograms") {
      line.m_usePictograms = false;
    } else if (argument == "--check") {
      setJob(Job::Check);
    } else if (argument == "-r") {
      line.m_recursive = true;
    } else if (argument == "--export") {
      setJob(Job::Export);
    } else if (argument == "--emoji") {
      line.m_emoji = true;
    } else if (argument == "--handsets") {
      setJob(Job::Handsets);
    } else if (argument == "--help") {
      setJob(Job::Help);
    } else if (argument == "--handset" || argument.starts_with("--handset=")) {
      // Only the form with a separate NAME can run out of arguments, and this test keeps the ++i
      // below within the list.
      if (argument == "--handset" && i + 1 == arguments.size()) {
        line.m_error = "--handset needs a NAME";
      } else {
        // The next argument is taken as the name whatever it looks like, so "--handset --check"
        // asks for a handset called "--check". The prefix "--handset=" is 10 characters long, so
        // "--handset=SH505i" yields "SH505i".
        line.m_handset = argument == "--handset" ? std::string(arguments[++i]) : std::string(argument.substr(10));
        handsetGiven = true;
      }
    } else {
      line.m_error = "unknown option: " + std::string(argument);
    }
  }
  if (!line.m_error.empty()) return line;
  if (const std::string_view option = OptionOutsideItsJob(line, handsetGiven); !option.empty()) {
    line.m_error = std::string(option) + " does not go with " +
                   (line.m_job == Job::Preview ? std::string("a page's preview") : std::string(JobOption(line.m_job)));
    return line;
  }
  // Stays empty when the number of files suits the job, which marks the command as valid.
  line.m_error = FileCountError(line);
  return line;
}

std::string_view PreviewCommandUsage() { return kUsage; }

}  // namespace velmora
