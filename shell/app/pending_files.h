#pragma once

// File lists handed over by a second instance before the core is up. The
// list arrives as UTF-8 text, one name per line; a later list replaces an
// earlier one, and an empty list still counts as having arrived.

#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The names of a file-list text: lines ended by CR LF, LF or CR; an empty
// last line is no item.
std::vector<std::u16string> fileListNames(std::string_view utf8Text);

class PendingFiles {
 public:
  void receive(std::string_view utf8Text);
  bool pending() const { return m_pending; }
  // The names received last; the list is no longer pending.
  std::vector<std::u16string> take();

 private:
  std::string m_text;
  bool m_pending = false;
};

}  // namespace shell
