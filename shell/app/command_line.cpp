#include "shell/app/command_line.h"

#include <algorithm>
#include <array>

namespace shell {
namespace {

std::string asciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::string_view trim(std::string_view text) {
  auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

constexpr std::array<std::string_view, 7> kKnownSwitches = {"register",   "unregister", "nosplash",   "automation",
                                                            "embedding",  "regserver",  "unregserver"};

}  // namespace

bool ParsedCommandLine::hasSwitch(std::string_view name) const {
  return std::find(switches.begin(), switches.end(), name) != switches.end();
}

bool isKnownSwitchName(std::string_view lowerName) {
  return std::find(kKnownSwitches.begin(), kKnownSwitches.end(), lowerName) != kKnownSwitches.end();
}

bool isSwitch(std::string_view parameter) {
  if (parameter.empty()) return false;
  switch (parameter.front()) {
    case '-':
      return true;
    case '\\':
      return parameter.size() > 1 && parameter[1] != '\\';
    case '/':
      return isKnownSwitchName(asciiLower(parameter.substr(1)));
    default:
      return false;
  }
}

std::string switchName(std::string_view parameter) {
  return parameter.empty() ? std::string() : asciiLower(parameter.substr(1));
}

RegisterState registerStateOf(const std::vector<std::string>& parameters) {
  if (parameters.empty()) return RegisterState::None;
  const std::string first = asciiLower(trim(parameters.front()));
  if (first == "/register" || first == "-register") return RegisterState::Register;
  if (first == "/unregister" || first == "-unregister") return RegisterState::Unregister;
  return RegisterState::None;
}

ParsedCommandLine parseCommandLine(const std::vector<std::string>& parameters) {
  ParsedCommandLine parsed;
  for (const std::string& parameter : parameters) {
    if (isSwitch(parameter)) {
      std::string name = switchName(parameter);
      if (name == "nosplash" || name == "automation" || name == "embedding") parsed.showSplash = false;
      parsed.switches.push_back(std::move(name));
    } else {
      parsed.files.push_back(parameter);
    }
  }
  return parsed;
}

bool wantsHandOver(const ParsedCommandLine& parsed) {
  if (parsed.hasSwitch("automation") || parsed.hasSwitch("embedding") || parsed.hasSwitch("nosplash")) return false;
  return !parsed.files.empty();
}

StartMode startModeOf(const ParsedCommandLine& parsed) {
  if (parsed.hasSwitch("automation")) return StartMode::Automation;
  if (parsed.hasSwitch("embedding")) return StartMode::Embedding;
  return StartMode::Normal;
}

std::string handOverPayload(const std::vector<std::string>& files) {
  std::string payload;
  for (const std::string& file : files) {
    payload += file;
    payload += "\r\n";
  }
  return payload;
}

}  // namespace shell
