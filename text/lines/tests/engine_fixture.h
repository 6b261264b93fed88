#pragma once

// Shared set-up of the engine tests: a formatter that takes one column from
// its page's flow site, and the paths of the layout-library doubles.

#include <string>

#include "text/lines/engine_state.h"
#include "text/lines/line_painter.h"
#include "text/lines/stream_page.h"
#include "text/lines/tests/kit/render_host_double.h"

namespace enginetest {

inline std::string DoublePath(const char* name) { return std::string(OFFICE_BIN_DIR) + "/lib" + name + ".so"; }

// Lays a flow out by asking the flow site for `columns` columns.
class ColumnTakingFormatter : public textengine::LineFormatter {
 public:
  static inline int columns = 1;
  static inline int runs = 0;
  static inline bool throwOnLayout = false;
  HRESULT Bind(StreamPage* page) override {
    m_page = page;
    return S_OK;
  }
  HRESULT LayOutFlow() override {
    ++runs;
    if (throwOnLayout) throw std::runtime_error("layout failed");
    m_page->cursor = 0;
    for (int i = 0; i < columns; ++i) {
      LinePainter* column = nullptr;
      HRESULT hr = m_page->flowSite->GetColumn(0, m_page, &column);
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  }
  static textengine::LineFormatter* Make() { return new ColumnTakingFormatter(); }

 private:
  StreamPage* m_page = nullptr;
};

}  // namespace enginetest
