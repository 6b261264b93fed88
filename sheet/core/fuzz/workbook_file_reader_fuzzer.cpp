// Fuzz target: any bytes read as the "Workbook" stream of a closed workbook
// file must open or fail cleanly, and every sheet, name and cell question on
// what opened must answer without reading outside a buffer.

#include <cstring>

#include "nyxalgo.h"
#include "platform/storage/global_memory.h"
#include "platform/storage/storage.h"
#include "sheet/core/workbook_file_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) || stream == nullptr) return 0;
  ULONG written = 0;
  if (size > 0) stream->Write(data, static_cast<ULONG>(size), &written);
  LARGE_INTEGER zero{};
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  INYX_ExternalBook* reader = nullptr;
  if (SUCCEEDED(nyxcore::OpenWorkbookStreamReader(stream, &reader)) && reader != nullptr) {
    INT sheets = 0;
    reader->GetSheetCount(&sheets);
    for (INT sheet = 0; sheet < sheets && sheet < 8; ++sheet) {
      INT rows = 0;
      reader->GetRowCount(sheet, &rows);
      for (INT row = 0; row < 40; ++row)
        for (INT column = 0; column < 6; ++column) {
          ExecToken* value = nullptr;
          reader->GetCellValue(sheet, row, column, &value);
        }
      nyxcore::UsedRange used;
      nyxcore::WorkbookFileUsedRange(reader, sheet, &used);
    }
    INT names = 0;
    reader->GetNameCount(&names);
    for (INT name = 0; name < names && name < 64; ++name) {
      ExecToken* value = nullptr;
      reader->GetNameValueRaw(name, &value);
    }
    reader->Release();
  }
  stream->Release();
  return 0;
}
