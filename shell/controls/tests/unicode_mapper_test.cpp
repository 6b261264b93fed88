#include "shell/controls/unicode_mapper.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

std::u16string nameOf(IUnicodeMapper* mapper, DWORD code, HRESULT* hr) {
  BSTR name = nullptr;
  *hr = mapper->GetCharName(code, &name);
  std::u16string text = name ? std::u16string(name, SysStringLen(name)) : std::u16string();
  SysFreeString(name);
  return text;
}

class UnicodeMapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetUnicodeMapper(&m_mapper), 0);
    ASSERT_EQ(m_mapper->QueryInterface(IID_IUniGB2312Mapper, reinterpret_cast<void**>(&m_gb)), S_OK);
  }
  void TearDown() override {
    if (m_gb) m_gb->Release();
    ReleaseUnicodeMapper(&m_mapper);
  }
  IUnicodeMapper* m_mapper = nullptr;
  IUniGB2312Mapper* m_gb = nullptr;
};

TEST_F(UnicodeMapperTest, GBToUnicode) {
  struct Case {
    WORD gb;
    HRESULT hr;
    WORD unicode;
  } cases[] = {{0x2121, 0, 0x3000}, {0x2A21, 1, 0}, {0x3021, 0, 0x554A}, {0x2120, 1, 0},
               {0x777F, 1, 0},      {0x777E, 0, 0x9F44}, {0x2321, 0, 0xFF01}};
  for (const Case& c : cases) {
    WORD unicode = 0xFFFF;
    EXPECT_EQ(m_gb->GBToUnicode(c.gb, &unicode), c.hr) << std::hex << c.gb;
    EXPECT_EQ(unicode, c.unicode) << std::hex << c.gb;
  }
}

TEST_F(UnicodeMapperTest, UnicodeToGB) {
  struct Case {
    DWORD unicode;
    HRESULT hr;
    WORD gb;
  } cases[] = {{0x554A, 0, 0x3021}, {0xAC00, 0, 0x2121}, {0x0041, 0, 0x2121}, {0xFFFE, 1, 0}, {0x10000, 1, 0},
               {0x0378, 1, 0}};
  for (const Case& c : cases) {
    WORD gb = 0xFFFF;
    EXPECT_EQ(m_gb->UnicodeToGB(c.unicode, &gb), c.hr) << std::hex << c.unicode;
    EXPECT_EQ(gb, c.gb) << std::hex << c.unicode;
  }
}

TEST_F(UnicodeMapperTest, CharacterNames) {
  struct Case {
    DWORD code;
    HRESULT hr;
    std::u16string name;
  } cases[] = {{0x4E00, 0, u"CJK UNIFIED Ideograph"},
               {0x0041, 0, u"LATIN CAPITAL LETTER A"},
               {0xAC01, 0, u"Hangul Syllable"},
               {0x000A, 0, u"<control>"},
               {0xFFFE, 1, u""},
               {0x0378, 1, u""}};
  for (const Case& c : cases) {
    HRESULT hr = -1;
    EXPECT_EQ(nameOf(m_mapper, c.code, &hr), c.name) << std::hex << c.code;
    EXPECT_EQ(hr, c.hr);
  }
}

TEST_F(UnicodeMapperTest, PairsAndEUC) {
  EXPECT_EQ(m_gb->GBToEUC(0x3021), 0xB0A1);
  EXPECT_EQ(m_gb->EUCToGB(0xB0A1), 0x3021);
  WORD gb = 0, unicode = 0;
  EXPECT_EQ(m_gb->GetPair(0, &gb, &unicode), 0);
  EXPECT_EQ(gb, 0x2121);
  EXPECT_EQ(unicode, 0x3000);
  EXPECT_EQ(m_gb->GetPair(-1, &gb, &unicode), 1);
  // The pair list is read to its end, whatever its length.
  int count = 0;
  while (m_gb->GetPair(count, &gb, &unicode) == 0) ++count;
  EXPECT_GT(count, 7400);
  EXPECT_EQ(m_gb->GetPair(count - 1, &gb, &unicode), 0);
  int index = -2;
  EXPECT_EQ(m_gb->FindGB(gb, &index), 1);
  EXPECT_EQ(index, count - 1);
  EXPECT_EQ(m_gb->FindGB(0x2A21, &index), 0);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(m_gb->FindGB(0x0101, &index), 0);
}

TEST(UnicodeMapper, SharedInstanceLivesWhileItHasUsers) {
  int before = TUnicodeMapper::LiveCount();
  IUnicodeMapper* first = nullptr;
  IUnicodeMapper* second = nullptr;
  ASSERT_EQ(GetUnicodeMapper(&first), 0);
  ASSERT_EQ(GetUnicodeMapper(&second), 0);
  EXPECT_EQ(first, second);
  EXPECT_EQ(TUnicodeMapper::LiveCount(), before + 1);
  ReleaseUnicodeMapper(&first);
  EXPECT_EQ(first, nullptr);
  EXPECT_EQ(TUnicodeMapper::LiveCount(), before + 1);
  ReleaseUnicodeMapper(&second);
  EXPECT_EQ(TUnicodeMapper::LiveCount(), before);
}

TEST(UnicodeMapper, DamagedResourcesSkipBadLines) {
  auto* mapper = new TUnicodeMapper(
      "ThisIsAUnicodeSection\t$4E00\t$4E05\tIdeo\n$4E01\tSINGLE\nbroken\n$ZZ\tX\n",
      "$2121\t$4E00\n$2122\n$9999\t$4E01\n$2123\t$4E01\n");
  WORD unicode = 0;
  EXPECT_EQ(mapper->GBToUnicode(0x2123, &unicode), 0);
  EXPECT_EQ(unicode, 0x4E01);
  EXPECT_EQ(mapper->PairCount(), 2);
  HRESULT hr;
  EXPECT_EQ(nameOf(mapper, 0x4E01, &hr), u"SINGLE");
  EXPECT_EQ(nameOf(mapper, 0x4E05, &hr), u"Ideo");
  mapper->Release();
}

TEST(HashedStringList, LooksUpByStringAndName) {
  THashedStringList list;
  list.Add(u"alpha=1");
  list.Add(u"Beta=2");
  list.Add(u"BETA=3");
  list.Add(u"gamma");
  EXPECT_EQ(list.IndexOf(u"GAMMA"), 3);
  EXPECT_EQ(list.IndexOfName(u"beta"), 1);
  EXPECT_EQ(list.IndexOfName(u"gamma"), -1);
  list.Delete(1);
  EXPECT_EQ(list.IndexOfName(u"beta"), 1);
  list.CaseSensitive = true;
  list.SetString(0, u"Alpha=1");
  EXPECT_EQ(list.IndexOf(u"alpha=1"), -1);
  EXPECT_EQ(list.IndexOf(u"Alpha=1"), 0);
}

TEST(ResourceStringList, LoadsBuiltInResources) {
  TResourceStringList list;
  ASSERT_TRUE(list.LoadFromResourceName(u"GB2312Data"));
  EXPECT_EQ(list.Lines().front(), "$2121\t$3000");
  EXPECT_FALSE(list.LoadFromResourceName(u"NoSuchResource"));
  EXPECT_TRUE(list.Lines().empty());
}

}  // namespace
}  // namespace shell
