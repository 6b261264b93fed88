// The undo tests' document: see undo_host.h.

#include "writer/core/undo/tests/undo_host.h"

#include <algorithm>
#include <cstring>
#include <ostream>
#include <stdexcept>

namespace vyn::undotest {

std::ostream& operator<<(std::ostream& os, const Heard& h) {
  return os << h.kind << "(" << h.position << "," << h.count << ",0x" << std::hex << h.flags << std::dec << "," << h.delta << ")";
}

namespace {

void mustSucceed(HRESULT hr, const char* what) {
  if (FAILED(hr)) throw std::runtime_error(what);
}

}  // namespace

// ---- TestHub ---------------------------------------------------------------

HRESULT TestHub::QueryInterface(REFIID iid, void** object) {
  if (iid == IID_IUnknown || iid == IID_IQVynDocEventHub) {
    *object = static_cast<IQVynDocEventHub*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

template <class Call>
HRESULT TestHub::fire(DWORD bit, Call call) {
  HRESULT hr = S_OK;
  std::vector<Entry> entries = m_entries;
  for (const Entry& entry : entries) {
    if (!(entry.mask & bit)) continue;
    if (quiet && (entry.mask & VYN_NOTIFY_REPLACE) && bit != VYN_NOTIFY_REPLACE) continue;
    hr = call(entry.listener);
  }
  return hr;
}

HRESULT TestHub::FireInsert(const TxChangeRecord* r) {
  fired.push_back({'i', r->position, r->count, r->flags});
  return fire(VYN_NOTIFY_INSERT, [&](IQTextChangeListener* l) { return l->OnInsert(r); });
}
HRESULT TestHub::FireDelete(const TxChangeRecord* r) {
  fired.push_back({'r', r->position, r->count, r->flags});
  return fire(VYN_NOTIFY_DELETE, [&](IQTextChangeListener* l) { return l->OnDelete(r); });
}
HRESULT TestHub::FireChange(const TxChangeRecord* r) {
  fired.push_back({'c', r->position, r->count, r->flags});
  return fire(VYN_NOTIFY_CHANGE, [&](IQTextChangeListener* l) { return l->OnChange(r); });
}
HRESULT TestHub::FireFormatChange(DWORD flags) {
  fired.push_back({'d', 0, 0, flags});
  return fire(VYN_NOTIFY_FORMAT, [&](IQTextChangeListener* l) { return l->OnFormatChange(flags); });
}
HRESULT TestHub::FireReplace(GCP start, GCP end, LONG delta, DWORD flag) {
  fired.push_back({'x', start, end - start, flag, delta});
  return fire(VYN_NOTIFY_REPLACE, [&](IQTextChangeListener* l) { return l->OnReplace(start, end, delta, flag); });
}
HRESULT TestHub::AddListener(DWORD mask, void*, IQTextChangeListener* listener) {
  m_entries.push_back({mask, listener});
  return S_OK;
}
HRESULT TestHub::RemoveListener(IQTextChangeListener* listener) {
  auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.listener == listener; });
  if (found == m_entries.end()) return E_FAIL;
  m_entries.erase(found);
  return S_OK;
}
HRESULT TestHub::SetSuppressed(BOOL suppressed) {
  quiet = suppressed != FALSE;
  ++quietCalls;
  return S_OK;
}

// ---- TestDocument ----------------------------------------------------------

TestDocument::TestDocument(int windowCount) {
  for (int i = 0; i < windowCount; ++i) windows.push_back({m_nextStamp++, 0, 0});
}

HRESULT TestDocument::QueryInterface(REFIID iid, void** object) {
  if (iid == IID_IUnknown) {
    *object = static_cast<IQVynDocument*>(this);
    return S_OK;
  }
  if (iid == IID_IQClassNameLookup) {
    *object = static_cast<IQClassNameLookup*>(this);
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

HRESULT TestDocument::QueryDocumentService(REFIID iid, void** service) {
  if (iid == IID_IQVynDocEventHub) {
    *service = static_cast<IQVynDocEventHub*>(&hub);
    hub.AddRef();
    return S_OK;
  }
  *service = nullptr;
  return E_NOINTERFACE;
}

HRESULT TestDocument::GetTransactionTool(IQTransactionTool** out) {
  if (!tool) return E_FAIL;
  return tool->QueryInterface(IID_IQTransactionTool, reinterpret_cast<void**>(out));
}

void* TestDocument::LookupClass(const char* className) {
  if (std::strcmp(className, "QVynDocument") == 0) return static_cast<VynDocumentSelectionState*>(this);
  return nullptr;
}

HRESULT TestDocument::SaveSelectionState(void* record, DWORD* size) {
  if (!hasActiveWindow) {
    if (size) *size = 0;
    return S_FALSE;
  }
  if (size) *size = sizeof(Selection);
  if (record) std::memcpy(record, &windows[active], sizeof(Selection));
  return S_OK;
}

BOOL TestDocument::SelectionStateMatches(const void* record, DWORD size) {
  if (!hasActiveWindow || size < sizeof(DWORD)) return FALSE;
  DWORD stamp = 0;
  std::memcpy(&stamp, record, sizeof stamp);
  return stamp == windows[active].stamp;
}

HRESULT TestDocument::RestoreSelectionState(const void* record, DWORD size) {
  if (restoreFails) return E_UNEXPECTED;
  if (size != sizeof(Selection)) return E_INVALIDARG;
  Selection saved{};
  std::memcpy(&saved, record, sizeof saved);
  for (Selection& window : windows) window = saved;
  ++restores;
  return S_OK;
}

void TestDocument::select(GCP start, GCP end) { windows[active] = {m_nextStamp++, start, end}; }

// ---- TestDispatcher --------------------------------------------------------

HRESULT TestDispatcher::OnTextInserted(GCP gcp, CCP ccp, DWORD flags) {
  TxChangeRecord record{gcp, ccp, flags};
  return m_hub->FireInsert(&record);
}
HRESULT TestDispatcher::OnTextDeleted(GCP gcp, CCP ccp, DWORD flags) {
  TxChangeRecord record{gcp, ccp, flags};
  return m_hub->FireDelete(&record);
}
HRESULT TestDispatcher::OnTextEdited(GCP gcp, CCP ccp, DWORD flags) {
  TxChangeRecord record{gcp, ccp, flags};
  return m_hub->FireChange(&record);
}
HRESULT TestDispatcher::OnCharPropsChanged(GCP gcp, CCP ccp, DWORD) {
  TxChangeRecord record{gcp, ccp, 0};
  return m_hub->FireChange(&record);
}
HRESULT TestDispatcher::OnParaPropsChanged(GCP gcp, CCP ccp, DWORD, QAttrBag*, QAttrBag*) {
  TxChangeRecord record{gcp, ccp, 4};
  return m_hub->FireChange(&record);
}

// ---- UndoHost --------------------------------------------------------------

UndoHost::UndoHost(int windows) : doc(windows) {
  mustSucceed(_qmx_CreateDataLayer(&layer), "data layer");
  mustSucceed(_TxCreateTextStream(layer, &dispatcher, &stream), "text stream");
  mustSucceed(CreateDocumentTransactionTool(&doc, layer, &tool), "undo manager");
  doc.tool = tool;
  // A fresh document's history starts empty.
  mustSucceed(tool->BeginTransaction(), "begin");
  mustSucceed(tool->EndTransaction(nullptr, QMX_END_FORGET_HISTORY), "forget");
  mustSucceed(CreateChangeRecorder(&doc, tool, &recorder), "recorder");
  mustSucceed(doc.hub.AddListener(15, nullptr, recorder), "register");
}

UndoHost::~UndoHost() {
  if (recorder) {
    doc.hub.RemoveListener(recorder);
    recorder->Release();
  }
  if (tool) tool->Release();
  if (stream) stream->Release();
  if (layer) layer->Release();
}

void UndoHost::type(GCP at, const std::u16string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    VynImplicitStepKey key = typingKey();
    mustSucceed(tool->StartImplicitStep(&key), "start typing");
    mustSucceed(stream->ReplaceText(at + static_cast<GCP>(i), 0, &text[i], 1, nullptr), "type");
    doc.select(at + static_cast<GCP>(i) + 1, at + static_cast<GCP>(i) + 1);
    mustSucceed(tool->EndImplicitStep(), "end typing");
  }
}

void UndoHost::backspace(GCP from, int times) {
  for (int i = 0; i < times; ++i) {
    VynImplicitStepKey key = deletingKey();
    mustSucceed(tool->StartImplicitStep(&key), "start deleting");
    TxSpan span{from - i - 1, 1};
    mustSucceed(stream->DeleteSpans(&span, 1), "delete");
    doc.select(span.gcp, span.gcp);
    mustSucceed(tool->EndImplicitStep(), "end deleting");
  }
}

void UndoHost::insertStep(GCP at, const std::u16string& text, const OLECHAR* name) {
  mustSucceed(tool->BeginTransaction(), "begin");
  mustSucceed(stream->ReplaceText(at, 0, text.data(), static_cast<LONG>(text.size()), nullptr), "insert");
  doc.select(at + static_cast<GCP>(text.size()), at + static_cast<GCP>(text.size()));
  mustSucceed(tool->EndTransaction(name, QMX_END_NEW_STEP), "end");
}

std::u16string UndoHost::text() {
  LONG length = stream->GetLength();
  TxSpan span{0, length};
  IQTextReader* reader = nullptr;
  mustSucceed(stream->CreateReader(&span, &reader), "reader");
  std::u16string out(static_cast<std::size_t>(length), u'\0');
  LONG copied = 0;
  reader->Seek(0);
  HRESULT hr = reader->ReadText(out.data(), length, &copied);
  reader->Release();
  mustSucceed(hr, "read");
  out.resize(static_cast<std::size_t>(copied));
  return out;
}

VynImplicitStepKey typingKey() { return {1, 0, nullptr, u"Typing", 0, nullptr}; }
VynImplicitStepKey deletingKey() { return {2, 0, nullptr, u"Delete", 0, nullptr}; }

std::vector<std::u16string> takeNames(BSTR* names, DWORD count) {
  std::vector<std::u16string> out;
  for (DWORD i = 0; i < count; ++i) {
    out.emplace_back(names[i] ? names[i] : u"", names[i] ? SysStringLen(names[i]) : 0);
    SysFreeString(names[i]);
  }
  CoTaskMemFree(names);
  return out;
}

}  // namespace vyn::undotest
