#pragma once

// The program's command line as the start-up reads it: register switches,
// the other switches, the file names, the splash and the start mode.
//
// A parameter is a switch when it begins with '-', with a single '\' (two
// backslashes begin a network path, a file name), or with '/' followed by a
// known switch name in any case (so an absolute path is a file name). A
// switch's name is the parameter without its first character, lower-cased;
// file names are kept unchanged.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

enum class RegisterState : uint8_t { Register = 0, Unregister = 1, None = 2 };

// Start modes handed to the core's initialisation.
enum class StartMode : int { Normal = 0, Automation = 1, Embedding = 2, OpenFiles = 3 };

struct ParsedCommandLine {
  std::vector<std::string> switches;  // names, lower-cased, in order
  std::vector<std::string> files;     // unchanged, in order
  bool showSplash = true;

  bool hasSwitch(std::string_view name) const;
};

bool isKnownSwitchName(std::string_view lowerName);
bool isSwitch(std::string_view parameter);
std::string switchName(std::string_view parameter);

// Only the first parameter, trimmed and lower-cased, can be a register switch.
RegisterState registerStateOf(const std::vector<std::string>& parameters);

ParsedCommandLine parseCommandLine(const std::vector<std::string>& parameters);

// A list goes to a running instance only when no switch keeps this instance
// to itself ("automation", "embedding", "nosplash") and there are file names:
// a command line of switches alone starts as one without parameters.
bool wantsHandOver(const ParsedCommandLine& parsed);

// The mode before pending files are considered: automation wins over
// embedding, anything else is normal.
StartMode startModeOf(const ParsedCommandLine& parsed);

// The hand-over payload: every file name followed by CR LF, as UTF-8.
std::string handOverPayload(const std::vector<std::string>& files);

}  // namespace shell
