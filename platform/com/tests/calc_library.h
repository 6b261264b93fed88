#pragma once

// A small dual interface and its type library, shared by the automation
// tests and by the test module that exports the table.

#include <string>

#include "platform/com/com.h"

// {6E1F4A10-3B2C-4D5E-8F90-A1B2C3D4E5F6}
inline constexpr IID IID_ICalc = {0x6E1F4A10, 0x3B2C, 0x4D5E, {0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}};
// {6E1F4A11-3B2C-4D5E-8F90-A1B2C3D4E5F6}
inline constexpr GUID LIBID_CalcLib = {0x6E1F4A11, 0x3B2C, 0x4D5E, {0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}};

struct ICalc : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE Add(LONG a, LONG b, LONG* result) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR name) = 0;
  virtual HRESULT STDMETHODCALLTYPE Fail() = 0;
  virtual HRESULT STDMETHODCALLTYPE Describe(VARIANT value, VARIANT_BOOL flag, BSTR* text) = 0;
  // Reverses text in place and answers its length.
  virtual HRESULT STDMETHODCALLTYPE Reverse(BSTR* text, LONG* length) = 0;

 protected:
  ~ICalc() = default;
};

// {6E1F4A13-3B2C-4D5E-8F90-A1B2C3D4E5F6}
inline constexpr IID IID_ICalcEx = {0x6E1F4A13, 0x3B2C, 0x4D5E, {0x8F, 0x90, 0xA1, 0xB2, 0xC3, 0xD4, 0xE5, 0xF6}};

// An interface derived from another of the same library.
struct ICalcEx : ICalc {
  virtual HRESULT STDMETHODCALLTYPE Multiply(LONG a, LONG b, LONG* result) = 0;

 protected:
  ~ICalcEx() = default;
};

inline const platform::TypeLibDesc& calcLibrary() {
  static const platform::TypeLibDesc library = [] {
    platform::TypeLibDesc lib;
    lib.libid = LIBID_CalcLib;
    lib.name = u"CalcLib";
    lib.doc = u"Calculator test library";
    lib.majorVersion = 6;
    lib.minorVersion = 0;
    lib.lcid = 0x0409;
    platform::TypeDesc calc;
    calc.kind = TKIND_DISPATCH;
    calc.guid = IID_ICalc;
    calc.name = u"ICalc";
    calc.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
    calc.members.push_back(
        platform::method<&ICalc::Add>(u"Add", 1, {platform::param(u"a"), platform::optional(u"b", 5)}));
    calc.members.push_back(platform::propertyGet<&ICalc::get_Name>(u"Name", 2));
    calc.members.push_back(platform::propertyPut<&ICalc::put_Name>(u"Name", 2, {platform::param(u"value")}));
    calc.members.push_back(platform::method<&ICalc::Fail>(u"Fail", 3));
    calc.members.push_back(platform::method<&ICalc::Describe>(
        u"Describe", 4, {platform::param(u"value"), platform::optional(u"flag", VT_BOOL)}));
    calc.members.push_back(
        platform::method<&ICalc::Reverse>(u"Reverse", 5, {platform::optional(u"text")}));
    lib.types.push_back(std::move(calc));
    platform::TypeDesc calcEx;
    calcEx.kind = TKIND_DISPATCH;
    calcEx.guid = IID_ICalcEx;
    calcEx.name = u"ICalcEx";
    calcEx.base = u"ICalc";
    calcEx.flags = TYPEFLAG_FDUAL | TYPEFLAG_FDISPATCHABLE;
    calcEx.members.push_back(platform::method<&ICalcEx::Multiply>(u"Multiply", 6, {platform::param(u"a"), platform::param(u"b")}));
    lib.types.push_back(std::move(calcEx));
    platform::TypeDesc colour;
    colour.kind = TKIND_ENUM;
    colour.name = u"CalcColour";
    colour.values = {{u"calcRed", 1}, {u"calcGreen", 2}};
    lib.types.push_back(std::move(colour));
    return lib;
  }();
  return library;
}
