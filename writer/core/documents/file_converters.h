#pragma once

// FileConverters: the formats the word processor can open and save, as the
// filter registry lists them for file names. The list is built once, on
// first use, from an import pass and an export pass over the registry; a
// format with both directions under one name is one converter. Well-known
// names take fixed numbers (see kWellKnownFormats); the others are numbered
// from 100 in enumeration order, one counter per pass.
//
// Invariants:
//  1. Until a build succeeds the list is empty and every use tries again;
//     after it the list never changes.
//  2. The open-name map keeps the first name stored under a number.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "office/filters.h"
#include "writer/core/documents/automation_base.h"
#include "writer/documents.h"

namespace vyn::documents {

inline constexpr LONG kNoFormat = -1;
inline constexpr LONG kFirstOtherFormat = 100;
inline constexpr DWORD kCanOpen = 1;
inline constexpr DWORD kCanSave = 2;

// The fixed numbers: a name's index here (exact comparison, empty entries
// match nothing).
inline constexpr const char16_t* kWellKnownFormats[] = {u"", u"Velmarin.XML.v6", u"", u"RTF16",
                                                        u"", u"Text",            u"", u""};
// Never listed.
inline constexpr char16_t kAnyFormat[] = u"Velmarin.Any";

// One converter; immutable.
class FileConverter {
 public:
  LONG openFormat = kNoFormat;
  LONG saveFormat = kNoFormat;
  DWORD capabilities = 0;
  std::u16string formatName;
  std::u16string className;  // "description (extensions)"
  std::u16string extensions;

  // E_FAIL (leaving *value) when the converter cannot open or save.
  HRESULT OpenFormat(LONG* value) const;
  HRESULT SaveFormat(LONG* value) const;
  bool CanOpen() const { return (capabilities & kCanOpen) != 0; }
  bool CanSave() const { return (capabilities & kCanSave) != 0; }
};

// The position an Item index names: VT_I4 as it is, VT_BSTR E_FAIL (no
// lookups by name), other types converted to VT_I4 (E_FAIL when they cannot
// be).
HRESULT ItemPosition(const VARIANT& index, LONG* position);

// The number a format name takes: its well-known index, else -1.
LONG wellKnownFormat(const std::u16string& name);

class FileConverters {
 public:
  // The registry the list is built from; a failure leaves the list unbuilt.
  using RegistrySource = std::function<HRESULT(IQFilterService** registry)>;
  explicit FileConverters(RegistrySource source) : m_source(std::move(source)) {}
  // Only before the list is built.
  void setSource(RegistrySource source) { m_source = std::move(source); }

  bool EnsureConverters();
  // E_INVALIDARG for a null out, E_FAIL when the list cannot be built.
  HRESULT Count(LONG* count);
  // 1-based; a VT_BSTR index gives E_FAIL, other types are converted to
  // VT_I4; 0xFFF10001 outside 1..Count.
  HRESULT Item(const VARIANT& index, const FileConverter** converter);
  // True when a non-empty name is stored under the number; -1 answers false
  // without touching *name.
  bool GetOpenFilterName(LONG openFormat, std::u16string* name);

  // The automation face (FileConverters, also IUnknown and IDispatch). It
  // shares the count of the object that owns the list (set with setOwner);
  // its items are new FileConverter objects, each holding a copy of its
  // record.
  void setOwner(IUnknown* owner) { m_owner = owner; }
  ::FileConverters* automation() { return &m_automation; }
  HRESULT queryInterface(REFIID iid, void** out);
  const std::vector<FileConverter>& list() const { return m_converters; }

 private:
  class Automation final : public AutomationBase<::FileConverters> {
   public:
    explicit Automation(vyn::documents::FileConverters* owner);
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override { return m_owner->queryInterface(iid, out); }
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) override;
    HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_Count(LONG* count) override { return m_owner->Count(count); }
    HRESULT STDMETHODCALLTYPE get__NewEnum(IUnknown** enumerator) override;
    HRESULT STDMETHODCALLTYPE Item(VARIANT index, IDispatch** converter) override;

   private:
    vyn::documents::FileConverters* m_owner;
  };

  HRESULT pass(IQFilterService* registry, DWORD direction, std::vector<FileConverter>* records);

  RegistrySource m_source;
  bool m_loaded = false;
  std::vector<FileConverter> m_converters;
  std::map<LONG, std::u16string> m_openNames;
  IUnknown* m_owner = nullptr;  // not counted
  Automation m_automation{this};
};

// A new FileConverter automation object holding a copy of the record.
HRESULT CreateFileConverterObject(const FileConverter& record, IDispatch** object);

}  // namespace vyn::documents
