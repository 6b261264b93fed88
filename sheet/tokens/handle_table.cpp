#include "sheet/tokens/handle_table.h"

#include <functional>
#include <new>
#include <set>

#include "nyxalgo.h"
#include "sheet/tokens/algo_memory.h"

namespace nyxalgo {
namespace {

// A handle is the address of its record, kept pointer-sized throughout.
struct HandleRecord {
  void* object;
  UINT_PTR userData;
  NYXHANDLECLOSEPROC onClose;
};

using HandleSet = std::set<NYXHANDLE, std::less<NYXHANDLE>, FastAllocator<NYXHANDLE>>;

alignas(HandleSet) unsigned char g_setStorage[sizeof(HandleSet)];
HandleSet* g_handles = nullptr;

HandleRecord* findRecord(NYXHANDLE handle) {
  if (handle == 0 || g_handles == nullptr || g_handles->count(handle) == 0) return nullptr;
  return reinterpret_cast<HandleRecord*>(handle);
}

}  // namespace

void createHandleTable() {
  if (g_handles == nullptr) g_handles = new (g_setStorage) HandleSet();
}

void destroyHandleTable() {
  if (g_handles == nullptr) return;
  g_handles->~HandleSet();
  g_handles = nullptr;
}

}  // namespace nyxalgo

using namespace nyxalgo;

HRESULT CreateNYXHandle(void* object, UINT_PTR userData, NYXHANDLECLOSEPROC onClose, NYXHANDLE* handle) {
  if (handle == nullptr) return E_INVALIDARG;
  *handle = 0;
  auto* record = static_cast<HandleRecord*>(fastAllocate(sizeof(HandleRecord)));
  if (record == nullptr || g_handles == nullptr) {
    fastDeallocate(record, sizeof(HandleRecord));
    return E_FAIL;
  }
  *record = HandleRecord{object, userData, onClose};
  NYXHANDLE value = reinterpret_cast<NYXHANDLE>(record);
  try {
    g_handles->insert(value);
  } catch (const std::bad_alloc&) {
    fastDeallocate(record, sizeof(HandleRecord));
    return E_FAIL;
  }
  *handle = value;
  return S_OK;
}

BOOL IsNYXHandleValidate(NYXHANDLE handle) { return findRecord(handle) != nullptr ? 1 : 0; }

HRESULT GetNYXHandleInfo(NYXHANDLE handle, void** object, UINT_PTR* userData, NYXHANDLECLOSEPROC* onClose) {
  HandleRecord* record = findRecord(handle);
  if (record == nullptr) return NYX_E_UNKNOWN_HANDLE;
  if (object != nullptr) *object = record->object;
  if (userData != nullptr) *userData = record->userData;
  if (onClose != nullptr) *onClose = record->onClose;
  return S_OK;
}

HRESULT CloseNYXHandle(NYXHANDLE handle) {
  HandleRecord* record = findRecord(handle);
  if (record == nullptr) return NYX_E_UNKNOWN_HANDLE;
  HRESULT result = S_OK;
  if (record->onClose != nullptr) {
    result = record->onClose(handle, record->userData);
    if (FAILED(result)) return result;  // still registered: the caller may retry
    // A callback that closed its own handle has already removed the record.
    if (findRecord(handle) == nullptr) return result;
  }
  g_handles->erase(handle);
  fastDeallocate(record, sizeof(HandleRecord));
  return result;
}
