#include "content_items.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "engine_state.h"

namespace textengine {
namespace {

// Payloads and items come from free lists refilled in blocks; the blocks are
// kept until the module unloads.
template <typename T>
class FreeListPool {
 public:
  ~FreeListPool() {
    for (T* block : m_blocks) std::free(block);
  }
  T* Take() {
    if (m_free.empty()) Refill();
    T* p = m_free.back();
    m_free.pop_back();
    std::memset(static_cast<void*>(p), 0, sizeof(T));
    return p;
  }
  void Give(T* p) { m_free.push_back(p); }
  size_t Free() const { return m_free.size(); }

 private:
  static constexpr size_t kBlock = 256;
  void Refill() {
    T* block = static_cast<T*>(std::malloc(sizeof(T) * kBlock));
    if (block == nullptr) throw std::bad_alloc();
    m_blocks.push_back(block);
    for (size_t i = kBlock; i-- > 0;) m_free.push_back(block + i);
  }
  std::vector<T*> m_blocks;
  std::vector<T*> m_free;
};

FreeListPool<ItemPayload>& Payloads() {
  static FreeListPool<ItemPayload> pool;
  return pool;
}
FreeListPool<ContentItem>& Items() {
  static FreeListPool<ContentItem> pool;
  return pool;
}

void ReleaseBag(QAttrBag*& bag) {
  if (bag) bag->Release();
  bag = nullptr;
}
void ReleaseUnknown(IUnknown*& p) {
  if (p) p->Release();
  p = nullptr;
}

}  // namespace

ContentItem* NewContentItem(LONG kind, LONG length, bool counting) {
  ContentItem* item = Items().Take();
  item->payload = Payloads().Take();
  AddRunBytes(kPayloadBytes);
  item->kind = kind;
  item->length = length;
  item->countedLength = counting ? length : 0;
  return item;
}

void FreeContentItem(ContentItem* item) {
  if (item == nullptr) return;
  if (item->children != nullptr) {
    for (ContentItem* child : item->children->items) FreeContentItem(child);
    delete item->children;
  }
  ItemPayload* payload = item->payload;
  switch (item->kind) {
    case kContentText:
      std::free(payload->text);
      std::free(payload->metrics);
      break;
    case kContentInlineObject:
    case kContentPlacedObject:
    case kContentNested:
      ReleaseUnknown(payload->object);
      break;
    case kContentSpan:
      FreeContentItem(item->nested);
      break;
    default:
      break;
  }
  ReleaseBag(item->paragraphAttributes);
  ReleaseUnknown(item->extra);
  ReleaseBag(item->characterAttributes);
  Payloads().Give(payload);
  AddRunBytes(-kPayloadBytes);
  Items().Give(item);
}

void AttachChild(ContentItem* parent, ContentItem* child) {
  if (parent->children == nullptr) parent->children = new ChildList();
  parent->children->items.push_back(child);
}

LONG TakeNextChild(ContentItem* parent, ContentItem** out) {
  ChildList* list = parent->children;
  if (list == nullptr || list->readIndex >= list->items.size()) return 1;
  *out = list->items[list->readIndex++];
  return 0;
}

void SetItemLength(ContentItem* item, LONG length) {
  item->consumed = 0;
  item->payload->count = length;
  item->length = length;
  if (item->countedLength != 0) item->countedLength = length;
}

size_t PooledPayloads() { return Payloads().Free(); }

// ---- Glyph runs -----------------------------------------------------------

GlyphRun::GlyphRun(LONG code, LONG counted, LONG positions, QAttrBag* attributes, const LONG* metrics,
                   LONG stateBits)
    : code(code), counted(counted), positions(positions), attributes(attributes), stateBits(stateBits) {
  if (attributes) attributes->AddRef();
  if (metrics != nullptr) {
    runMetrics = new LONG[3]{metrics[0], metrics[1], metrics[2]};
    AddRunBytes(kRunMetricsBytes);
  }
}

GlyphRun::~GlyphRun() {
  if (attributes) attributes->Release();
  if (runMetrics) {
    delete[] runMetrics;
    AddRunBytes(-kRunMetricsBytes);
  }
  if (extra) {
    delete extra;
    AddRunBytes(-kExtraValueBytes);
  }
}

LONG& GlyphRun::Extra() {
  if (extra == nullptr) {
    extra = new LONG(0);
    AddRunBytes(kExtraValueBytes);
  }
  return *extra;
}

TextRun::TextRun(LONG code, LONG counted, LONG positions, QAttrBag* attributes, const LONG* runMetrics,
                 LONG stateBits, const LONG* offsetsIn, const WCHAR* textIn, const LONG* advancesIn)
    : GlyphRun(code, counted, positions, attributes, runMetrics, stateBits), allocated(positions) {
  auto n = static_cast<size_t>(positions);
  if (textIn != nullptr) {
    text = new WCHAR[n];
    std::memcpy(text, textIn, n * sizeof(WCHAR));
    AddRunBytes(2 * positions);
  }
  if (advancesIn != nullptr) {
    advances = new LONG[n];
    std::memcpy(advances, advancesIn, n * sizeof(LONG));
    AddRunBytes(4 * positions);
  }
  if (offsetsIn != nullptr) {
    offsets = new LONG[n];
    std::memcpy(offsets, offsetsIn, n * sizeof(LONG));
    AddRunBytes(4 * positions);
  }
}

TextRun::~TextRun() {
  if (text) AddRunBytes(-2 * allocated);
  if (advances) AddRunBytes(-4 * allocated);
  if (offsets) AddRunBytes(-4 * allocated);
  delete[] text;
  delete[] advances;
  delete[] offsets;
}

LONG TextRun::GetWidth() const {
  if (advances == nullptr) return 0;
  LONG sum = 0;
  for (LONG i = 0; i < positions; ++i) sum += advances[i];
  return sum;
}

void TextRun::Truncate(LONG n) {
  if (n < positions) positions = n;
}

SpecialCharRun::SpecialCharRun(LONG code, LONG counted, QAttrBag* attributes, const LONG* runMetrics,
                               LONG stateBits, LONG width, WCHAR character, uint16_t tabAlignment)
    : GlyphRun(code, counted, 1, attributes, runMetrics, stateBits),
      width(width),
      character(character),
      tabAlignment(tabAlignment) {}

ObjectRun::ObjectRun(LONG counted, QAttrBag* attributes, const LONG* runMetrics, LONG stateBits, IUnknown* object,
                     LONG width)
    : GlyphRun(kRunObject, counted, 1, attributes, runMetrics, stateBits), object(object), width(width) {
  if (object) object->AddRef();
}

ObjectRun::~ObjectRun() {
  if (object) object->Release();
}

}  // namespace textengine
