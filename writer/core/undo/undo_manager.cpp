// QVynUndoManager: the document's undo manager over the office module's
// transaction tool.
//
// Invariants:
//  1. An implicit step is pending exactly when m_pendingName is not empty;
//     it is then the wrapped tool's outermost transaction, held open at
//     depth 1 between calls.
//  2. m_before holds the selection at the start of the last outermost
//     transaction and m_after the one at its end. Both live in the data
//     layer, so undo and redo bring back the values that belong to the step
//     they reach.
//  3. The hub's quiet flag is set only while Undo or Redo runs and is clear
//     again on every way out of them.
//  4. m_kept, when set, is a clone owned by the manager; it is never an item
//     that a step or the list holds.
//  5. Listeners are not referenced; a listener removed while the listeners
//     are told is not told afterwards, one added is told from the next event.

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "writer/core/undo/selection_state_atom.h"
#include "writer/core/undo/undo_items.h"
#include "writer/formatting.h"

namespace vyn::undo {

namespace {

BOOL defaultEqual(const VynImplicitStepKey* stored, const VynImplicitStepKey* next) {
  return stored->first == next->first;
}

HRESULT defaultNamer(const OLECHAR*, const VynImplicitStepKey* key, BSTR* name) {
  *name = SysAllocString(key->text);
  return S_OK;
}

// Sets the hub's quiet flag for its lifetime (invariant 3).
class QuietHub {
 public:
  explicit QuietHub(IQVynDocEventHub* hub) : m_hub(hub) {
    if (m_hub) m_hub->SetSuppressed(TRUE);
  }
  ~QuietHub() { end(); }
  QuietHub(const QuietHub&) = delete;
  QuietHub& operator=(const QuietHub&) = delete;
  void end() {
    if (m_hub) m_hub->SetSuppressed(FALSE);
    m_hub = nullptr;
  }

 private:
  IQVynDocEventHub* m_hub;
};

using StepName = std::u16string;

class UndoManager final : public CountedObject<IQTransactionToolEx> {
 public:
  explicit UndoManager(IQVynDocument* document) : m_document(document), m_face(this), m_sink(this) {}

  HRESULT init(IQDataLayer* layer) {
    if (m_document) {
      void* lookup = nullptr;
      if (SUCCEEDED(m_document->QueryInterface(IID_IQClassNameLookup, &lookup)) && lookup) {
        auto* cast = static_cast<IQClassNameLookup*>(lookup);
        m_state = static_cast<VynDocumentSelectionState*>(cast->LookupClass("QVynDocument"));
        cast->Release();
      }
    }
    IQUndoItemList* list = createUndoItemList();
    if (!list) return E_OUTOFMEMORY;
    HRESULT hr = _qmx_CreateTransactionToolEx(&m_tool, layer, list, &m_sink);
    list->Release();
    if (FAILED(hr)) return hr;
    m_before = SelectionStateAtom::create(layer, &hr);
    if (!m_before) return E_FAIL;
    m_after = SelectionStateAtom::create(layer, &hr);
    if (!m_after) return E_FAIL;
    return S_OK;
  }

  ~UndoManager() override {
    releaseKept();
    if (m_tool) m_tool->Release();
    if (m_before) m_before->Release();
    if (m_after) m_after->Release();
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IQTransactionToolEx) {
      *object = static_cast<IQTransactionToolEx*>(this);
    } else if (iid == IID_IQTransactionTool) {
      *object = static_cast<IQTransactionTool*>(&m_face);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE BeginTransaction() override {
    if (!m_implicitMode) {
      HRESULT hr = commitPending();
      if (FAILED(hr)) return hr;
    }
    HRESULT hr = m_tool->BeginTransaction();
    if (FAILED(hr)) return hr;
    if (m_tool->GetDepth() == 1) {
      m_marked = false;
      HRESULT saved = saveSelection(m_before);
      if (FAILED(saved)) return saved;
    }
    return hr;
  }

  HRESULT STDMETHODCALLTYPE Mark(IQUndoItem* item) override {
    if (!item) return E_INVALIDARG;
    DWORD kind = 0;
    if (SUCCEEDED(item->GetKind(&kind)) && kind == VYN_UNDO_CHANGE_ACCUMULATOR) keep(item);
    if (m_tool->GetDepth() == 0) return S_OK;
    HRESULT hr = m_tool->AddUndoItem(item);
    if (SUCCEEDED(hr)) m_marked = true;
    return hr;
  }

  HRESULT STDMETHODCALLTYPE EndTransaction(LPCOLESTR name, DWORD mode) override {
    if (m_tool->GetDepth() == 1) {
      HRESULT hr = saveSelection(m_after);
      if (FAILED(hr)) return hr;
      if (!pending()) DropMergeItem();
      releaseKept();
      // An outermost transaction that marked nothing leaves no step.
      if (!m_marked && mode != QMX_END_FORGET_HISTORY) return m_tool->CancelTransaction();
    }
    return m_tool->EndTransaction(name, mode);
  }

  HRESULT STDMETHODCALLTYPE CancelTransaction() override {
    // While an implicit step goes on, a nested transaction's cancel must not
    // close the step around it.
    if (!m_implicitMode) {
      HRESULT hr = commitPending();
      if (FAILED(hr)) return hr;
    }
    return m_tool->CancelTransaction();
  }

  HRESULT STDMETHODCALLTYPE Undo(LONG count) override {
    if (count < 0) return Redo(count == LONG_MIN ? LONG_MAX : -count);
    HRESULT hr = commitPending();
    if (FAILED(hr)) return hr;
    QuietHub quiet(documentHub(m_document));
    if (count >= 2) {
      hr = m_tool->Undo(static_cast<DWORD>(count - 1));
      if (FAILED(hr)) return hr;
    }
    // The record the step began with; undo hands its bytes to the backup.
    std::vector<BYTE> state(m_before->data(), m_before->data() + m_before->size());
    hr = m_tool->Undo(1);
    if (FAILED(hr)) return hr;
    return finishReplay(quiet, state, hr);
  }

  HRESULT STDMETHODCALLTYPE Redo(LONG count) override {
    if (count < 0) return Undo(count == LONG_MIN ? LONG_MAX : -count);
    HRESULT hr = commitPending();
    if (FAILED(hr)) return hr;
    QuietHub quiet(documentHub(m_document));
    hr = m_tool->Redo(static_cast<DWORD>(count));
    if (FAILED(hr)) return hr;
    std::vector<BYTE> state(m_after->data(), m_after->data() + m_after->size());
    return finishReplay(quiet, state, hr);
  }

  HRESULT STDMETHODCALLTYPE GetUndoDescriptions(BSTR** names, DWORD maximum, DWORD* count) override {
    if (count) *count = 0;
    if (!names) return E_POINTER;
    *names = nullptr;
    DWORD cap = maximum;
    if (m_undoLimit >= 0) cap = std::min(cap, static_cast<DWORD>(m_undoLimit));
    BSTR* inner = nullptr;
    DWORD found = 0;
    HRESULT hr = m_tool->GetUndoDescriptions(&inner, cap, &found);
    if (FAILED(hr)) return hr;
    if (!inner) found = 0;
    if (!pending() || cap == 0) {
      *names = inner;
      if (count) *count = found;
      return hr;
    }
    // The pending step comes first; at the cap the oldest name gives way.
    DWORD kept = std::min(found, cap - 1);
    auto* array = static_cast<BSTR*>(CoTaskMemAlloc((kept + 1) * sizeof(BSTR)));
    BSTR first = array ? SysAllocStringLen(m_pendingName.data(), static_cast<UINT>(m_pendingName.size())) : nullptr;
    if (!first) {
      CoTaskMemFree(array);
      freeNames(inner, 0, found);
      return E_OUTOFMEMORY;
    }
    array[0] = first;
    std::copy(inner, inner + kept, array + 1);
    freeNames(inner, kept, found);
    *names = array;
    if (count) *count = kept + 1;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetRedoDescriptions(BSTR** names, DWORD maximum, DWORD* count) override {
    return m_tool->GetRedoDescriptions(names, maximum, count);
  }

  DWORD STDMETHODCALLTYPE GetUndoCount() override {
    DWORD count = m_tool->GetUndoCount() + (pending() ? 1 : 0);
    if (m_undoLimit >= 0) count = std::min(count, static_cast<DWORD>(m_undoLimit));
    return count;
  }

  DWORD STDMETHODCALLTYPE GetRedoCount() override { return pending() ? 0 : m_tool->GetRedoCount(); }

  HRESULT STDMETHODCALLTYPE SetUndoLimit(LONG limit) override {
    // Every negative limit means none.
    m_undoLimit = limit < 0 ? -1 : limit;
    return m_tool->SetUndoLimit(limit < 0 ? QMX_NO_UNDO_LIMIT : static_cast<DWORD>(limit));
  }

  LONG STDMETHODCALLTYPE GetDepth() override { return m_tool->GetDepth(); }

  HRESULT STDMETHODCALLTYPE StartImplicitStep(const VynImplicitStepKey* key) override {
    if (!key) return E_INVALIDARG;
    VynImplicitStepEqual equal = key->equal ? key->equal : &defaultEqual;
    HRESULT hr = S_OK;
    if (!(pending() && equal(&m_key, key))) {
      hr = BeginTransaction();
      m_key = *key;
    }
    m_key.parameter = key->parameter;
    if (!m_key.namer) m_key.namer = &defaultNamer;
    BSTR name = nullptr;
    if (FAILED(m_key.namer(m_pendingName.c_str(), &m_key, &name))) name = nullptr;
    if (name) {
      m_pendingName.assign(name, SysStringLen(name));
      SysFreeString(name);
    } else {
      m_pendingName.clear();
    }
    m_implicitMode = true;
    return hr;
  }

  HRESULT STDMETHODCALLTYPE EndImplicitStep() override {
    if (!m_marked) cancelPending();
    m_implicitMode = false;
    return DropMergeItem();
  }

  HRESULT STDMETHODCALLTYPE AddListener(IQTransactionListener* listener) override {
    if (!listener || std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
      return E_INVALIDARG;
    try {
      m_listeners.push_back(listener);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE RemoveListener(IQTransactionListener* listener) override {
    auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (!listener || found == m_listeners.end()) return E_ACCESSDENIED;
    m_listeners.erase(found);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE DropMergeItem() override {
    // Taken out first: its report may lead back here.
    IQVynUndoItem* kept = m_kept;
    m_kept = nullptr;
    if (kept) {
      kept->Redo();
      kept->Release();
    }
    return S_OK;
  }

  HRESULT commitPending() {
    if (!pending()) return S_OK;
    StepName name = m_pendingName;
    m_pendingName.clear();
    return EndTransaction(name.c_str(), QMX_END_NEW_STEP);
  }

 private:
  // IQTransactionTool as the office module's callers hold it.
  class ToolFace final : public IQTransactionTool {
   public:
    explicit ToolFace(UndoManager* owner) : m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
      return m_owner->QueryInterface(iid, object);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return m_owner->Release(); }
    HRESULT STDMETHODCALLTYPE BeginTransaction() override { return m_owner->BeginTransaction(); }
    HRESULT STDMETHODCALLTYPE AddUndoItem(IQUndoItem* item) override { return m_owner->Mark(item); }
    HRESULT STDMETHODCALLTYPE EndTransaction(LPCOLESTR name, DWORD mode) override {
      return m_owner->EndTransaction(name, mode);
    }
    HRESULT STDMETHODCALLTYPE CancelTransaction() override { return m_owner->CancelTransaction(); }
    HRESULT STDMETHODCALLTYPE Undo(DWORD count) override { return m_owner->Undo(clamp(count)); }
    HRESULT STDMETHODCALLTYPE Redo(DWORD count) override { return m_owner->Redo(clamp(count)); }
    HRESULT STDMETHODCALLTYPE GetUndoDescriptions(BSTR** names, DWORD count, DWORD* returned) override {
      return m_owner->GetUndoDescriptions(names, count, returned);
    }
    HRESULT STDMETHODCALLTYPE GetRedoDescriptions(BSTR** names, DWORD count, DWORD* returned) override {
      return m_owner->GetRedoDescriptions(names, count, returned);
    }
    DWORD STDMETHODCALLTYPE GetUndoCount() override { return m_owner->GetUndoCount(); }
    DWORD STDMETHODCALLTYPE GetRedoCount() override { return m_owner->GetRedoCount(); }
    HRESULT STDMETHODCALLTYPE SetUndoLimit(DWORD limit) override {
      return m_owner->SetUndoLimit(static_cast<LONG>(limit));
    }
    LONG STDMETHODCALLTYPE GetDepth() override { return m_owner->GetDepth(); }
    // The manager made its tool over its own list and listener.
    HRESULT STDMETHODCALLTYPE Attach(IQDataLayer*, IQUndoItemList*, IQTransactionListener*) override {
      return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE RemoveSteps(DWORD first, DWORD end) override {
      return m_owner->m_tool->RemoveSteps(first, end);
    }

   private:
    static LONG clamp(DWORD count) { return static_cast<LONG>(std::min<DWORD>(count, LONG_MAX)); }
    UndoManager* m_owner;
  };

  // What the wrapped tool tells; handed to the listeners. Not counted: it
  // lives inside the manager, which owns the tool that holds it.
  class Sink final : public IQTransactionListener {
   public:
    explicit Sink(UndoManager* owner) : m_owner(owner) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
      if (!object) return E_POINTER;
      if (iid == IID_IUnknown || iid == IID_IQTransactionListener) {
        *object = static_cast<IQTransactionListener*>(this);
        return S_OK;
      }
      *object = nullptr;
      return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 2; }
    HRESULT STDMETHODCALLTYPE OnTransactionEvent(IQTransactionTool* tool, DWORD event) override {
      return m_owner->tellListeners(tool, event);
    }

   private:
    UndoManager* m_owner;
  };

  bool pending() const { return !m_pendingName.empty(); }

  HRESULT cancelPending() {
    if (!pending()) return S_OK;
    m_pendingName.clear();
    return CancelTransaction();
  }

  HRESULT tellListeners(IQTransactionTool* tool, DWORD event) {
    std::vector<IQTransactionListener*> listeners;
    try {
      listeners = m_listeners;
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    for (IQTransactionListener* listener : listeners) {
      // Invariant 5: skip a listener removed by an earlier one.
      if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end()) continue;
      listener->OnTransactionEvent(tool, event);
    }
    return S_OK;
  }

  // An accumulator goes into the kept item; the first one is cloned into it
  // (invariant 4).
  void keep(IQUndoItem* item) {
    if (m_kept) {
      if (m_kept->CanMerge(item)) m_kept->Merge(item);
      return;
    }
    void* face = nullptr;
    if (FAILED(item->QueryInterface(IID_IQVynUndoItem, &face)) || !face) return;
    auto* mergeable = static_cast<IQVynUndoItem*>(face);
    IQUndoItem* copy = nullptr;
    HRESULT hr = mergeable->Clone(&copy);
    mergeable->Release();
    if (FAILED(hr) || !copy) return;
    face = nullptr;
    if (SUCCEEDED(copy->QueryInterface(IID_IQVynUndoItem, &face))) m_kept = static_cast<IQVynUndoItem*>(face);
    copy->Release();
  }

  void releaseKept() {
    if (m_kept) m_kept->Release();
    m_kept = nullptr;
  }

  // Invariant 2: an unchanged selection leaves the atom, and so the step's
  // backup, alone.
  HRESULT saveSelection(SelectionStateAtom* atom) {
    if (!m_state) return S_OK;
    if (atom->size() && m_state->SelectionStateMatches(atom->data(), atom->size())) return S_OK;
    DWORD size = 0;
    HRESULT hr = m_state->SaveSelectionState(nullptr, &size);
    if (FAILED(hr)) return hr;
    std::vector<BYTE> bytes;
    try {
      bytes.resize(size);
    } catch (const std::bad_alloc&) {
      return E_OUTOFMEMORY;
    }
    if (size) {
      hr = m_state->SaveSelectionState(bytes.data(), &size);
      if (FAILED(hr)) return hr;
      size = std::min<DWORD>(size, static_cast<DWORD>(bytes.size()));
    }
    return atom->store(bytes.data(), size);
  }

  // The end of Undo and Redo: the selection the step recorded comes back,
  // the hub speaks again and the document is modified.
  HRESULT finishReplay(QuietHub& quiet, const std::vector<BYTE>& state, HRESULT hr) {
    if (m_state && !state.empty() && !m_state->SelectionStateMatches(state.data(), static_cast<DWORD>(state.size()))) {
      HRESULT restored = m_state->RestoreSelectionState(state.data(), static_cast<DWORD>(state.size()));
      if (FAILED(restored)) return restored;
    }
    quiet.end();
    releaseKept();
    if (m_state) m_state->MarkModified();
    return hr;
  }

  static void freeNames(BSTR* names, DWORD first, DWORD end) {
    if (!names) return;
    for (DWORD i = first; i < end; ++i) SysFreeString(names[i]);
    CoTaskMemFree(names);
  }

  IQVynDocument* m_document;                   // not owned: the document owns the manager
  VynDocumentSelectionState* m_state = nullptr;  // the document's, not owned
  IQTransactionTool* m_tool = nullptr;
  bool m_implicitMode = false;
  VynImplicitStepKey m_key{};
  StepName m_pendingName;  // invariant 1
  SelectionStateAtom* m_before = nullptr;
  SelectionStateAtom* m_after = nullptr;
  ToolFace m_face;
  Sink m_sink;
  std::vector<IQTransactionListener*> m_listeners;  // invariant 5
  IQVynUndoItem* m_kept = nullptr;                  // invariant 4
  LONG m_undoLimit = -1;
  bool m_marked = false;
};

}  // namespace

}  // namespace vyn::undo

HRESULT CreateDocumentTransactionTool(IQVynDocument* document, IQDataLayer* layer, IQTransactionToolEx** tool) {
  if (!tool) return E_FAIL;
  *tool = nullptr;
  auto* manager = new (std::nothrow) vyn::undo::UndoManager(document);
  if (!manager) return E_OUTOFMEMORY;
  HRESULT hr = manager->init(layer);
  if (FAILED(hr)) {
    manager->Release();
    return hr;
  }
  *tool = manager;
  return S_OK;
}

namespace vyn {

HRESULT CommitPendingImplicitStep(IQTransactionToolEx* tool) {
  auto* manager = dynamic_cast<undo::UndoManager*>(tool);
  return manager ? manager->commitPending() : S_OK;
}

}  // namespace vyn
