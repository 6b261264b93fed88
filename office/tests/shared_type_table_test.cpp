#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "office/shared_type_table.h"
#include "platform/base/com_ptr.h"

namespace {

using platform::ComPtr;

class SharedTypeTableTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(platform::createTypeLib(&qmx::sharedTypeLibrary(), m_lib.put()), S_OK); }

  std::u16string nameAt(UINT index) {
    BSTR name = nullptr;
    EXPECT_EQ(m_lib->GetDocumentation(static_cast<INT>(index), &name, nullptr, nullptr, nullptr), S_OK);
    std::u16string text = name != nullptr ? name : u"";
    SysFreeString(name);
    return text;
  }
  ComPtr<ITypeInfo> typeNamed(const std::u16string& wanted) {
    for (UINT i = 0; i < m_lib->GetTypeInfoCount(); ++i) {
      if (nameAt(i) != wanted) continue;
      ComPtr<ITypeInfo> info;
      m_lib->GetTypeInfo(i, info.put());
      return info;
    }
    ADD_FAILURE() << "no type";
    return {};
  }
  // Every function of a type: name, dispatch id, kind and vtable slot.
  struct Function {
    std::u16string name;
    MEMBERID id;
    INVOKEKIND kind;
    int slot;
  };
  std::vector<Function> functions(ITypeInfo* info) {
    std::vector<Function> list;
    TYPEATTR* attr = nullptr;
    info->GetTypeAttr(&attr);
    for (UINT i = 0; i < attr->cFuncs; ++i) {
      FUNCDESC* desc = nullptr;
      info->GetFuncDesc(i, &desc);
      BSTR name = nullptr;
      UINT count = 0;
      info->GetNames(desc->memid, &name, 1, &count);
      list.push_back({name, desc->memid, desc->invkind, desc->oVft / static_cast<int>(sizeof(void*))});
      SysFreeString(name);
      info->ReleaseFuncDesc(desc);
    }
    info->ReleaseTypeAttr(attr);
    return list;
  }
  std::map<std::u16string, LONG> enumValues(ITypeInfo* info) {
    std::map<std::u16string, LONG> values;
    TYPEATTR* attr = nullptr;
    info->GetTypeAttr(&attr);
    for (UINT i = 0; i < attr->cVars; ++i) {
      VARDESC* desc = nullptr;
      info->GetVarDesc(i, &desc);
      BSTR name = nullptr;
      UINT count = 0;
      info->GetNames(desc->memid, &name, 1, &count);
      values[name] = desc->lpvarValue->lVal;
      SysFreeString(name);
      info->ReleaseVarDesc(desc);
    }
    info->ReleaseTypeAttr(attr);
    return values;
  }

  ComPtr<ITypeLib> m_lib;
};

TEST_F(SharedTypeTableTest, HoldsTheTypesInTheLibrarysOrder) {
  ASSERT_EQ(m_lib->GetTypeInfoCount(), 138u);
  const std::pair<UINT, const char16_t*> landmarks[] = {
      {0, u"QmxControlOLEUsage"}, {92, u"qmxSuspensive"},     {93, u"IQmxDispObj"},
      {94, u"Collection"},        {134, u"QmxShapes"},         {135, u"DocumentProperty"},
      {136, u"QmxDocProperties"}, {137, u"DocumentProperties"},
  };
  for (const auto& [index, name] : landmarks) EXPECT_EQ(nameAt(index), name) << index;
  UINT enums = 0, coclasses = 0;
  for (UINT i = 0; i < 138; ++i) {
    TYPEKIND kind;
    m_lib->GetTypeInfoType(i, &kind);
    enums += kind == TKIND_ENUM;
    coclasses += kind == TKIND_COCLASS;
    if (i < 93) EXPECT_EQ(kind, TKIND_ENUM) << i;
  }
  EXPECT_EQ(enums, 94u);
  EXPECT_EQ(coclasses, 3u);
}

TEST_F(SharedTypeTableTest, EveryInterfaceResolvesByItsId) {
  for (UINT i = 0; i < m_lib->GetTypeInfoCount(); ++i) {
    ComPtr<ITypeInfo> info;
    ASSERT_EQ(m_lib->GetTypeInfo(i, info.put()), S_OK);
    TYPEATTR* attr = nullptr;
    info->GetTypeAttr(&attr);
    const GUID id = attr->guid;
    const TYPEKIND kind = attr->typekind;
    info->ReleaseTypeAttr(attr);
    if (kind == TKIND_ENUM) continue;
    ComPtr<ITypeInfo> found;
    EXPECT_EQ(m_lib->GetTypeInfoOfGuid(id, found.put()), S_OK) << i;
  }
  ComPtr<ITypeInfo> commandBars;
  EXPECT_EQ(m_lib->GetTypeInfoOfGuid(qmxlib::IID_ICommandBars, commandBars.put()), S_OK);
  EXPECT_EQ(nameAt(95), u"_CommandBars");
}

TEST_F(SharedTypeTableTest, DispatchIdsAndSlots) {
  const auto base = functions(typeNamed(u"IQmxDispObj").get());
  ASSERT_EQ(base.size(), 9u);
  EXPECT_EQ(base[0].name, u"Application");
  EXPECT_EQ(base[0].id, 1000);
  EXPECT_EQ(base[0].slot, 7);
  EXPECT_EQ(base[1].id, 1001);
  EXPECT_EQ(base[2].id, 1002);
  EXPECT_EQ(base[3].name, u"zimp_DispObj_Reserved1");
  EXPECT_EQ(base[3].id, 0x0FFFFF01);
  EXPECT_EQ(base[7].id, 0x0FFFFF05);
  EXPECT_EQ(base[8].name, u"Description");
  EXPECT_EQ(base[8].id, 0x0FFFFF06);
  EXPECT_EQ(base[8].slot, 15);

  const struct {
    const char16_t* type;
    const char16_t* member;
    MEMBERID id;
  } items[] = {
      {u"_CommandBars", u"Item", 0},          {u"CommandBarControls", u"Item", 0},
      {u"QmxShapeRange", u"_Item", 0},        {u"QmxShapes", u"_Item", 55},
      {u"DocumentProperties", u"Item", 0x60030002}, {u"DocumentProperties", u"_NewEnum", -4},
      {u"DocumentProperties", u"Count", 11},
  };
  for (const auto& item : items) {
    bool found = false;
    for (const Function& f : functions(typeNamed(item.type).get()))
      if (f.name == item.member) {
        EXPECT_EQ(f.id, item.id) << std::string(item.member, item.member + 4);
        found = true;
      }
    EXPECT_TRUE(found);
  }

  // A get/put pair shares its id over two consecutive slots.
  const auto bars = functions(typeNamed(u"_CommandBars").get());
  std::vector<Function> tooltips;
  for (const Function& f : bars)
    if (f.name == u"DisplayTooltips") tooltips.push_back(f);
  ASSERT_EQ(tooltips.size(), 2u);
  EXPECT_EQ(tooltips[0].id, 0x60030004);
  EXPECT_EQ(tooltips[1].id, 0x60030004);
  EXPECT_EQ(tooltips[0].kind, INVOKE_PROPERTYGET);
  EXPECT_EQ(tooltips[1].kind, INVOKE_PROPERTYPUT);
  EXPECT_EQ(tooltips[1].slot, tooltips[0].slot + 1);
}

TEST_F(SharedTypeTableTest, OwnMembersStartAfterTheBaseSlots) {
  // Every dual interface on IQmxDispObj starts at 7 + 9; one on a control
  // continues after the control's members; the events' duals after IDispatch.
  for (UINT i = 94; i < 138; ++i) {
    ComPtr<ITypeInfo> info;
    m_lib->GetTypeInfo(i, info.put());
    TYPEATTR* attr = nullptr;
    info->GetTypeAttr(&attr);
    const bool dual = (attr->wTypeFlags & TYPEFLAG_FDUAL) != 0;
    const bool dispatch = attr->typekind == TKIND_DISPATCH;
    info->ReleaseTypeAttr(attr);
    if (!dispatch || !dual) continue;
    const auto list = functions(info.get());
    if (list.empty()) continue;
    const std::u16string name = nameAt(i);
    int expected = 16;
    if (name == u"_CommandBarButton" || name == u"CommandBarPopup" || name == u"_CommandBarComboBox")
      expected = functions(typeNamed(u"CommandBarControl").get()).back().slot + 1;
    else if (name.find(u"Events") != std::u16string::npos)
      expected = 7;
    EXPECT_EQ(list.front().slot, expected) << std::string(name.begin(), name.end());
    for (size_t k = 1; k < list.size(); ++k)
      EXPECT_EQ(list[k].slot, list[k - 1].slot + 1)
          << std::string(name.begin(), name.end()) << " " << std::string(list[k].name.begin(), list[k].name.end());
  }
}

TEST_F(SharedTypeTableTest, ValuesThatLookOdd) {
  const auto mixed = enumValues(typeNamed(u"QmxMixedType").get());
  EXPECT_EQ(mixed.at(u"qmxSingleMixed"), 1147483648);
  const auto suspensive = enumValues(typeNamed(u"qmxSuspensive").get());
  EXPECT_EQ(suspensive.at(u"qmxSuspensiveString"), 0);
  EXPECT_EQ(suspensive.at(u"qmxSuspensiveInterface"), 0);
  EXPECT_EQ(suspensive.at(u"qmxSuspensiveLong"), 9999999);
  EXPECT_EQ(enumValues(typeNamed(u"QmxDiagramType").get()).at(u"soDiagramTarget"), 6);
  EXPECT_EQ(enumValues(typeNamed(u"QmxButtonState").get()).at(u"qmxButtonDown"), -1);
  EXPECT_EQ(enumValues(typeNamed(u"QmxAutoShapeType").get()).size(), 139u);
  EXPECT_EQ(enumValues(typeNamed(u"QmxAutoShapeType").get()).at(u"qmxShapeNotPrimitive"), 138);

  ComPtr<ITypeInfo> combo = typeNamed(u"CommandBarComboBox");
  INT flags = 0;
  ASSERT_EQ(combo->GetImplTypeFlags(1, &flags), S_OK);
  EXPECT_EQ(flags, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
  HREFTYPE ref = 0;
  ASSERT_EQ(combo->GetRefTypeOfImplType(1, &ref), S_OK);
  ComPtr<ITypeInfo> source;
  ASSERT_EQ(combo->GetRefTypeInfo(ref, source.put()), S_OK);
  BSTR name = nullptr;
  source->GetDocumentation(-1, &name, nullptr, nullptr, nullptr);
  EXPECT_EQ(std::u16string(name), u"_CommandBarButtonEvents");
  SysFreeString(name);
}

}  // namespace
