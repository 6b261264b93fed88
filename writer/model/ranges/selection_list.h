#pragma once

// The selection's ranges kept together: QTextSelectionList, the ranges of
// one selection (a table selection holds one range per row), and
// QTextSelectionSet, the selection's lists, all in one story. Both offer
// the merged character, paragraph and section formatting of what they hold.
//
// Guarantees:
//  1. Each list holds one reference on each of its ranges and each set one
//     on each of its lists; neither references its parent, application,
//     document or owning selection.
//  2. The attribute faces share the owner's reference count.
//  3. Formatting applied through a list or a set writes each paragraph or
//     section once, however many ranges share it.
//  4. A set's lists lie in one story: adding a list from another story
//     empties the set first.

#include <vector>

#include "writer/model/formatting/undo_step.h"
#include "writer/model/ranges/selection_range.h"

namespace vyn {

// What a group's attribute faces merge: its children's sources.
class AttrGroup {
 public:
  virtual size_t childCount() const = 0;
  virtual IQAttrSource* childSource(size_t index, RangeAttrSource::Kind kind) = 0;
  // The child's transform, skipping (and adding to done) what is written.
  virtual HRESULT childTransform(size_t index, RangeAttrSource::Kind kind, DWORD id, LONG steps, IUnknown* callback,
                                 IQSpanSet* done) = 0;

 protected:
  ~AttrGroup() = default;
};

// One attribute face of a list or a set.
class GroupAttrSource final : public IQAttrSource {
 public:
  GroupAttrSource(RangeAttrSource::Kind kind, AttrGroup* group, IUnknown* owner)
      : m_kind(kind), m_group(group), m_owner(owner) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return m_owner->AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return m_owner->Release(); }
  // The children's bags merged: differing values removed with their mixed
  // mark; a differing second number of the pair reads 9999999. E_FAIL when
  // no child answers.
  HRESULT STDMETHODCALLTYPE GetAttrs(QAttrBag** bag, LONG* pair, LONG mode, LONG difference) override;
  // Forwarded to every child; the last child's answer (S_OK for none).
  HRESULT STDMETHODCALLTYPE ApplyAttrs(QAttrBag* bag, LONG mode) override;
  HRESULT STDMETHODCALLTYPE CopyAttrs(const LONG*, const DWORD*, IQAttrSource*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TransformAttrs(DWORD id, LONG steps, IUnknown* callback, LONG reserved) override;
  // With a done set shared by every child (a new one when null).
  HRESULT transformAttrs(DWORD id, LONG steps, IUnknown* callback, IQSpanSet* done);

 private:
  RangeAttrSource::Kind m_kind;
  AttrGroup* m_group;
  IUnknown* m_owner;
};

// The saved state of a list: written at the end, read from readPos.
struct SelectionState {
  std::vector<BYTE> bytes;
  size_t readPos = 0;
};

// What lists and sets share: the engine object header, identity, the
// owners handed on to what they create and the three attribute faces.
template <typename Interface>
class RangeGroup : public Interface, protected AttrGroup {
 public:
  static void* operator new(std::size_t size) noexcept { return _XFastAllocate(static_cast<UINT>(size)); }
  static void operator delete(void* block, std::size_t size) noexcept {
    _XFastDeallocate(block, static_cast<UINT>(size));
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IQTextRangeGroup) return E_NOINTERFACE;
    *object = static_cast<Interface*>(this);
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++m_refs); }
  ULONG STDMETHODCALLTYPE Release() override {
    const LONG count = --m_refs;
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
  }
  IQAttrSource* STDMETHODCALLTYPE GetCharacterSource() override { return &m_charSource; }
  IQAttrSource* STDMETHODCALLTYPE GetParagraphSource() override { return &m_paraSource; }
  IQAttrSource* STDMETHODCALLTYPE GetSectionSource() override { return &m_sectSource; }

  GroupAttrSource& source(RangeAttrSource::Kind kind) {
    return kind == RangeAttrSource::Kind::Characters   ? m_charSource
           : kind == RangeAttrSource::Kind::Paragraphs ? m_paraSource
                                                       : m_sectSource;
  }

 protected:
  RangeGroup(IDispatch* parent, IQVynApplication* application, IQVynDocument* document, SelectionRangeOwner* owner)
      : m_parent(parent),
        m_application(application),
        m_document(document),
        m_owner(owner),
        m_charSource(RangeAttrSource::Kind::Characters, this, static_cast<Interface*>(this)),
        m_paraSource(RangeAttrSource::Kind::Paragraphs, this, static_cast<Interface*>(this)),
        m_sectSource(RangeAttrSource::Kind::Sections, this, static_cast<Interface*>(this)) {
    moduleLock();
  }
  virtual ~RangeGroup() { moduleUnlock(); }

  IDispatch* m_parent;
  IQVynApplication* m_application;
  IQVynDocument* m_document;
  SelectionRangeOwner* m_owner;

 private:
  LONG m_refs = 1;
  GroupAttrSource m_charSource;
  GroupAttrSource m_paraSource;
  GroupAttrSource m_sectSource;
};

class QTextSelectionList final : public RangeGroup<IQTextSelectionList> {
 public:
  // An empty list whose ranges receive parent, application and document
  // and report to owner (which must outlive them).
  static HRESULT create(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                        SelectionRangeOwner* owner, QTextSelectionList** list);

  LONG STDMETHODCALLTYPE GetCount() override { return static_cast<LONG>(m_ranges.size()); }
  Range* STDMETHODCALLTYPE GetAt(LONG index) override;
  HRESULT STDMETHODCALLTYPE AddAt(LONG start, LONG end, BOOL replaceAll) override;
  HRESULT STDMETHODCALLTYPE AddRange(IDispatch* range, BOOL clear) override;
  HRESULT STDMETHODCALLTYPE SetSingle(LONG start, LONG end) override;
  LONG STDMETHODCALLTYPE GetStart() override;
  LONG STDMETHODCALLTYPE GetEnd() override;
  Range* STDMETHODCALLTYPE GetFirst() override { return GetAt(0); }
  BOOL STDMETHODCALLTYPE GetStartIsActive() override;
  HRESULT STDMETHODCALLTYPE SetStartIsActive(BOOL value) override;
  BOOL STDMETHODCALLTYPE Intersects(IQTextSelectionList* other) override;
  HRESULT STDMETHODCALLTYPE GetText(BSTR* text) override;
  HRESULT STDMETHODCALLTYPE PutText(BSTR text) override;
  HRESULT STDMETHODCALLTYPE GetUnionRange(Range** range) override;
  HRESULT STDMETHODCALLTYPE SetRange(IDispatch* range) override;
  HRESULT STDMETHODCALLTYPE Remove(IDispatch* range) override;

  // 4 + 8 bytes per range.
  LONG GetSavedStateSize() const { return 4 + 8 * static_cast<LONG>(m_ranges.size()); }
  // The count, then the active end and the anchor of each range, 32-bit
  // little-endian, appended to state.
  void SaveState(SelectionState& state) const;
  // Rebuilds the ranges from state (E_INVALIDARG for a short or damaged
  // state, which leaves the list empty); the last AddRange's answer.
  HRESULT RestoreState(SelectionState& state);
  // The selection kind (VYN_SELECTION_*), 0 without a first range.
  DWORD GetSelectionKind();

  QVynSelectionRange* rangeAt(size_t index) const { return m_ranges[index]; }

 private:
  QTextSelectionList(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                     SelectionRangeOwner* owner)
      : RangeGroup(parent, application, document, owner) {}
  ~QTextSelectionList() override { clear(); }

  size_t childCount() const override { return m_ranges.size(); }
  IQAttrSource* childSource(size_t index, RangeAttrSource::Kind kind) override;
  HRESULT childTransform(size_t index, RangeAttrSource::Kind kind, DWORD id, LONG steps, IUnknown* callback,
                         IQSpanSet* done) override;

  // Inserts (with a reference) in front of the first range holding start.
  void insertOrdered(QVynSelectionRange* range);
  void clear();
  DWORD tableKind(DWORD kind, LONG start, LONG end, LONG lastMarkKind);

  std::vector<QVynSelectionRange*> m_ranges;
};

class QTextSelectionSet final : public RangeGroup<IQTextSelectionSet> {
 public:
  // A set holding one list with a caret at position 0.
  static HRESULT create(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                        SelectionRangeOwner* owner, QTextSelectionSet** set);

  LONG STDMETHODCALLTYPE GetCount() override { return static_cast<LONG>(m_lists.size()); }
  IQTextSelectionList* STDMETHODCALLTYPE FindList(LONG position) override;
  IQTextSelectionList* STDMETHODCALLTYPE GetFirst() override;
  HRESULT STDMETHODCALLTYPE MakeFirst(IQTextSelectionList* list) override;
  // E_INVALIDARG for a bad index.
  HRESULT STDMETHODCALLTYPE GetAt(LONG index, IQTextSelectionList** list) override;
  HRESULT STDMETHODCALLTYPE Add(IQTextSelectionList* list) override;
  HRESULT STDMETHODCALLTYPE Remove(IQTextSelectionList* list) override;
  // E_INVALIDARG for a bad index.
  HRESULT STDMETHODCALLTYPE RemoveAt(LONG index) override;
  HRESULT STDMETHODCALLTYPE CreateList(LONG position, IQTextSelectionList** list) override;

 private:
  QTextSelectionSet(IDispatch* parent, IQVynApplication* application, IQVynDocument* document,
                    SelectionRangeOwner* owner)
      : RangeGroup(parent, application, document, owner) {}
  ~QTextSelectionSet() override { clear(); }

  size_t childCount() const override { return m_lists.size(); }
  IQAttrSource* childSource(size_t index, RangeAttrSource::Kind kind) override;
  HRESULT childTransform(size_t index, RangeAttrSource::Kind kind, DWORD id, LONG steps, IUnknown* callback,
                         IQSpanSet* done) override;
  void clear();

  std::vector<IQTextSelectionList*> m_lists;
};

}  // namespace vyn
