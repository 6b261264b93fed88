// Writes a generated workbook of 65,536 rows of four cells through the real
// vocabulary to a memory stream: the writer's bytes per second and its
// allocations per element. The attribute lists are made before the clock
// runs, so the figures are the writer's own.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "formats/xml/tests/test_vocabulary.h"
#include "formats/xml/xml_writer.h"
#include "writer/transfer/frame/attr_list.h"

namespace {

std::atomic<long> g_allocations{0};

}  // namespace

void* operator new(size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, size_t) noexcept { std::free(block); }

namespace {

using namespace xmltest;

constexpr DWORD kBody = 0x0101000B;
constexpr DWORD kWorksheet = 0x04000003;
constexpr DWORD kTable = 0x0500004F;
constexpr DWORD kRow = 0x05000051;
constexpr DWORD kCell = 0x05000052;
constexpr DWORD kId = 0x00000002;
constexpr DWORD kType = 0x05FF0018;
constexpr DWORD kValue = 0x05FF0019;
constexpr int kRows = 65536;
constexpr int kCellsPerRow = 4;

void WriteWorkbook(benchmark::State& state) {
  std::vector<QPlainAttrList*> rows;
  rows.reserve(kRows);
  for (int row = 0; row < kRows; ++row) {
    rows.push_back(QPlainAttrList::create());
    rows.back()->addLong(kId, row);
  }
  const WCHAR* const values[kCellsPerRow] = {u"42", u"3.25", u"A text of a cell", u"-17"};
  const LONG types[kCellsPerRow] = {1, 2, 3, 1};
  std::vector<QPlainAttrList*> cells;
  for (int column = 0; column < kCellsPerRow; ++column) {
    cells.push_back(QPlainAttrList::create());
    cells.back()->addLong(kId, column);
    cells.back()->addLong(kType, types[column]);
    cells.back()->addString(kValue, values[column]);
  }
  size_t bytes = 0;
  long allocations = 0;
  for (auto _ : state) {
    IQAcceptor* writer = nullptr;
    QXmlOutWriter::create(DocumentEntry(), &writer);
    RecordingStream* stream = RecordingStream::create();
    stream->bytes.reserve(size_t{kRows} * 300);
    IQOutputStream* output = nullptr;
    writer->QueryInterface(IID_IQOutputStream, reinterpret_cast<void**>(&output));
    output->SetStream(stream);
    output->Release();
    const long before = g_allocations.load();
    writer->BeginDocument(0);
    writer->BeginElement(QELEMENT_DOCUMENT);
    writer->BeginElement(kBody);
    writer->BeginElement(kWorksheet);
    writer->BeginElement(kTable);
    for (int row = 0; row < kRows; ++row) {
      writer->BeginElement(kRow);
      writer->SetAttributes(rows[row]);
      for (QPlainAttrList* cell : cells) {
        writer->BeginElement(kCell);
        writer->SetAttributes(cell);
        writer->EndElement(kCell);
      }
      writer->EndElement(kRow);
    }
    writer->EndElement(kTable);
    writer->EndElement(kWorksheet);
    writer->EndElement(kBody);
    writer->EndElement(QELEMENT_DOCUMENT);
    writer->EndDocument(0);
    allocations += g_allocations.load() - before;
    bytes += stream->bytes.size();
    writer->Release();
    stream->Release();
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  const double elements = double{kRows} * (1 + kCellsPerRow);
  state.counters["allocations/element"] =
      static_cast<double>(allocations) / (elements * static_cast<double>(state.iterations()));
  for (QPlainAttrList* row : rows) row->Release();
  for (QPlainAttrList* cell : cells) cell->Release();
}
BENCHMARK(WriteWorkbook)->Unit(benchmark::kMillisecond);

}  // namespace
