// File import, export and conversion through the file-filter tables.
//
// A conversion format goes through a temporary file: an import converts the
// file into it with the library's "filterImport" and imports it through the
// base format; an export writes it through the base format and converts it
// with "filterExport". The temporary file is deleted on every path.

#include <string>

#include "office/filter_tables.h"
#include "platform/base/file_system.h"
#include "platform/base/com_ptr.h"
#include "transfer/output_target.h"

namespace qmx {
namespace {

using platform::ComPtr;

constexpr DWORD kImportOpenMode = 0x10000;  // transacted
constexpr DWORD kExportOpenMode = 0x1012;   // create, share exclusive, read-write

enum class Direction { Import, Export };

bool isPlugin(DWORD formatId) { return formatId >= QFILTER_FIRST_PLUGIN_ID && formatId <= QFILTER_LAST_PLUGIN_ID; }

template <typename Entry>
HRESULT findEntry(IQModule* module, const char* name, Entry* entry) {
  if (module == nullptr) return E_FAIL;
  void* address = nullptr;
  const HRESULT hr = module->GetProc(name, &address);
  if (FAILED(hr)) return hr;
  if (address == nullptr) return E_FAIL;
  *entry = reinterpret_cast<Entry>(address);
  return S_OK;
}

// A unique empty file in the temporary folder, removed when this goes.
class TemporaryFile {
 public:
  TemporaryFile() {
    WCHAR folder[MAX_PATH] = {};
    WCHAR name[MAX_PATH] = {};
    const DWORD length = GetTempPathW(MAX_PATH, folder);
    if (length == 0 || length >= MAX_PATH) return;
    if (GetTempFileNameW(folder, u"qmx", 0, name) == 0) return;
    m_path = name;
  }
  ~TemporaryFile() {
    if (!m_path.empty()) DeleteFileW(m_path.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool valid() const { return !m_path.empty(); }
  const WCHAR* path() const { return m_path.c_str(); }

 private:
  std::u16string m_path;
};

// Transfer through one module with a file name (step 3 of both directions).
HRESULT transferFile(Direction direction, IQModule* host, IQModule* module, DWORD formatId, const WCHAR* fileName,
                     void* document) {
  if (host == nullptr) return E_FAIL;
  const bool importing = direction == Direction::Import;
  if (isPlugin(formatId)) {
    FilterTableCreateEntry create = nullptr;
    HRESULT hr = findEntry(module, importing ? "filterImportCreate" : "filterExportCreate", &create);
    if (FAILED(hr)) return hr;
    ComPtr<IQOutputFile> filter;
    hr = create(formatId, IID_IQOutputFile, filter.putVoid());
    if (FAILED(hr)) return hr;
    if (!filter) return E_FAIL;
    hr = filter->SetFile(fileName, importing ? kImportOpenMode : kExportOpenMode);
    if (FAILED(hr)) return hr;
    BuiltinXmlEntry builtin = nullptr;
    hr = findEntry(host, importing ? "builtinImportQMXXML" : "builtinExportQMXXML", &builtin);
    if (FAILED(hr)) return hr;
    return builtin(filter.get(), document);
  }
  if (module != host) return E_FAIL;
  BuiltinFileEntry builtin = nullptr;
  const HRESULT hr = findEntry(host, importing ? "builtinImport" : "builtinExport", &builtin);
  if (FAILED(hr)) return hr;
  return builtin(formatId, fileName, document);
}

HRESULT transferStream(Direction direction, IQModule* host, const FilterTableRecord& record, IStream* stream,
                       void* document) {
  if (host == nullptr) return E_FAIL;
  const bool importing = direction == Direction::Import;
  if (isPlugin(record.formatId)) {
    FilterTableCreateEntry create = nullptr;
    HRESULT hr = findEntry(record.module, importing ? "filterImportCreate" : "filterExportCreate", &create);
    if (FAILED(hr)) return hr;
    ComPtr<IQOutputStream> filter;
    hr = create(record.formatId, IID_IQOutputStream, filter.putVoid());
    if (FAILED(hr)) return hr;
    if (!filter) return E_FAIL;
    hr = filter->SetStream(reinterpret_cast<IUnknown*>(stream));
    if (FAILED(hr)) return hr;
    BuiltinXmlEntry builtin = nullptr;
    hr = findEntry(host, importing ? "builtinImportQMXXML" : "builtinExportQMXXML", &builtin);
    if (FAILED(hr)) return hr;
    return builtin(filter.get(), document);
  }
  if (record.module != host) return E_FAIL;
  BuiltinStreamEntry builtin = nullptr;
  const HRESULT hr = findEntry(host, importing ? "builtinImport2" : "builtinExport2", &builtin);
  if (FAILED(hr)) return hr;
  return builtin(record.formatId, stream, document);
}

template <typename Table>
HRESULT transferRecord(Direction direction, Table* table, const FilterTableRecord& record, const WCHAR* fileName,
                       void* document) {
  IQModule* host = table->GetHost();
  if (!(record.formatId <= QFILTER_LAST_CONVERSION_ID))
    return transferFile(direction, host, record.module, record.formatId, fileName, document);

  FilterTableRecord base{};
  HRESULT hr = table->GetAt(record.baseIndex, &base);
  if (FAILED(hr)) return hr;
  FilterConvertEntry convert = nullptr;
  hr = findEntry(record.module, direction == Direction::Import ? "filterImport" : "filterExport", &convert);
  if (FAILED(hr)) return hr;
  TemporaryFile temporary;
  if (!temporary.valid()) return E_FAIL;
  if (direction == Direction::Import) {
    hr = convert(record.formatId, fileName, temporary.path());
    if (hr != 0) return hr;
    SetFileAttributesW(temporary.path(), FILE_ATTRIBUTE_NORMAL);
    return transferFile(direction, host, base.module, base.formatId, temporary.path(), document);
  }
  hr = transferFile(direction, host, base.module, base.formatId, temporary.path(), document);
  if (hr != 0) return hr;
  return convert(record.formatId, temporary.path(), fileName);
}

HRESULT importFile(IQImportFilters* filters, const WCHAR* fileName, void* target, void* context) {
  if (filters == nullptr) return E_INVALIDARG;
  FilterTableRecord record{};
  const HRESULT hr = filters->Detect(fileName, &record, context);
  if (hr != S_OK) return hr;
  return transferRecord(Direction::Import, filters, record, fileName, target);
}

}  // namespace
}  // namespace qmx

HRESULT _qmx_ImportFile(IQImportFilters* filters, const WCHAR* fileName, void* target, void* context) {
  return qmx::importFile(filters, fileName, target, context);
}

HRESULT _qmx_ImportFileEx(IQImportFilters* filters, const WCHAR* fileName, void* target, LONG index,
                          WCHAR* nameBuffer) {
  if (filters == nullptr) return E_INVALIDARG;
  FilterTableRecord record{};
  if (index == -1 || filters->GetAt(static_cast<DWORD>(index), &record) != S_OK)
    return qmx::importFile(filters, fileName, target, nameBuffer);
  if (nameBuffer != nullptr) {
    // The buffer holds QFILTER_NAME_BUFFER units; a longer name is cut.
    int i = 0;
    for (; i < QFILTER_NAME_BUFFER - 1 && record.name[i] != 0; ++i) nameBuffer[i] = record.name[i];
    nameBuffer[i] = 0;
  }
  return qmx::transferRecord(qmx::Direction::Import, filters, record, fileName, target);
}

HRESULT _qmx_ImportFile2(IQImportFilters2* filters, IStream* stream, void* target, void* context) {
  if (filters == nullptr) return E_INVALIDARG;
  FilterTableRecord record{};
  const HRESULT hr = filters->Detect(stream, &record, context);
  if (hr != S_OK) return hr;
  return qmx::transferStream(qmx::Direction::Import, filters->GetHost(), record, stream, target);
}

HRESULT _qmx_ExportFile(IQExportFilters* filters, DWORD index, const WCHAR* fileName, void* source) {
  if (filters == nullptr) return E_INVALIDARG;
  FilterTableRecord record{};
  const HRESULT hr = filters->GetAt(index, &record);
  if (hr != S_OK) return hr;
  return qmx::transferRecord(qmx::Direction::Export, filters, record, fileName, source);
}

HRESULT _qmx_ExportFile2(IQExportFilters2* filters, const WCHAR* name, IStream* stream, void* source) {
  if (filters == nullptr) return E_INVALIDARG;
  FilterTableRecord record{};
  const HRESULT hr = filters->Find(name, &record);
  if (hr != S_OK) return hr;
  return qmx::transferStream(qmx::Direction::Export, filters->GetHost(), record, stream, source);
}

HRESULT _qmx_ConvertFile(IQImportFilters* filters, ULONG_PTR first, const WCHAR* fileName, ULONG_PTR second,
                         ULONG_PTR third) {
  FilterConvertTarget target{first, second, third};
  return qmx::importFile(filters, fileName, &target, nullptr);
}
