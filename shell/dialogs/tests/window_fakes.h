#pragma once

// Stand-ins of a core's window, selection, slide range, shapes and shape
// for the clip-art pane's insertion.

#include <string>
#include <vector>

#include "shell/dialogs/tests/core_fakes.h"

namespace shell::dialogs::testing {

class FakeShape final : public IShellCoreShape {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IShellCoreShape) {
      *object = static_cast<IShellCoreShape*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  QZ_STUB_IDISPATCH
  QZ_STUB_RESERVED(7) QZ_STUB_RESERVED(8) QZ_STUB_RESERVED(9) QZ_STUB_RESERVED(10) QZ_STUB_RESERVED(11) QZ_STUB_RESERVED(12) QZ_STUB_RESERVED(13) QZ_STUB_RESERVED(14) QZ_STUB_RESERVED(15) QZ_STUB_RESERVED(16) QZ_STUB_RESERVED(17) QZ_STUB_RESERVED(18) QZ_STUB_RESERVED(19) QZ_STUB_RESERVED(20) QZ_STUB_RESERVED(21) QZ_STUB_RESERVED(22) QZ_STUB_RESERVED(23) QZ_STUB_RESERVED(24) QZ_STUB_RESERVED(25) QZ_STUB_RESERVED(26)
  HRESULT STDMETHODCALLTYPE Select(LONG replace) override {
    log->push_back("Select " + std::to_string(replace));
    return S_OK;
  }
  std::vector<std::string>* log = nullptr;
  ULONG refs = 1;
};

class FakeShapes final : public IShellCoreShapes {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IShellCoreShapes) {
      *object = static_cast<IShellCoreShapes*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  QZ_STUB_IDISPATCH
  QZ_STUB_RESERVED(7) QZ_STUB_RESERVED(8) QZ_STUB_RESERVED(9) QZ_STUB_RESERVED(10) QZ_STUB_RESERVED(11) QZ_STUB_RESERVED(12) QZ_STUB_RESERVED(13) QZ_STUB_RESERVED(14) QZ_STUB_RESERVED(15) QZ_STUB_RESERVED(16) QZ_STUB_RESERVED(17) QZ_STUB_RESERVED(18) QZ_STUB_RESERVED(19) QZ_STUB_RESERVED(20) QZ_STUB_RESERVED(21) QZ_STUB_RESERVED(22) QZ_STUB_RESERVED(23) QZ_STUB_RESERVED(24) QZ_STUB_RESERVED(25) QZ_STUB_RESERVED(26) QZ_STUB_RESERVED(27) QZ_STUB_RESERVED(28) QZ_STUB_RESERVED(29) QZ_STUB_RESERVED(30) QZ_STUB_RESERVED(31) QZ_STUB_RESERVED(32) QZ_STUB_RESERVED(33) QZ_STUB_RESERVED(34) QZ_STUB_RESERVED(35) QZ_STUB_RESERVED(36) QZ_STUB_RESERVED(37) QZ_STUB_RESERVED(38) QZ_STUB_RESERVED(39) QZ_STUB_RESERVED(40) QZ_STUB_RESERVED(41) QZ_STUB_RESERVED(42)
  HRESULT STDMETHODCALLTYPE AddPicture(BSTR file, LONG link, LONG save, FLOAT left, FLOAT top, FLOAT width,
                                       FLOAT height, IDispatch** out) override {
    log->push_back("AddPicture " + std::string(file, file + SysStringLen(file)) + " " + std::to_string(link) + " " +
                   std::to_string(save) + " " + std::to_string(static_cast<int>(left + top + width + height)));
    *out = shape;
    shape->AddRef();
    return S_OK;
  }
  std::vector<std::string>* log = nullptr;
  FakeShape* shape = nullptr;
  ULONG refs = 1;
};

class FakeSlideRange final : public IShellCoreSlideRange {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IShellCoreSlideRange) {
      *object = static_cast<IShellCoreSlideRange*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  QZ_STUB_IDISPATCH
  QZ_STUB_RESERVED(7) QZ_STUB_RESERVED(8)
  HRESULT STDMETHODCALLTYPE get_Shapes(IDispatch** out) override {
    *out = shapes;
    shapes->AddRef();
    return S_OK;
  }
  FakeShapes* shapes = nullptr;
  ULONG refs = 1;
};

class FakeSelection final : public IShellCoreSelection {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IShellCoreSelection) {
      *object = static_cast<IShellCoreSelection*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  QZ_STUB_IDISPATCH
  QZ_STUB_RESERVED(7) QZ_STUB_RESERVED(8) QZ_STUB_RESERVED(9) QZ_STUB_RESERVED(10) QZ_STUB_RESERVED(11) QZ_STUB_RESERVED(12) QZ_STUB_RESERVED(13)
  HRESULT STDMETHODCALLTYPE get_SlideRange(IDispatch** out) override {
    *out = range;
    range->AddRef();
    return S_OK;
  }
  FakeSlideRange* range = nullptr;
  ULONG refs = 1;
};

class FakeWindow final : public IShellCoreWindow {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IShellCoreWindow) {
      *object = static_cast<IShellCoreWindow*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  QZ_STUB_IDISPATCH
  QZ_STUB_RESERVED(7) QZ_STUB_RESERVED(8)
  HRESULT STDMETHODCALLTYPE get_Selection(IDispatch** out) override {
    *out = selection;
    selection->AddRef();
    return S_OK;
  }
  FakeSelection* selection = nullptr;
  ULONG refs = 1;
};

}  // namespace shell::dialogs::testing
