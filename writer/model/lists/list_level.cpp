// QListLevel: one numbering level over a private copy of its record. Its
// setters change only the copy; the list code reads the copy back through
// the class-name lookup ("QListLevel") and writes it where it is wanted.
//
//  1. A level whose record copy could not be made answers E_ACCESSDENIED
//     from every member but Index.
//  2. Every setter runs in a named undo step of the frame (a level has no
//     document of its own, so the step joins whatever the caller has open).
//  3. The bags of the copy are shared with the record it came from until a
//     setter writes them: a write first makes the bag the level's own.
//  4. The Font object over the level holds the level alive through its
//     source, so it stays usable after the caller drops the level.

#include <strings.h>

#include "foundation/allocator.h"
#include "writer/list_levels.h"
#include "writer/model/formatting/dispatch_args.h"
#include "writer/model/formatting/api_object.h"
#include "writer/model/formatting/attr_read.h"
#include "writer/common/attr_sets.h"
#include "writer/model/formatting/tab_stop_list.h"
#include "writer/model/formatting/units.h"
#include "writer/model/lists/list_level_codes.h"

namespace vyn {
namespace {

TypeInfoHolder g_listLevelType{&IID_ListLevel};

class QListLevel final : public ApiObject<ListLevel> {
 public:
  QListLevel(IDispatch* parent, IQVynApplication* application, LONG index)
      : ApiObject(g_listLevelType, parent, application, nullptr, nullptr), m_index(index), m_lookup(this) {}
  ~QListLevel() override {
    if (m_record != nullptr) {
      VynFreeListLevelRecords(m_record, 1);
      delete m_record;
    }
  }

  HRESULT copyRecord(const ListLevelRecord* source) {
    m_record = new (std::nothrow) ListLevelRecord{};
    if (m_record == nullptr) return E_OUTOFMEMORY;
    HRESULT hr = VynCopyListLevelRecord(m_record, source);
    if (FAILED(hr)) {
      delete m_record;
      m_record = nullptr;
    }
    return hr;
  }
  ListLevelRecord* record() { return m_record; }

  HRESULT STDMETHODCALLTYPE get_Index(LONG* index) override {
    if (index == nullptr) return E_ACCESSDENIED;
    *index = m_index;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_NumberFormat(BSTR* format) override {
    if (m_record == nullptr || format == nullptr) return E_ACCESSDENIED;
    return BuildNumberFormat(*m_record, format);
  }
  HRESULT STDMETHODCALLTYPE put_NumberFormat(BSTR format) override {
    return change(u"VBA-ListLevel.put_NumberFormat",
                  [&](ListLevelRecord* record) { return ParseNumberText(record, format); });
  }
  HRESULT STDMETHODCALLTYPE get_TrailingCharacter(LONG* trailing) override {
    if (m_record == nullptr || trailing == nullptr) return E_ACCESSDENIED;
    *trailing = trailingCharacterFromCode(m_record->follower);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_TrailingCharacter(LONG trailing) override {
    return change(u"VBA-ListLevel.put_TrailingCharacter", [&](ListLevelRecord* record) {
      record->follower = static_cast<WORD>(trailingCharacterToCode(trailing));
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_NumberStyle(LONG* style) override {
    if (m_record == nullptr || style == nullptr) return E_ACCESSDENIED;
    *style = numberStyleFromCode(numberStyleCodeOf(*m_record));
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_NumberStyle(LONG style) override {
    return change(u"VBA-ListLevel.put_NumberStyle", [&](ListLevelRecord* record) {
      setNumberStyleCode(record, numberStyleToCode(style));
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_NumberPosition(FLOAT* points) override {
    if (m_record == nullptr || points == nullptr) return E_ACCESSDENIED;
    bool leftPresent = false, firstPresent = false;
    LONG left = levelLeftIndentTwips(*m_record, &leftPresent);
    LONG first = levelFirstIndentTwips(*m_record, &firstPresent);
    *points = leftPresent && firstPresent ? static_cast<FLOAT>(left + first) * 0.05f : 0.0f;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_NumberPosition(FLOAT points) override {
    return change(u"VBA-ListLevel.put_NumberPosition", [&](ListLevelRecord* record) {
      LONG t = levelPointsToTwips(points);
      bool hadBag = record->paraBag != nullptr;
      bool leftPresent = false;
      LONG left = levelLeftIndentTwips(*record, &leftPresent);
      HRESULT hr = ownParagraphBag(record);
      if (FAILED(hr)) return hr;
      LONG first = hadBag && leftPresent ? t - left : t;
      return AttrBagSet(record->paraBag, para::kFirstIndent, absoluteTwips(first));
    });
  }
  HRESULT STDMETHODCALLTYPE get_Alignment(LONG* alignment) override {
    if (m_record == nullptr || alignment == nullptr) return E_ACCESSDENIED;
    *alignment = listAlignmentFromCode(m_record->alignment);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_Alignment(LONG alignment) override {
    return change(u"VBA-ListLevel.put_Alignment", [&](ListLevelRecord* record) {
      record->alignment = static_cast<BYTE>(listAlignmentToCode(alignment));
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_TextPosition(FLOAT* points) override {
    if (m_record == nullptr || points == nullptr) return E_ACCESSDENIED;
    bool present = false;
    LONG left = levelLeftIndentTwips(*m_record, &present);
    *points = present ? static_cast<FLOAT>(left) * 0.05f : 0.0f;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_TextPosition(FLOAT points) override {
    return change(u"VBA-ListLevel.put_TextPosition", [&](ListLevelRecord* record) {
      LONG t = levelPointsToTwips(points);
      bool hadBag = record->paraBag != nullptr;
      bool firstPresent = false;
      LONG first = levelFirstIndentTwips(*record, &firstPresent);
      LONG left = levelLeftIndentTwips(*record, nullptr);
      HRESULT hr = ownParagraphBag(record);
      if (FAILED(hr)) return hr;
      if (hadBag && firstPresent) {
        // The number stays where it was: its position is left + first.
        hr = AttrBagSet(record->paraBag, para::kFirstIndent, absoluteTwips(first + left - t));
        if (FAILED(hr)) return hr;
      }
      return AttrBagSet(record->paraBag, para::kLeftIndent, absoluteTwips(t));
    });
  }
  HRESULT STDMETHODCALLTYPE get_TabPosition(FLOAT* points) override {
    if (m_record == nullptr || points == nullptr) return E_ACCESSDENIED;
    *points = static_cast<FLOAT>(VYN_UNDEFINED);
    if (m_record->follower != vynTrailingTab || m_record->paraBag == nullptr) return S_FALSE;
    DWORD inherited = 0;
    auto* payload = reinterpret_cast<const void*>(AttrBagGetInherited(m_record->paraBag, para::kTabStops, &inherited));
    TabStopList list;
    if (!TabStopList::read(payload, &list) || list.count <= 0) return S_FALSE;
    *points = static_cast<FLOAT>(list.positions[0]) * 0.05f;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_TabPosition(FLOAT points) override {
    return change(u"VBA-ListLevel.put_TabPosition", [&](ListLevelRecord* record) {
      TabStopList list;
      list.append(static_cast<SHORT>(levelPointsToTwips(points)), TabDescriptor{});
      void* buffer = list.write();
      if (buffer == nullptr) return E_OUTOFMEMORY;
      HRESULT hr = ownParagraphBag(record);
      if (SUCCEEDED(hr)) hr = AttrBagSet(record->paraBag, para::kTabStops, reinterpret_cast<AttrValue>(buffer));
      QCountedBufferRelease(buffer);
      return hr;
    });
  }
  HRESULT STDMETHODCALLTYPE get_ResetOnHigherOld(VARIANT_BOOL* reset) override {
    if (m_record == nullptr || reset == nullptr) return E_ACCESSDENIED;
    *reset = (m_record->styleWord & 1) != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_ResetOnHigherOld(VARIANT_BOOL reset) override {
    return change(u"VBA-ListLevel.put_ResetOnHigherOld", [&](ListLevelRecord* record) {
      record->styleWord = (record->styleWord & ~1u) | (reset != 0 ? 1u : 0u);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_StartAt(LONG* start) override {
    if (m_record == nullptr || start == nullptr) return E_ACCESSDENIED;
    *start = m_record->startAt;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_StartAt(LONG start) override {
    return change(u"VBA-ListLevel.put_StartAt", [&](ListLevelRecord* record) {
      record->startAt = start;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_LinkedStyle(BSTR* style) override {
    if (m_record == nullptr || style == nullptr) return E_ACCESSDENIED;
    *style = nullptr;
    if (m_record->linkedStyle == nullptr) return S_OK;
    *style = SysAllocStringLen(m_record->linkedStyle, SysStringLen(m_record->linkedStyle));
    return *style != nullptr ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT STDMETHODCALLTYPE put_LinkedStyle(BSTR style) override {
    return change(u"VBA-ListLevel.put_LinkedStyle", [&](ListLevelRecord* record) {
      BSTR copy = nullptr;
      if (style != nullptr) {
        copy = SysAllocStringLen(style, SysStringLen(style));
        if (copy == nullptr) return E_OUTOFMEMORY;
      }
      SysFreeString(record->linkedStyle);
      record->linkedStyle = copy;
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_Font(_Font** font) override;
  HRESULT STDMETHODCALLTYPE put_Font(IDispatch* font) override {
    return change(u"VBA-ListLevel.put_Font", [&](ListLevelRecord* record) -> HRESULT {
      if (font == nullptr) return S_FALSE;
      IQClassNameLookup* lookup = nullptr;
      if (FAILED(font->QueryInterface(IID_IQClassNameLookup, reinterpret_cast<void**>(&lookup))) ||
          lookup == nullptr) {
        return S_FALSE;
      }
      // The Font object's class derives from ApiObject<_Font> alone, so the
      // object the lookup answers is that base.
      auto* object = static_cast<ApiObject<_Font>*>(lookup->LookupClass("QApiFont"));
      lookup->Release();
      if (object == nullptr || object->source() == nullptr) return S_FALSE;
      // The source's bag replaces the level's (it releases the old one).
      return object->source()->GetAttrs(&record->charBag, nullptr, QATTR_GET_MERGED, 0);
    });
  }
  HRESULT STDMETHODCALLTYPE get_ResetOnHigher(LONG* level) override {
    if (m_record == nullptr || level == nullptr) return E_ACCESSDENIED;
    *level = static_cast<LONG>((m_record->styleWord >> 1) & 0x7F);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_ResetOnHigher(LONG level) override {
    return change(u"VBA-ListLevel.put_ResetOnHigher", [&](ListLevelRecord* record) {
      record->styleWord = (record->styleWord & ~0xFEu) | ((static_cast<DWORD>(level) & 0x7F) << 1);
      return S_OK;
    });
  }
  HRESULT STDMETHODCALLTYPE get_PictureBullet(IDispatch** picture) override {
    if (m_record == nullptr || picture == nullptr) return E_ACCESSDENIED;
    *picture = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ApplyPictureBullet(BSTR, IDispatch** picture) override {
    if (m_record == nullptr || picture == nullptr) return E_ACCESSDENIED;
    *picture = nullptr;
    return S_OK;
  }

 protected:
  void* queryFace(REFIID iid) override {
    if (iid == IID_IQClassNameLookup) return static_cast<IQClassNameLookup*>(&m_lookup);
    return nullptr;
  }

 private:
  class Lookup final : public ObjectFace<IQClassNameLookup> {
   public:
    explicit Lookup(QListLevel* owner) : ObjectFace(owner->identity()), m_owner(owner) {}
    void* STDMETHODCALLTYPE LookupClass(const char* name) override {
      return name != nullptr && strcasecmp(name, "QListLevel") == 0 ? m_owner : nullptr;
    }

   private:
    QListLevel* m_owner;
  };

  template <typename Change>
  HRESULT change(const OLECHAR* step, Change&& apply) {
    if (m_record == nullptr) return E_ACCESSDENIED;
    HRESULT hr = E_FAIL;
    UndoStepGuard guard(undo(), &hr, step);
    hr = apply(m_record);
    return hr;
  }

  LONG m_index;
  ListLevelRecord* m_record = nullptr;
  Lookup m_lookup;
};

// The attribute source of a level's Font: the number text's character bag.
// It holds a reference on the level, whose record it reads and writes.
class ListLevelFontSource final : public IQAttrSource {
 public:
  static void* operator new(std::size_t size) noexcept { return _XFastAllocate(static_cast<UINT>(size)); }
  static void operator delete(void* block, std::size_t size) noexcept {
    _XFastDeallocate(block, static_cast<UINT>(size));
  }

  explicit ListLevelFontSource(QListLevel* level) : m_level(level) { m_level->AddRef(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQAttrSource) return E_NOINTERFACE;
    *object = static_cast<IQAttrSource*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
  ULONG STDMETHODCALLTYPE Release() override {
    LONG count = InterlockedDecrement(&m_refs);
    if (count <= 0) {
      delete this;
      return 0;
    }
    return static_cast<ULONG>(count);
  }

  HRESULT STDMETHODCALLTYPE GetAttrs(QAttrBag** bag, LONG* pair, LONG, LONG) override {
    ListLevelRecord* record = m_level->record();
    if (record == nullptr || bag == nullptr) return E_ACCESSDENIED;
    // The variable may be the record's own field (put Font given this
    // level's own font): take the new reference before dropping the old.
    QAttrBag* current = record->charBag;
    if (current != nullptr) current->AddRef();
    if (*bag != nullptr) (*bag)->Release();
    *bag = current;
    if (pair != nullptr) {
      pair[0] = 0;
      pair[1] = record->charBag != nullptr ? numberFont(*record) : VYN_UNDEFINED;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ApplyAttrs(QAttrBag* bag, LONG mode) override {
    ListLevelRecord* record = m_level->record();
    if (record == nullptr) return E_ACCESSDENIED;
    if (bag == nullptr) return E_INVALIDARG;
    if (mode == 2) {
      bag->AddRef();
      if (record->charBag != nullptr) record->charBag->Release();
      record->charBag = bag;
      return S_OK;
    }
    if (mode != QATTR_APPLY_SET && mode != QATTR_APPLY_RESET) return E_INVALIDARG;
    HRESULT hr = ownCharacterBag(record);
    if (FAILED(hr)) return hr;
    if (mode == QATTR_APPLY_SET) return AttrBagCopyInto(bag, record->charBag);
    const AttrDefTable* table = bag->table;
    for (DWORD index = 1; index < table->count; ++index) {
      DWORD id = table->entries[index].id;
      if (AttrBagLookup(bag, id) == nullptr) continue;
      hr = AttrBagRemove(record->charBag, id);
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE CopyAttrs(const LONG*, const DWORD*, IQAttrSource*) override { return E_ACCESSDENIED; }
  HRESULT STDMETHODCALLTYPE TransformAttrs(DWORD, LONG, IUnknown*, LONG) override { return E_ACCESSDENIED; }

 private:
  ~ListLevelFontSource() { m_level->Release(); }

  // The font attribute that applies to the number's first character.
  static LONG numberFont(const ListLevelRecord& record) {
    DWORD id = chr::kFontFarEast;
    if (record.text != nullptr && SysStringLen(record.text) > 0) {
      switch (numberScriptClass(record.text[0])) {
        case 0: id = chr::kFontAscii; break;
        case 1: id = chr::kFontFarEast; break;
        case 2: id = chr::kFontOther; break;
        default: {
          DWORD inherited = 0;
          bool wide = AttrBagGetInherited(record.charBag, plainId(44), &inherited) != 0;
          id = wide ? chr::kFontFarEast : chr::kFontOther;
          break;
        }
      }
    }
    DWORD inherited = 0;
    return static_cast<LONG>(AttrBagGetInherited(record.charBag, id, &inherited));
  }

  LONG m_refs = 1;
  QListLevel* m_level;
};

HRESULT QListLevel::get_Font(_Font** font) {
  if (m_record == nullptr || font == nullptr) return E_ACCESSDENIED;
  *font = nullptr;
  auto* source = new ListLevelFontSource(this);
  if (source == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = CreateQApiFont(font, static_cast<ListLevel*>(this), application(), nullptr, source);
  source->Release();
  return hr;
}

platform::TypeDesc listLevelType() {
  platform::TypeDesc type;
  type.kind = TKIND_DISPATCH;
  type.guid = IID_ListLevel;
  type.name = u"ListLevel";
  type.base = u"_IQmxDispObj";
  type.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
  auto prop = [] { return std::vector<platform::ParamDesc>{platform::param(u"prop")}; };
  type.members = {
      platform::propertyGet<&ListLevel::get_Index>(u"Index", 1),
      platform::propertyGet<&ListLevel::get_NumberFormat>(u"NumberFormat", 2),
      platform::propertyPut<&ListLevel::put_NumberFormat>(u"NumberFormat", 2, prop()),
      platform::propertyGet<&ListLevel::get_TrailingCharacter>(u"TrailingCharacter", 3),
      platform::propertyPut<&ListLevel::put_TrailingCharacter>(u"TrailingCharacter", 3, prop()),
      platform::propertyGet<&ListLevel::get_NumberStyle>(u"NumberStyle", 4),
      platform::propertyPut<&ListLevel::put_NumberStyle>(u"NumberStyle", 4, prop()),
      platform::propertyGet<&ListLevel::get_NumberPosition>(u"NumberPosition", 5),
      platform::propertyPut<&ListLevel::put_NumberPosition>(u"NumberPosition", 5, prop()),
      platform::propertyGet<&ListLevel::get_Alignment>(u"Alignment", 6),
      platform::propertyPut<&ListLevel::put_Alignment>(u"Alignment", 6, prop()),
      platform::propertyGet<&ListLevel::get_TextPosition>(u"TextPosition", 7),
      platform::propertyPut<&ListLevel::put_TextPosition>(u"TextPosition", 7, prop()),
      platform::propertyGet<&ListLevel::get_TabPosition>(u"TabPosition", 8),
      platform::propertyPut<&ListLevel::put_TabPosition>(u"TabPosition", 8, prop()),
      platform::propertyGet<&ListLevel::get_ResetOnHigherOld>(u"ResetOnHigherOld", 9),
      platform::propertyPut<&ListLevel::put_ResetOnHigherOld>(u"ResetOnHigherOld", 9, prop()),
      platform::propertyGet<&ListLevel::get_StartAt>(u"StartAt", 10),
      platform::propertyPut<&ListLevel::put_StartAt>(u"StartAt", 10, prop()),
      platform::propertyGet<&ListLevel::get_LinkedStyle>(u"LinkedStyle", 11),
      platform::propertyPut<&ListLevel::put_LinkedStyle>(u"LinkedStyle", 11, prop()),
      platform::propertyGet<&ListLevel::get_Font>(u"Font", 12),
      platform::propertyPut<&ListLevel::put_Font>(u"Font", 12, prop()),
      platform::propertyGet<&ListLevel::get_ResetOnHigher>(u"ResetOnHigher", 13),
      platform::propertyPut<&ListLevel::put_ResetOnHigher>(u"ResetOnHigher", 13, prop()),
      platform::propertyGet<&ListLevel::get_PictureBullet>(u"PictureBullet", 14),
      platform::method<&ListLevel::ApplyPictureBullet>(u"ApplyPictureBullet", 15, {platform::param(u"FileName")}),
  };
  return type;
}

const TypeRegistration g_registerListLevel(&listLevelType);

}  // namespace

HRESULT CreateApiListLevel(IDispatch* parent, IQVynApplication* application, const LONG* index,
                           const ListLevelRecord* record, ListLevel** out) {
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  if (parent == nullptr || application == nullptr || record == nullptr) return E_INVALIDARG;
  auto* level = new QListLevel(parent, application, index != nullptr ? *index : 0);
  if (level == nullptr) return E_OUTOFMEMORY;
  HRESULT hr = level->copyRecord(record);
  if (FAILED(hr)) {
    level->Release();
    return hr;
  }
  *out = level;
  return S_OK;
}

ListLevelRecord* ListLevelRecordOf(IUnknown* object) {
  if (object == nullptr) return nullptr;
  IQClassNameLookup* lookup = nullptr;
  if (FAILED(object->QueryInterface(IID_IQClassNameLookup, reinterpret_cast<void**>(&lookup))) || lookup == nullptr) {
    return nullptr;
  }
  auto* level = static_cast<QListLevel*>(lookup->LookupClass("QListLevel"));
  lookup->Release();
  return level != nullptr ? level->record() : nullptr;
}

}  // namespace vyn
