#pragma once

// A laid-out content that counts its references and records what the table
// code asks of it.

#include <vector>

#include "writer/tables.h"

namespace vyntables::fakes {

class Content final : public IQLaidOutContent {
 public:
  explicit Content(LONG start = 0, LONG length = 0, LONG mark = 0) : description{start, length, mark} {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++refs); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--refs); }
  HRESULT STDMETHODCALLTYPE Draw(QGpObject*, LONG x, LONG y, PaintContext*) override {
    draws.push_back({x, y});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE HitTest(LONG, LONG, LONG, LONG* position) override {
    *position = description.start;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Caret(LONG position, DWORD flags, void* record) override {
    carets.push_back({position, flags});
    static_cast<LONG*>(record)[0] = description.start;  // which content answered
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Extent(LONG* values) override {
    for (int i = 0; i < 4; ++i) values[i] = extent[i];
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Describe(QContentDescription* record) override {
    *record = description;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE EmbeddedItem(LONG index, IQRenderBlock** item) override {
    *item = nullptr;
    if (index < 0 || index >= static_cast<LONG>(items.size())) return S_FALSE;
    *item = items[static_cast<std::size_t>(index)];
    (*item)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Finish() override {
    ++finished;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved12() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved13() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved14() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved15() override { return E_NOTIMPL; }
  LONG STDMETHODCALLTYPE LineBoxes(QContentLineBox* out, LONG capacity) override {
    if (out == nullptr) return static_cast<LONG>(boxes.size());
    LONG n = 0;
    for (; n < capacity && n < static_cast<LONG>(boxes.size()); ++n) out[n] = boxes[n];
    return n;
  }
  HRESULT STDMETHODCALLTYPE Decoration(IQContentDecoration** out) override {
    *out = decoration;
    if (decoration) decoration->AddRef();
    return decoration ? S_OK : E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Reserved18() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved19() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved20() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved21() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved22() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved23() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PaintSelection(LONG) override {
    ++ownSelections;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved25() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Link(IQLaidOutContent* next) override {
    linked = next;
    return S_OK;
  }

  QContentDescription description;
  LONG extent[4] = {0, 0, 0, 0};
  std::vector<QContentLineBox> boxes;
  std::vector<std::pair<LONG, LONG>> draws;
  int refs = 1, finished = 0, ownSelections = 0;
  IQLaidOutContent* linked = nullptr;
  std::vector<std::pair<LONG, DWORD>> carets;
  std::vector<IQRenderBlock*> items;  // not counted
  IQContentDecoration* decoration = nullptr;  // not counted
};

}  // namespace vyntables::fakes
