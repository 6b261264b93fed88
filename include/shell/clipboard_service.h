#pragma once

// The clipboard as the shell application offers it to the cores: each
// operation answers the platform call's result.

#include "platform/user/data_object.h"

// {FE05AAF0-26B5-4276-893F-F1022809DC91}
inline constexpr IID IID_IQClipboardService = {
    0xFE05AAF0, 0x26B5, 0x4276, {0x89, 0x3F, 0xF1, 0x02, 0x28, 0x09, 0xDC, 0x91}};

struct IQClipboardService : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetClipboard(IDataObject** dataObject) = 0;  // slot 3
  virtual HRESULT STDMETHODCALLTYPE SetClipboard(IDataObject* dataObject) = 0;
  virtual HRESULT STDMETHODCALLTYPE FlushClipboard() = 0;
  virtual HRESULT STDMETHODCALLTYPE IsCurrentClipboard(IDataObject* dataObject) = 0;  // slot 6

 protected:
  ~IQClipboardService() = default;
};
