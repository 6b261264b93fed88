#pragma once

// A data layer with committed sheets, a bag table for style formatting, and
// helpers that read styles back. Everything made through the fixture is
// released after the test, and the module's live-object count must be 0.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "office/attr_bag.h"
#include "office/data_layer_object.h"
#include "office/module_state.h"
#include "office/style_sheet.h"

namespace qmx_test {

inline constexpr DWORD kStyleBase = 0xA0000000;
inline constexpr DWORD kStyleSize = 0x90000001;
inline constexpr DWORD kStyleBold = 0x90000002;
inline constexpr AttrDef kStyleEntries[3] = {{kStyleBase, 0}, {kStyleSize, 20}, {kStyleBold, 0}};
inline constexpr AttrDefTable kStyleTable = {3, kStyleEntries};

inline std::u16string nameOf(IQStyle* style) {
  BSTR name = nullptr;
  if (!style || FAILED(style->GetName(&name))) return u"<none>";
  std::u16string text(name, SysStringLen(name));
  SysFreeString(name);
  return text;
}

inline std::string narrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

class StyleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    IQDataLayer* created = nullptr;
    ASSERT_EQ(_qmx_CreateDataLayer(&created), S_OK);
    layer = static_cast<qmx::DataLayer*>(created);
  }

  void TearDown() override {
    for (IUnknown* object : m_held) object->Release();
    if (layer) {
      layer->CommitStep(QMX_COMMIT_FORGET);
      layer->Release();
    }
    EXPECT_EQ(qmx::liveObjectCount(), 0);
  }

  // A sheet made in a transaction of its own, so that the next write backs
  // it up. The fixture keeps the caller's reference.
  IQStyleSheet* newSheet(bool reference = false) {
    IQStyleSheet* sheet = nullptr;
    EXPECT_EQ(reference ? _qmx_CreateRefStyleSheet(layer, &sheet) : _qmx_CreateStyleSheet(layer, &sheet), S_OK);
    if (sheet) m_held.push_back(sheet);
    commit();
    return sheet;
  }

  IQStyle* add(IQStyleSheet* sheet, DWORD id, const char16_t* name, DWORD flags = 0) {
    IQStyle* style = nullptr;
    EXPECT_EQ(sheet->AddStyle(id, name, 1, flags, &style), S_OK) << narrow(name);
    if (style) style->Release();  // the sheet keeps it
    return style;
  }

  IQStyle* byName(IQStyleSheet* sheet, const char16_t* name) {
    IQStyle* style = nullptr;
    if (FAILED(sheet->GetStyleByName(name, &style))) return nullptr;
    style->Release();
    return style;
  }

  // Gives style a fresh bag, based on base when given, with size set.
  void giveBag(IQStyle* style, IQStyle* base, AttrValue size = 0) {
    QAttrBag* bag = nullptr;
    ASSERT_EQ(AttrBagCreate(&kStyleTable, &bag), S_OK);
    if (base) {
      ASSERT_EQ(AttrBagSetBase(bag, style, base), S_OK);
    }
    if (size) {
      ASSERT_EQ(AttrBagSet(bag, kStyleSize, size), S_OK);
    }
    // An engine writes the bag in place, after the modify protocol.
    ASSERT_GE(_qmx_BeforeModifyAtom(style), 0);
    QSheetStyleLayout* fields = QSheetStyleLayoutOf(style);
    if (fields->bag) fields->bag->Release();
    fields->bag = bag;
  }

  IQStyle* basedOn(IQStyle* style) {
    return reinterpret_cast<IQStyle*>(AttrBagGetBase(QSheetStyleLayoutOf(style)->bag));
  }

  void commit() { ASSERT_EQ(layer->CommitStep(QMX_COMMIT), S_OK); }

  void hold(IUnknown* object) { m_held.push_back(object); }

  qmx::DataLayer* layer = nullptr;

 private:
  std::vector<IUnknown*> m_held;
};

}  // namespace qmx_test
