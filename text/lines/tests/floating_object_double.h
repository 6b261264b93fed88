#pragma once

// A floating object for tests: a rectangle of a given kind, layout record
// and drawing state that records its draws (by tag and point) and answers
// hits inside its extent.

#include <string>
#include <utility>
#include <vector>

#include "text/lines.h"

namespace enginetest {

class FloatingObject final : public IQFloatingObject {
 public:
  FloatingObject(std::string tag, LONG kind, LONG width, LONG height, std::vector<std::string>* log = nullptr)
      : tag(std::move(tag)), kind(kind), width(width), height(height), log(log) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IQFloatingObject || iid == IID_IUnknown) {
      *out = static_cast<IQFloatingObject*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++count); }
  ULONG STDMETHODCALLTYPE Release() override {
    long left = --count;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  HRESULT STDMETHODCALLTYPE Draw(void*, LONG px, LONG py, void*) override {
    if (log) log->push_back(tag);
    draws.emplace_back(px, py);
    return S_OK;
  }
  LONG STDMETHODCALLTYPE QueryPointKind(LONG, LONG, PointKindAnswer* answer) override {
    if (log) log->push_back("hit " + tag);
    if (answer) *answer = {1, 0, kind};
    return 0;
  }
  LONG STDMETHODCALLTYPE PositionFromPoint(LONG, LONG, PointAnswer* answer) override {
    if (answer) *answer = {record.anchor, 0, 0};
    return 0;
  }
  LONG STDMETHODCALLTYPE CaretFromPosition(LONG position, LONG, CaretRecord*) override {
    return position == record.anchor ? 0 : 1;
  }
  HRESULT STDMETHODCALLTYPE GetExtent(LONG* x, LONG* y, LONG* w, LONG* h) override {
    *x = *y = 0;
    *w = width;
    *h = height;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetMargins(LONG* l, LONG* t, LONG* r, LONG* b) override {
    *l = *t = *r = *b = 0;
    return S_OK;
  }
  LONG STDMETHODCALLTYPE GetState() override { return state; }
  HRESULT STDMETHODCALLTYPE GetLayoutRecord(FloatLayoutRecord* out) override {
    *out = record;
    return S_OK;
  }
  LONG STDMETHODCALLTYPE GetKind() override { return kind; }
  HRESULT STDMETHODCALLTYPE SetPosition(LinePainter*, LONG px, LONG py) override {
    x = px;
    y = py;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPosition(LONG* px, LONG* py) override {
    *px = x;
    *py = y;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetOriginOffset(LONG* ox, LONG* oy) override {
    *ox = *oy = 0;
    return S_OK;
  }
  LONG STDMETHODCALLTYPE GetWrapPolygon(WrapPoint* points, LONG capacity) override {
    const auto n = static_cast<LONG>(polygon.size());
    for (LONG i = 0; points != nullptr && i < n && i < capacity; ++i) points[i] = polygon[static_cast<size_t>(i)];
    return n;
  }
  HRESULT STDMETHODCALLTYPE GetSize(LONG out[4]) override {
    out[0] = out[1] = 0;
    out[2] = width;
    out[3] = height;
    return S_OK;
  }

  std::string tag;
  LONG kind;
  LONG width, height;
  std::vector<std::string>* log;
  FloatLayoutRecord record{};
  std::vector<WrapPoint> polygon;
  LONG x = 0, y = 0;
  LONG state = 0;
  std::vector<std::pair<LONG, LONG>> draws;  // the points it was drawn at
  long count = 1;
};

}  // namespace enginetest
