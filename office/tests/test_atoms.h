#pragma once

// Test doubles for the data-layer tests: an atom class whose payload holds a
// plain value, an interface pointer and a counted buffer; undo items that log
// what they run; a listener that logs events. Each double counts its live
// instances so that tests can prove nothing leaks.

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "office/data_layer.h"

namespace qmx_test {

inline int g_liveAtoms = 0;    // constructed payloads (atoms and backups) not yet destroyed
inline int g_liveBuffers = 0;  // counted buffers not yet freed
inline int g_liveItems = 0;    // undo items not yet destroyed

// A counted buffer: count and size in front of the bytes.
struct CountedBuffer {
  LONG count;
  DWORD size;
  char* bytes() { return reinterpret_cast<char*>(this + 1); }

  static CountedBuffer* make(const char* text) {
    std::size_t size = std::strlen(text);
    auto* buffer = static_cast<CountedBuffer*>(std::malloc(sizeof(CountedBuffer) + size + 1));
    buffer->count = 1;
    buffer->size = static_cast<DWORD>(size);
    std::memcpy(buffer->bytes(), text, size + 1);
    ++g_liveBuffers;
    return buffer;
  }
  static void retain(CountedBuffer* buffer) {
    if (buffer) ++buffer->count;
  }
  static void release(CountedBuffer* buffer) {
    if (buffer && --buffer->count == 0) {
      --g_liveBuffers;
      std::free(buffer);
    }
  }
};

// An atom that follows the modify protocol on every write.
class TestAtom final : public IQmxAtom {
 public:
  static TestAtom* create(IQDataLayer* layer, int value = 0) {
    void* payload = nullptr;
    if (FAILED(_qmx_AllocAtom(sizeof(TestAtom), layer, &payload))) return nullptr;
    return new (payload) TestAtom(value);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IQmxAtom || iid == IID_IUnknown) {
      *object = static_cast<IQmxAtom*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(_qmx_IncrementAtomRef(this)); }
  ULONG STDMETHODCALLTYPE Release() override { return QmxReleaseAtom(this); }
  HRESULT STDMETHODCALLTYPE GetAtomClassInfo(AtomClassInfo* info) override {
    *info = {sizeof(TestAtom), sizeof(TestAtom), 0, &TestAtom::copy};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE DestroyAtom() override {
    if (m_child) m_child->Release();
    CountedBuffer::release(m_buffer);
    m_child = nullptr;
    m_buffer = nullptr;
    --g_liveAtoms;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Dump(void*) override { return E_NOTIMPL; }

  int value() const { return m_value; }
  IUnknown* child() const { return m_child; }
  std::string text() const { return m_buffer ? std::string(m_buffer->bytes(), m_buffer->size) : std::string(); }

  HRESULT setValue(int value) {
    HRESULT hr = beforeWrite();
    if (SUCCEEDED(hr)) m_value = value;
    return hr;
  }
  HRESULT setChild(IUnknown* child) {
    HRESULT hr = beforeWrite();
    if (FAILED(hr)) return hr;
    if (child) child->AddRef();
    if (m_child) m_child->Release();
    m_child = child;
    return hr;
  }
  HRESULT setText(const char* text) {
    HRESULT hr = beforeWrite();
    if (FAILED(hr)) return hr;
    CountedBuffer::release(m_buffer);
    m_buffer = text ? CountedBuffer::make(text) : nullptr;
    return hr;
  }

 private:
  explicit TestAtom(int value) : m_value(value) { ++g_liveAtoms; }
  TestAtom(const TestAtom& other) : IQmxAtom(), m_value(other.m_value), m_child(other.m_child), m_buffer(other.m_buffer) {
    if (m_child) m_child->AddRef();
    CountedBuffer::retain(m_buffer);
    ++g_liveAtoms;
  }
  static HRESULT copy(void* destination, void* source) {
    new (destination) TestAtom(*static_cast<TestAtom*>(source));
    return S_OK;
  }
  HRESULT beforeWrite() {
    if (!QmxAtomNeedsBackup(this)) return S_OK;
    HRESULT hr = _qmx_ForceModifyAtom(this);
    return FAILED(hr) ? E_ACCESSDENIED : S_OK;
  }

  int m_value;
  IUnknown* m_child = nullptr;
  CountedBuffer* m_buffer = nullptr;
};

// An undo item that appends "<name>.undo" or "<name>.redo" to a shared log.
class LoggingItem final : public IQUndoItem {
 public:
  LoggingItem(std::string name, std::vector<std::string>* log) : m_name(std::move(name)), m_log(log) { ++g_liveItems; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IQUndoItem || iid == IID_IUnknown) {
      *object = static_cast<IQUndoItem*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_count; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG count = --m_count;
    if (count == 0) {
      --g_liveItems;
      delete this;
    }
    return count;
  }
  HRESULT STDMETHODCALLTYPE Redo() override {
    m_log->push_back(m_name + ".redo");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Undo() override {
    m_log->push_back(m_name + ".undo");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetKind(DWORD* kind) override {
    *kind = 0;
    return S_OK;
  }
  ULONG count() const { return m_count; }

 private:
  ~LoggingItem() = default;
  std::string m_name;
  std::vector<std::string>* m_log;
  ULONG m_count = 1;
};

// Logs each event with the tool's depth at that moment.
class LoggingListener final : public IQTransactionListener {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IQTransactionListener || iid == IID_IUnknown) {
      *object = static_cast<IQTransactionListener*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++m_count; }
  ULONG STDMETHODCALLTYPE Release() override { return --m_count; }
  HRESULT STDMETHODCALLTYPE OnTransactionEvent(IQTransactionTool* tool, DWORD event) override {
    events.push_back(event);
    depths.push_back(tool->GetDepth());
    return S_OK;
  }

  std::vector<DWORD> events;
  std::vector<LONG> depths;
  ULONG m_count = 1;
};

}  // namespace qmx_test
