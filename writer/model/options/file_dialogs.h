#pragma once

// QDialogPropertyBag: the ordered (name, value) pairs that describe a file
// dialog to the shell, as an IROStringsMap. It lives on its builder's stack:
// AddRef and Release answer constants and never free it. Pairs are only
// appended; a name may occur twice and lookups find the first.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/ro_strings.h"
#include "writer/options.h"

namespace vyn {

// GetName and GetValueFromIndex for an index outside the bag.
inline constexpr HRESULT kBagIndexOutOfRange = static_cast<HRESULT>(0xFFF10001u);

class QDialogPropertyBag final : public IROStringsMap {
 public:
  QDialogPropertyBag() = default;
  QDialogPropertyBag(const QDialogPropertyBag&) = delete;
  QDialogPropertyBag& operator=(const QDialogPropertyBag&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE GetItem(LONG, BSTR* item) override {
    if (item != nullptr) *item = nullptr;
    return E_NOTIMPL;
  }
  LONG STDMETHODCALLTYPE IndexOf(BSTR, LONG) override { return -1; }
  HRESULT STDMETHODCALLTYPE GetText(BSTR* text) override {
    if (text != nullptr) *text = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetName(LONG index, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE GetValueFromIndex(LONG index, BSTR* value) override;
  // The value of the first pair named exactly name; E_FAIL when none.
  HRESULT STDMETHODCALLTYPE GetValue(BSTR name, BSTR* value) override;
  LONG STDMETHODCALLTYPE IndexOfName(BSTR name) override;

  void append(std::u16string_view name, std::u16string_view value) { m_pairs.emplace_back(name, value); }
  const std::vector<std::pair<std::u16string, std::u16string>>& pairs() const { return m_pairs; }

 private:
  std::vector<std::pair<std::u16string, std::u16string>> m_pairs;
};

// Appends (name, value); a null value is the empty text.
void SetDialogProperty(QDialogPropertyBag& bag, std::u16string_view name, const char16_t* value);
// Appends (name, "True") for a non-zero flag, else (name, "False").
void SetDialogBoolProperty(QDialogPropertyBag& bag, std::u16string_view name, BOOL flag);

}  // namespace vyn
