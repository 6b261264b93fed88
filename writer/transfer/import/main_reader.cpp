#include "writer/transfer/import/main_reader.h"

#include <atomic>
#include <new>

#include "platform/storage/storage.h"
#include "writer/transfer/export/live_objects.h"
#include "writer/transfer/import/media_readers.h"
#include "writer/transfer/import/paragraph_readers.h"
#include "writer/transfer/import/section_readers.h"
#include "writer/transfer/import/style_sheet_handlers.h"

namespace vynimport {

namespace {
constexpr DWORD kDocument = 0x01000000, kParagraph = 0x02000009, kSpan = 0x0200000E;
}  // namespace

// ---- Lookup ---------------------------------------------------------------------

class ImportLookup final : public IQImportLookup {
 public:
  explicit ImportLookup(ReaderState* state) : m_state(state) { VynioObjectCreated(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IQImportLookup) {
      *object = static_cast<IQImportLookup*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_refs); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG left = --m_refs;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }
  HRESULT STDMETHODCALLTYPE GetFont(LONG id, LONG* fontIndex) override {
    if (!m_state || !fontIndex) return E_FAIL;
    auto it = m_state->maps.fonts.find(id);
    if (it == m_state->maps.fonts.end()) return E_FAIL;
    *fontIndex = it->second;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPicture(LONG id, LONG* type, IUnknown** data) override {
    if (!m_state) return E_FAIL;
    auto it = m_state->maps.pictures.find(id);
    if (it == m_state->maps.pictures.end() || !it->second.data) return E_FAIL;
    if (type) *type = it->second.type;
    if (data) {
      it->second.data->AddRef();
      *data = it->second.data;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetOleData(LONG id, IStorage** storage) override {
    if (!m_state) return E_FAIL;
    auto it = m_state->maps.oleData.find(id);
    if (it == m_state->maps.oleData.end() || !it->second) return E_FAIL;
    if (storage) {
      it->second->AddRef();
      *storage = it->second;
    }
    return S_OK;
  }

  // The reader's state is going: every later call answers E_FAIL.
  void invalidate() { m_state = nullptr; }

 private:
  ~ImportLookup() { VynioObjectDestroyed(); }

  std::atomic<LONG> m_refs{1};
  ReaderState* m_state;
};

// ---- Handler tree -----------------------------------------------------------------

struct QMainReader::Tree {
  PlainNode document, body, customMetas, mediums, images, oleDatas;
  MetaHandler meta;
  CustomMetaHandler customMeta;
  ImageHandler image;
  OleDataHandler oleData;
  SettingsHandler settings;
  SectionHandler section;
  ParagraphHandler bodyParagraph;
  ParagraphHandler standaloneParagraph;
  SpanHandler standaloneSpan;
  StyleSheetHandlers styleSheet;

  Tree() {
    document.addChild(0x01010003, &meta);
    document.addDelegate(0x01010005, VYN_IMPORT_BOOKMARKS);
    document.addDelegate(0x01010006, VYN_IMPORT_FIELDS);
    document.addChild(0x01010008, &mediums);
    document.addChild(0x01010009, &styleSheet.styles);
    document.addDelegate(0x0101000A, VYN_IMPORT_ANNOTATIONS);
    document.addChild(0x0101000B, &body);
    body.addDelegate(0x00000012, VYN_IMPORT_TABLES);
    body.addChild(kParagraph, &bodyParagraph);
    body.addChild(0x0200000B, &section);
    body.addChild(0x0200000D, &settings);
    body.addDelegate(0x0200000F, VYN_IMPORT_FRAMES);
    body.addDelegate(0x090D0001, VYN_IMPORT_SHAPES);
    meta.addChild(0x01020019, &customMetas);
    customMetas.addChild(0x0102001A, &customMeta);
    mediums.addChild(0x01071000, &images);
    mediums.addChild(0x01072000, &oleDatas);
    images.addChild(0x01071001, &image);
    oleDatas.addChild(0x01072001, &oleData);
  }

  void reset(ReaderState* state) {
    for (ElementNode* node : std::initializer_list<ElementNode*>{
             &document, &body, &meta, &customMetas, &customMeta, &mediums, &images, &image, &oleDatas, &oleData,
             &settings, &section, &bodyParagraph, &standaloneParagraph, &standaloneSpan})
      node->reset(state);
    styleSheet.reset(state);
  }
};

// ---- Reader -----------------------------------------------------------------------

QMainReader* QMainReader::create() {
  QMainReader* reader = new (std::nothrow) QMainReader();
  if (reader && !reader->m_tree) {
    delete reader;
    return nullptr;
  }
  return reader;
}

QMainReader::QMainReader() : m_tree(new (std::nothrow) Tree()) {
  if (m_tree) m_tree->reset(&m_state);
  VynioObjectCreated();
}

QMainReader::~QMainReader() {
  dropLookup();
  VynioObjectDestroyed();
}

void QMainReader::dropLookup() {
  if (!m_lookup) return;
  m_lookup->invalidate();
  m_lookup->Release();
  m_lookup = nullptr;
}

HRESULT QMainReader::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (iid == IID_IUnknown || iid == IID_IQImportReader) {
    *object = static_cast<IQImportReader*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG QMainReader::AddRef() { return static_cast<ULONG>(__atomic_add_fetch(&m_refs, 1, __ATOMIC_SEQ_CST)); }

ULONG QMainReader::Release() {
  LONG left = __atomic_sub_fetch(&m_refs, 1, __ATOMIC_SEQ_CST);
  if (left == 0) delete this;
  return static_cast<ULONG>(left);
}

HRESULT QMainReader::Attach(ImportContext* context) {
  m_state.context = context;
  return S_OK;
}

HRESULT QMainReader::Reset() {
  m_tree->styleSheet.services.release();
  m_state.maps.clear();
  m_state.context = nullptr;
  dropLookup();
  return S_OK;
}

HRESULT QMainReader::BeginDocument(LONG) {
  m_state.maps.clear();
  m_tree->reset(&m_state);
  return S_OK;
}

IQElementHandler* QMainReader::GetElementHandler(DWORD id) {
  switch (id) {
    case kDocument:
      return &m_tree->document;
    case kParagraph:
      return &m_tree->standaloneParagraph;
    case kSpan:
      return &m_tree->standaloneSpan;
    default:
      return nullptr;
  }
}

HRESULT QMainReader::QueryService(REFIID iid, void** object) {
  if (!object) return E_INVALIDARG;
  *object = nullptr;
  if (iid != IID_IQImportLookup) return E_NOINTERFACE;
  if (!m_lookup) {
    m_lookup = new (std::nothrow) ImportLookup(&m_state);
    if (!m_lookup) return E_OUTOFMEMORY;
  }
  m_lookup->AddRef();
  *object = static_cast<IQImportLookup*>(m_lookup);
  return S_OK;
}

// The document services the style sheet's readers asked for are let go
// with the transfer.
HRESULT QMainReader::EndDocument() {
  m_tree->styleSheet.services.release();
  return S_OK;
}

}  // namespace vynimport
