#pragma once

// DetachedAttrSource: the attribute source that belongs to no text. It owns
// a bag of its own and the bag it was filled from (the reference bag), so
// Duplicate objects can be read and changed without touching the document,
// and a difference read tells what changed since the copy.

#include "writer/formatting.h"

namespace vyn {

class DetachedAttrSource;

// An empty source (no bags) with one reference, counted among the module's
// live automation objects; null when memory runs out.
DetachedAttrSource* CreateDetachedAttrSource();

class DetachedAttrSource final : public IQAttrSource {
 public:
  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* block, std::size_t size) noexcept;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  // The own bag (the mode is not used); with difference set, an unshared copy
  // without the attributes equal to the reference bag's. pair gets 0 and
  // VYN_UNDEFINED.
  HRESULT STDMETHODCALLTYPE GetAttrs(QAttrBag** bag, LONG* pair, LONG mode, LONG difference) override;
  // Merges the present attributes of bag into the own bag; the mode is ignored.
  HRESULT STDMETHODCALLTYPE ApplyAttrs(QAttrBag* bag, LONG mode) override;
  // Copies the listed attributes (own, inherited or default) from other.
  HRESULT STDMETHODCALLTYPE CopyAttrs(const LONG* count, const DWORD* ids, IQAttrSource* other) override;
  HRESULT STDMETHODCALLTYPE TransformAttrs(DWORD, LONG, IUnknown*, LONG) override { return E_NOTIMPL; }

  // Takes bag as both the own bag and the reference bag (a reference each).
  void fill(QAttrBag* bag);

 private:
  friend DetachedAttrSource* CreateDetachedAttrSource();
  DetachedAttrSource();
  ~DetachedAttrSource();

  LONG m_refs = 1;
  QAttrBag* m_own = nullptr;
  QAttrBag* m_reference = nullptr;
};

}  // namespace vyn
