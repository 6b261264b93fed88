#pragma once

// Hosts and element-stream objects for the filter service tests.
//
// The word-processor host and the spreadsheet host register exactly what the
// programs' own cores register (section names "VYNV6-TEXT" and "VYNV6-NYX");
// the scripted host registers a list that a test sets. Each host is an
// in-process IQModule whose GetProc answers a fixed table of entry names.

#include <string>
#include <vector>

#include "office/filters.h"

namespace qmx_test {

constexpr DWORD kTextAttribute = 0x01000001;  // the test plug-in's document text

IQModule* createWordHost();
IQModule* createSheetHost();

struct Registration {
  DWORD formatId;
  const char16_t* name;
  DWORD flags;
  DWORD mask;
  const char16_t* pattern;
  const char16_t* description;
  const char16_t* baseName;
};
// The scripted host registers these and then answers result.
void setScriptedRegistrations(std::vector<Registration> registrations, HRESULT result = S_OK);
IQModule* createScriptedHost();

// Built-in transfers the spreadsheet host ran: "import <id>" / "export <id>".
std::vector<std::string>& sheetHostCalls();

// An acceptor that writes down what it is told: "begin <id hex>",
// "attributes <text attribute>", "end <id hex>".
struct RecordingAcceptor : IQAcceptor {
  std::vector<std::string> events;
  ULONG refs = 1;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE BeginElement(DWORD id) override;
  HRESULT STDMETHODCALLTYPE SetAttributes(IQAttrList* list) override;
  HRESULT STDMETHODCALLTYPE AddValue(VARIANT*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EndElement(DWORD id) override;
  HRESULT STDMETHODCALLTYPE BeginDocument(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EndDocument(LONG) override { return S_OK; }
};

// A document source that pushes one document element carrying text.
struct TextSource : IQSource {
  explicit TextSource(std::u16string text) : text(std::move(text)) {}
  std::u16string text;
  ULONG refs = 1;
  int closes = 0;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  HRESULT STDMETHODCALLTYPE Transfer(IQAcceptor* acceptor) override;
  HRESULT STDMETHODCALLTYPE Close() override {
    ++closes;
    return S_OK;
  }
};

// Answers only IUnknown.
struct PlainObject : IUnknown {
  ULONG refs = 1;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
};

}  // namespace qmx_test
