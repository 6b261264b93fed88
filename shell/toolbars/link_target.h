// What a link label may open: its URL, or its caption when the URL is
// empty, only when it is an http, https or mailto address.
#pragma once

#include <optional>
#include <string>

namespace shell::toolbars {

// The address to hand to the desktop's opener, or nothing when the label
// must not open anything.
std::optional<std::string> OpenableLinkTarget(const std::string& url, const std::string& caption);

}  // namespace shell::toolbars
