#pragma once

// What the inline objects of this library (text numbers, picture bullets)
// answer alike: the line engine's unnamed slots and the position.

#include "writer/layout.h"
#include "writer/layout/layout_object.h"

namespace vynlayout {

class InlineObject : public LayoutObject<IQInlineObject, IID_IQInlineObject> {
 public:
  HRESULT STDMETHODCALLTYPE Reserved4(void*, void*, void*, void*) override { return 1; }
  HRESULT STDMETHODCALLTYPE Reserved5(void*, void*, void*, void*) override { return 1; }
  HRESULT STDMETHODCALLTYPE Reserved6(void*, void*, void*, void*) override { return 1; }
  HRESULT STDMETHODCALLTYPE Reserved8(int* a, int* b, int* c, int* d) override {
    for (int* p : {a, b, c, d})
      if (p) *p = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetPosition(int, int x, int y) override {
    m_x = x;
    m_y = y;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPosition(int out[2]) override {
    if (!out) return E_POINTER;
    out[0] = m_x;
    out[1] = m_y;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved14(int* a, int* b) override {
    if (a) *a = 0;
    if (b) *b = 0;
    return S_OK;
  }

 private:
  int m_x = 0;
  int m_y = 0;
};

}  // namespace vynlayout
