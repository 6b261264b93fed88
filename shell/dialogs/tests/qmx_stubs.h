#pragma once

// Bases for the tests' stand-ins of the automation library's objects: every
// member answers E_NOTIMPL; a fake overrides what its test reads. The
// IUnknown, IDispatch and IQmxDispObj members are shared.

#include "include/office/qmx_library.h"

namespace shell::dialogs::testing {

#define QZ_STUB_IDISPATCH                                                                                 \
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }                       \
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }          \
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {             \
    return E_NOTIMPL;                                                                                     \
  }                                                                                                       \
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) \
      override {                                                                                          \
    return E_NOTIMPL;                                                                                     \
  }

#define QZ_STUB_DISPOBJ                                                                                   \
  QZ_STUB_IDISPATCH                                                                                       \
  HRESULT STDMETHODCALLTYPE get_Application(IDispatch**) override { return E_NOTIMPL; }                  \
  HRESULT STDMETHODCALLTYPE get_Creator(LONG*) override { return E_NOTIMPL; }                            \
  HRESULT STDMETHODCALLTYPE get_Parent(IDispatch**) override { return E_NOTIMPL; }                       \
  HRESULT STDMETHODCALLTYPE Reserved1() override { return E_NOTIMPL; }                                   \
  HRESULT STDMETHODCALLTYPE Reserved2() override { return E_NOTIMPL; }                                   \
  HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }                                   \
  HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }                                   \
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }                                   \
  HRESULT STDMETHODCALLTYPE get_Description(BSTR*) override { return E_NOTIMPL; }

// Counts references (the test owns the object) and answers its own id.
template <typename Interface, const IID& Iid>
class Stub : public Interface {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == Iid) {
      *object = static_cast<Interface*>(this);
      this->AddRef();
      return S_OK;
    }
    return queryOther(iid, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  virtual HRESULT queryOther(REFIID, void** object) {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  QZ_STUB_DISPOBJ
  ULONG refs = 1;
};

class StubFillFormat : public Stub<qmxlib::FillFormat, qmxlib::IID_FillFormat> {
 public:
  HRESULT STDMETHODCALLTYPE Background() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE OneColorGradient(LONG, INT, FLOAT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Patterned(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PresetGradient(LONG, INT, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PresetTextured(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Solid() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TwoColorGradient(LONG, INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UserPicture(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UserTextured(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_BackColor(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_BackColor(IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ForeColor(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_ForeColor(IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_GradientColorType(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_GradientDegree(FLOAT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_GradientStyle(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_GradientVariant(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Pattern(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_PresetGradientType(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_PresetTexture(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_TextureName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_TextureType(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Transparency(FLOAT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Transparency(FLOAT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Type(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Visible(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Visible(LONG) override { return E_NOTIMPL; }
};

class StubColorFormat : public Stub<qmxlib::ColorFormat, qmxlib::IID_ColorFormat> {
 public:
  HRESULT STDMETHODCALLTYPE get_RGB(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_RGB(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SchemeColor(INT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_SchemeColor(INT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Type(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_TintAndShade(FLOAT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_TintAndShade(FLOAT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_OverPrint(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_OverPrint(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Ink(LONG, FLOAT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Ink(LONG, FLOAT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Cyan(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Cyan(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Magenta(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Magenta(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Yellow(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Yellow(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Black(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Black(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCMYK(LONG, LONG, LONG, LONG) override { return E_NOTIMPL; }
};

class StubLineFormat : public Stub<qmxlib::LineFormat, qmxlib::IID_LineFormat> {
 public:
  HRESULT STDMETHODCALLTYPE get_BackColor(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_BackColor(IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_BeginArrowheadLength(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_BeginArrowheadLength(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_BeginArrowheadStyle(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_BeginArrowheadStyle(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_BeginArrowheadWidth(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_BeginArrowheadWidth(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_DashStyle(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_DashStyle(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_EndArrowheadLength(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_EndArrowheadLength(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_EndArrowheadStyle(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_EndArrowheadStyle(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_EndArrowheadWidth(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_EndArrowheadWidth(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ForeColor(IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_ForeColor(IDispatch*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Pattern(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Pattern(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Style(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Style(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Transparency(FLOAT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Transparency(FLOAT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Visible(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Visible(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Weight(FLOAT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Weight(FLOAT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_InsetPen(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_InsetPen(LONG) override { return E_NOTIMPL; }
};

class StubDocumentProperty : public Stub<qmxlib::DocumentProperty, qmxlib::IID_DocumentProperty> {
 public:
  HRESULT STDMETHODCALLTYPE Delete() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Name(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Name(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Value(VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Value(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Type(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Type(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_LinkToContent(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_LinkToContent(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_LinkSource(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_LinkSource(BSTR) override { return E_NOTIMPL; }
};

class StubDocumentProperties : public Stub<qmxlib::DocumentProperties, qmxlib::IID_DocumentProperties> {
 public:
  HRESULT STDMETHODCALLTYPE get_NewEnum_(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Count(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Item(VARIANT, IDispatch**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Add(BSTR, VARIANT_BOOL, VARIANT, VARIANT, VARIANT, IDispatch**) override { return E_NOTIMPL; }
};

class StubTextEffectFormat : public Stub<qmxlib::TextEffectFormat, qmxlib::IID_TextEffectFormat> {
 public:
  HRESULT STDMETHODCALLTYPE ToggleVerticalText() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Alignment(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Alignment(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_FontBold(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_FontBold(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_FontItalic(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_FontItalic(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_FontName(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_FontName(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_FontSize(FLOAT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_FontSize(FLOAT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_KernedPairs(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_KernedPairs(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_NormalizedHeight(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_NormalizedHeight(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_PresetShape(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_PresetShape(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_PresetTextEffect(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_PresetTextEffect(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_RotatedChars(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_RotatedChars(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Text(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Text(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Tracking(FLOAT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Tracking(FLOAT) override { return E_NOTIMPL; }
};

}  // namespace shell::dialogs::testing
