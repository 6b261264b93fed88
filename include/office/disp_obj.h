#pragma once

// IQmxDispObj: the dispatch interface from which the automation classes of
// the object models derive. After the IDispatch slots come Application,
// Creator, Parent, five reserved members and Description (slots 7 to 15);
// a class's own members start at slot 16.

#include "platform/com/dispatch.h"

inline constexpr IID IID_IQmxDispObj = {0x000C0300, 0xFFFF, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

inline constexpr DISPID QMX_DISPID_APPLICATION = 0x3E8;
inline constexpr DISPID QMX_DISPID_CREATOR = 0x3E9;
inline constexpr DISPID QMX_DISPID_PARENT = 0x3EA;
inline constexpr DISPID QMX_DISPID_RESERVED1 = 0xFFFFF01;  // to 0xFFFFF05
inline constexpr DISPID QMX_DISPID_DESCRIPTION = 0xFFFFF06;

struct IQmxDispObj : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Application(IDispatch** application) = 0;  // slot 7
  virtual HRESULT STDMETHODCALLTYPE get_Creator(LONG* creator) = 0;                // slot 8
  virtual HRESULT STDMETHODCALLTYPE get_Parent(IDispatch** parent) = 0;            // slot 9
  virtual HRESULT STDMETHODCALLTYPE Reserved1() = 0;                               // slot 10
  virtual HRESULT STDMETHODCALLTYPE Reserved2() = 0;                               // slot 11
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;                               // slot 12
  virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                               // slot 13
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                               // slot 14
  virtual HRESULT STDMETHODCALLTYPE get_Description(BSTR* description) = 0;        // slot 15

 protected:
  ~IQmxDispObj() = default;
};
