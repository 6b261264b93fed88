#pragma once

// The nested interfaces a book hands out over its tables: styles, number
// formats and the palette.
//
// Each object sits inside its book and forwards QueryInterface, AddRef and
// Release to it, so it lives exactly as long as the book. It works on the
// tables attached to it; while none are (a book not yet initialised, or
// closed) every operation answers E_UNEXPECTED (Register a null record).
// Every operation is guarded: engine failures come back as their code.

#include "sheet/core.h"
#include "sheet/core/book_tables.h"

namespace nyxcore {

template <class Interface>
class NestedInterface : public Interface {
 public:
  explicit NestedInterface(IUnknown* owner) : m_owner(owner) {}
  NestedInterface(const NestedInterface&) = delete;
  NestedInterface& operator=(const NestedInterface&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return m_owner->QueryInterface(iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return m_owner->Release(); }

  void attach(BookTables* tables) { m_tables = tables; }

 protected:
  ~NestedInterface() = default;
  BookTables& tables() const {
    if (m_tables == nullptr) raise(E_UNEXPECTED);
    return *m_tables;
  }

 private:
  IUnknown* m_owner;
  BookTables* m_tables = nullptr;
};

class BookStylesInterface final : public NestedInterface<INYX_BookStyles> {
 public:
  using NestedInterface::NestedInterface;
  HRESULT STDMETHODCALLTYPE SetStyle(const WCHAR* name, DWORD attributeMask, DWORD fontMask,
                                     const CellFormat* description) override;
  HRESULT STDMETHODCALLTYPE DeleteStyle(const WCHAR* name) override;
  HRESULT STDMETHODCALLTYPE GetStyle(const WCHAR* name, DWORD* masks, StyleRecord** record) override;
  HRESULT STDMETHODCALLTYPE GetCount(INT* count) override;
  // name gets a new BSTR (null when there was no current style).
  HRESULT STDMETHODCALLTYPE Next(OLECHAR** name, DWORD* masks, StyleRecord** record) override;
  HRESULT STDMETHODCALLTYPE Skip(INT count) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE GetDefaultFormat(CellFormat** format) override;
  HRESULT STDMETHODCALLTYPE GetNormalName(const WCHAR** name) override;
};

class BookNumberFormatsInterface final : public NestedInterface<INYX_BookNumberFormats> {
 public:
  using NestedInterface::NestedInterface;
  NumberFormatRecord* STDMETHODCALLTYPE Register(const WCHAR* text) override;
  HRESULT STDMETHODCALLTYPE Delete(const WCHAR* text) override;
  HRESULT STDMETHODCALLTYPE GetCount(INT* count) override;
  HRESULT STDMETHODCALLTYPE Next(NumberFormatRecord** record) override;
  HRESULT STDMETHODCALLTYPE Skip(INT count) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE GetDefault(NumberFormatRecord** record, NumberFormat** compiled) override;
};

class BookPaletteInterface final : public NestedInterface<INYX_BookPalette> {
 public:
  using NestedInterface::NestedInterface;
  HRESULT STDMETHODCALLTYPE GetCount(INT* count) override;
  HRESULT STDMETHODCALLTYPE GetColor(BYTE index, DWORD* color) override;
  HRESULT STDMETHODCALLTYPE SetColor(BYTE index, DWORD color) override;
  HRESULT STDMETHODCALLTYPE GetColors(const DWORD** colors, INT* count) override;
  HRESULT STDMETHODCALLTYPE SetColors(const DWORD* colors, INT count) override;
};

}  // namespace nyxcore
