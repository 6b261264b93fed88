#pragma once

// A column note double for the tests of notes and of relayouts around them.

#include <algorithm>
#include <vector>

#include "text/lines.h"
#include "text/lines/note_area.h"
#include "text/lines/tests/kit/render_host_double.h"

namespace enginetest {

// A note of a fixed height whose inner layout reports the same height.
class Note final : public textkit::KitObject<IQColumnNote>, public IQNoteLayout {
 public:
  explicit Note(LONG height, bool takesRest = false) : KitObject(IID_IQColumnNote), height(height), takesRest(takesRest) {}
  ~Note() override { textengine::FreeNoteArea(own); }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    return KitObject::QueryInterface(iid, out);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return KitObject::AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return KitObject::Release(); }
  HRESULT STDMETHODCALLTYPE Paint(void*, LONG, LONG y, void* context) override {
    painted.push_back(y);
    separatorFlags.push_back(context ? static_cast<PaintContext*>(context)->separator : -1);
    return S_OK;
  }
  LONG STDMETHODCALLTYPE Test(LONG, LONG, LONG) override { return 1; }
  HRESULT STDMETHODCALLTYPE Notice(LONG, LONG, LONG, void*) override { return S_OK; }
  LONG STDMETHODCALLTYPE HitTest(LONG, LONG, void*) override { return 1; }
  LONG STDMETHODCALLTYPE GetHeight() override { return height; }
  HRESULT STDMETHODCALLTYPE GetInnerLayout(IQNoteLayout** out) override {
    *out = this;
    AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetExtent(LONG out[5]) override {
    out[0] = out[1] = out[4] = 0;
    out[2] = 1000;
    out[3] = height;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetGeometry(LONG out[11]) override {
    std::fill(out, out + 11, 0);
    out[3] = height;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE TakesRest(LONG, LONG* out) override {
    *out = takesRest ? 1 : 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetPosition(LONG, LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE TrimOwnNotes(LONG position) override {
    if (own == nullptr) return S_FALSE;
    textengine::TrimNotes(own, position);
    return S_OK;
  }
  LONG height;
  bool takesRest;
  textengine::NoteArea* own = nullptr;  // notes of its own (a note inside a note)
  std::vector<LONG> painted;
  std::vector<LONG> separatorFlags;
  IUnknown* Unknown() { return static_cast<IQColumnNote*>(this); }
};

}  // namespace enginetest
