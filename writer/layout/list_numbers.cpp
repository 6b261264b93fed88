// The list number's bags, follower and text-number inline object.

#include "writer/layout/list_numbers.h"

#include <cstring>

#include "graphics/qgdi.h"
#include "writer/layout/layout_attributes.h"
#include "writer/layout/inline_object.h"

namespace vynlayout {
namespace {

constexpr DWORD kChpUnderline = 0xE000000F;
constexpr DWORD kChpHighlight = 0xE0000024;
constexpr DWORD kChpHidden26 = 0xE0000026;
constexpr DWORD kPapHangingNumber = 0xE0000029;
constexpr AttrValue kSingleSpacing = 0x321;

// A private copy of bag over the same table.
HRESULT copyOf(QAttrBag* bag, QAttrBag** out) {
  QAttrBag* copy = nullptr;
  HRESULT hr = AttrBagCreate(bag->table, &copy);
  if (SUCCEEDED(hr)) hr = AttrBagCopyInto(bag, copy);
  if (FAILED(hr)) {
    if (copy) copy->Release();
    return hr;
  }
  *out = copy;
  return S_OK;
}

// The signed value in the low 30 bits.
LONG low30(AttrValue value) { return packedValue(static_cast<DWORD>(value)); }

class TextNumberObject final : public InlineObject {
 public:
  TextNumberObject(std::unique_ptr<NumberPage> page, LONG alignment, QAttrBag* paraBag, LONG layoutWidth)
      : m_page(std::move(page)), m_alignment(alignment), m_paraBag(paraBag), m_layoutWidth(layoutWidth) {
    if (m_paraBag) m_paraBag->AddRef();
    std::memset(m_reserved, 0, sizeof m_reserved);
    m_fullWidth = m_page->width();
    m_height = m_page->firstLineHeight();
    switch (alignment) {
      case 1:
        m_dx = -(m_fullWidth / 2);
        m_width = m_fullWidth / 2;
        break;
      case 2:
        m_dx = -m_fullWidth;
        m_width = 0;
        break;
      default:
        m_dx = 0;
        m_width = m_fullWidth;
        break;
    }
  }
  ~TextNumberObject() override {
    if (m_paraBag) m_paraBag->Release();
  }

  HRESULT STDMETHODCALLTYPE Draw(void* graphics, int x, int y, const LONG* drawContext) override {
    if (!graphics) return E_POINTER;
    auto* g = static_cast<QGpGraphics*>(graphics);
    GraphicsState state = 0;
    QGpSaveGraphics(g, &state);
    QGpSetClipRectI(g, x + m_dx - 15, y + m_dy, m_fullWidth + 30, m_height, CombineModeIntersect);
    HRESULT hr = m_page->draw(graphics, x + m_dx, y + m_dy, drawContext);
    QGpRestoreGraphics(g, state);
    return hr;
  }
  HRESULT STDMETHODCALLTYPE GetExtent(int rect[4]) override {
    if (!rect) return E_POINTER;
    LONG width = m_width;
    LONG height = m_height;
    DWORD inherited = 1;
    if (m_paraBag) AttrBagGetInherited(m_paraBag, kPapHangingNumber, &inherited);
    if (inherited == 0) {
      // The number hangs in the first-line indent.
      height = 0;
      const LONG first = low30(readAttr(m_paraBag, kPapFirstIndent));
      if (first <= 0) {
        width = m_fullWidth;
      } else if (first < m_fullWidth) {
        m_dx = 0;
        width = m_fullWidth - first;
      } else {
        if (m_dx == 0) m_dx = -first;
        width = 0;
      }
    }
    rect[0] = m_dx;
    rect[1] = m_dy;
    rect[2] = width;
    rect[3] = height;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved9(void*, void*, void*) override { return 1; }
  HRESULT STDMETHODCALLTYPE Reserved10(void* out) override {
    if (!out) return E_POINTER;
    std::memcpy(out, m_reserved, sizeof m_reserved);
    return S_OK;
  }
  LONG STDMETHODCALLTYPE GetKind() override { return 6; }

 private:
  BYTE m_reserved[76];
  std::unique_ptr<NumberPage> m_page;
  LONG m_alignment;
  QAttrBag* m_paraBag;
  LONG m_layoutWidth;
  LONG m_fullWidth = 0;
  LONG m_height = 0;
  LONG m_dx = 0;
  LONG m_dy = 0;
  LONG m_width = 0;
};

}  // namespace

HRESULT buildNumberCharBag(QAttrBag* markBag, QAttrBag* levelBag, const AttrDefTable* charTable, QAttrBag** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!markBag) {
    if (levelBag) {
      levelBag->AddRef();
      *out = levelBag;
      return S_OK;
    }
    return AttrBagCreate(charTable, out);
  }
  QAttrBag* bag = nullptr;
  HRESULT hr = copyOf(markBag, &bag);
  if (FAILED(hr)) return hr;
  for (DWORD id : {kChpUnderline, kChpHighlight, kChpHidden26}) AttrBagRemove(bag, id);
  if (levelBag) hr = AttrBagCopyInto(levelBag, bag);
  if (FAILED(hr)) {
    bag->Release();
    return hr;
  }
  *out = bag;
  return S_OK;
}

HRESULT numberBagWithoutUnderline(QAttrBag* numberBag, QAttrBag** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!numberBag) return E_INVALIDARG;
  HRESULT hr = copyOf(numberBag, out);
  if (SUCCEEDED(hr)) AttrBagRemove(*out, kChpUnderline);
  return hr;
}

HRESULT numberParagraphBag(QAttrBag* paraBag, QAttrBag** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!paraBag) return E_INVALIDARG;
  QAttrBag* bag = nullptr;
  HRESULT hr = AttrBagCreate(paraBag->table, &bag);
  if (FAILED(hr)) return hr;
  if (const AttrValue tabs = readAttr(paraBag, kPapTabs);
      tabs && QCountedBufferSize(reinterpret_cast<const void*>(tabs)) >= sizeof(TabList)) {
    void* copy = QCountedBufferAlloc(sizeof(TabList));
    if (copy) {
      std::memcpy(copy, reinterpret_cast<const void*>(tabs), sizeof(TabList));
      AttrBagSet(bag, kPapTabs, reinterpret_cast<AttrValue>(copy));
      QCountedBufferRelease(copy);
    }
  }
  AttrBagSet(bag, kPapBaseline, readAttr(paraBag, kPapBaseline));
  AttrBagSet(bag, kPapLeftIndent, kPackedTwips);
  AttrBagSet(bag, kPapFirstIndent, 0);
  AttrBagSet(bag, kPapLineSpacing, kSingleSpacing);
  *out = bag;
  return S_OK;
}

WCHAR followerCharacter(WORD follower) {
  switch (follower) {
    case 0:
      return 9;
    case 1:
      return 32;
    default:
      return 0;
  }
}

HRESULT createTextNumberObject(std::unique_ptr<NumberPage> page, LONG alignment, QAttrBag* paraBag,
                               LONG layoutWidth, IQInlineObject** out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  if (!page) return E_INVALIDARG;
  return createObject<TextNumberObject>(out, std::move(page), alignment, paraBag, layoutWidth);
}

}  // namespace vynlayout
