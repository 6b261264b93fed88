#include <gtest/gtest.h>

#include "platform/windows.h"

// Widths and codes that files, streams and callers rely on.
static_assert(sizeof(WCHAR) == 2);
static_assert(sizeof(OLECHAR) == 2);
static_assert(sizeof(BYTE) == 1);
static_assert(sizeof(WORD) == 2);
static_assert(sizeof(DWORD) == 4);
static_assert(sizeof(UINT) == 4);
static_assert(sizeof(ULONG) == 4);
static_assert(sizeof(LONG) == 4);
static_assert(sizeof(INT) == 4);
static_assert(sizeof(BOOL) == 4);
static_assert(sizeof(HRESULT) == 4);
static_assert(sizeof(VARIANT_BOOL) == 2);
static_assert(sizeof(LCID) == 4);
static_assert(sizeof(WPARAM) == sizeof(void*));
static_assert(sizeof(LPARAM) == sizeof(void*));
static_assert(sizeof(LRESULT) == sizeof(void*));
static_assert(sizeof(GUID) == 16);
static_assert(static_cast<DWORD>(E_FAIL) == 0x80004005);
static_assert(static_cast<DWORD>(E_INVALIDARG) == 0x80070057);
static_assert(static_cast<DWORD>(E_NOTIMPL) == 0x80004001);
static_assert(static_cast<DWORD>(E_NOINTERFACE) == 0x80004002);
static_assert(static_cast<DWORD>(E_ACCESSDENIED) == 0x80070005);
static_assert(static_cast<DWORD>(E_OUTOFMEMORY) == 0x8007000E);
static_assert(static_cast<DWORD>(E_UNEXPECTED) == 0x8000FFFF);
static_assert(static_cast<DWORD>(E_ABORT) == 0x80004004);
static_assert(S_FALSE == 1);
static_assert(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED) == E_ACCESSDENIED);
static_assert(HRESULT_FROM_WIN32(ERROR_INVALID_PARAMETER) == E_INVALIDARG);

TEST(TypesTest, SuccessAndFailure) {
  EXPECT_TRUE(SUCCEEDED(S_OK));
  EXPECT_TRUE(SUCCEEDED(S_FALSE));
  EXPECT_TRUE(FAILED(E_FAIL));
  EXPECT_FALSE(FAILED(S_FALSE));
}

TEST(TypesTest, ThreadLocaleDefaultsToChinese) {
  EXPECT_EQ(GetThreadLocale(), 2052u);
  EXPECT_EQ(GetACP(), 936u);
  SetThreadLocale(1033);
  EXPECT_EQ(GetThreadLocale(), 1033u);
  SetThreadLocale(2052);
}

TEST(TypesTest, CriticalSectionIsRecursive) {
  CRITICAL_SECTION cs;
  InitializeCriticalSection(&cs);
  EnterCriticalSection(&cs);
  EXPECT_TRUE(TryEnterCriticalSection(&cs));
  LeaveCriticalSection(&cs);
  LeaveCriticalSection(&cs);
  DeleteCriticalSection(&cs);
}

TEST(TypesTest, InterlockedReturnsNewValue) {
  LONG value = 5;
  EXPECT_EQ(InterlockedIncrement(&value), 6);
  EXPECT_EQ(InterlockedDecrement(&value), 5);
  EXPECT_EQ(InterlockedExchange(&value, 9), 5);
  EXPECT_EQ(InterlockedCompareExchange(&value, 1, 9), 9);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(InterlockedCompareExchange(&value, 7, 3), 1);
  EXPECT_EQ(value, 1);
}

TEST(TypesTest, TickCountAdvances) {
  DWORD before = GetTickCount();
  Sleep(20);
  DWORD elapsed = GetTickCount() - before;
  EXPECT_GE(elapsed, 15u);
}

TEST(TypesTest, UserNameCountsTerminator) {
  DWORD size = 0;
  EXPECT_FALSE(GetUserNameW(nullptr, &size));
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  ASSERT_GT(size, 1u);
  std::u16string name(size, u'\0');
  EXPECT_TRUE(GetUserNameW(name.data(), &size));
  EXPECT_EQ(name[size - 1], 0);
}
