#include <gtest/gtest.h>

#include "nyxalgo.h"

TEST(SerialDateTest, BuildDate) {
  struct Case {
    LONG year, month, day;
    HRESULT result;
    double serial;
  };
  const Case cases[] = {
      {1900, 1, 1, S_OK, 1},           {1900, 2, 28, S_OK, 59},         {1900, 2, 29, S_OK, 60},
      {1900, 3, 1, S_OK, 61},          {1899, 12, 31, E_INVALIDARG, 0}, {2000, 2, 29, S_OK, 36585},
      {2100, 2, 29, E_INVALIDARG, 0},  {2024, 12, 17, S_OK, 45643},     {9999, 12, 31, S_OK, 2958465},
      {10000, 1, 1, E_INVALIDARG, 0},  {2023, 4, 31, E_INVALIDARG, 0},  {2023, 13, 1, E_INVALIDARG, 0},
      {2023, 1, 0, E_INVALIDARG, 0},
  };
  for (const Case& c : cases) {
    double serial = -5;
    EXPECT_EQ(VDS_BuildDate(c.year, c.month, c.day, &serial), c.result) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(serial, c.serial) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(SerialDateTest, BuildTimeAndDateTime) {
  struct Case {
    LONG hour, minute, second;
    HRESULT result;
    double serial;
  };
  const Case cases[] = {
      {24, 0, 0, S_OK, 1.0}, {12, 0, 0, S_OK, 0.5},          {25, 0, 0, E_INVALIDARG, 0},
      {0, 61, 0, E_INVALIDARG, 0}, {0, 0, -1, E_INVALIDARG, 0}, {6, 0, 0, S_OK, 0.25},
  };
  for (const Case& c : cases) {
    double serial = -5;
    EXPECT_EQ(VDS_BuildTime(c.hour, c.minute, c.second, &serial), c.result) << c.hour;
    EXPECT_EQ(serial, c.serial) << c.hour;
  }
  double serial = 0;
  EXPECT_EQ(VDS_BuildDateTime(1900, 2, 29, 12, 0, 0, &serial), S_OK);
  EXPECT_EQ(serial, 60.5);
  EXPECT_EQ(VDS_BuildDateTime(1900, 2, 30, 12, 0, 0, &serial), E_INVALIDARG);
  EXPECT_EQ(serial, 0.0);
}

TEST(SerialDateTest, ParseTime) {
  struct Case {
    double serial;
    HRESULT result;
    LONG parts[6];
  };
  const Case cases[] = {
      {60.5, S_OK, {1900, 2, 29, 12, 0, 0}},
      {0.99999999, S_OK, {1900, 1, 1, 0, 0, 0}},
      {2958466, E_FAIL, {-1, -1, -1, -1, -1, -1}},
      {-1, E_FAIL, {-1, -1, -1, -1, -1, -1}},
      {0, S_OK, {1900, 1, 0, 0, 0, 0}},
      {1, S_OK, {1900, 1, 1, 0, 0, 0}},
      {59, S_OK, {1900, 2, 28, 0, 0, 0}},
      {61, S_OK, {1900, 3, 1, 0, 0, 0}},
      {36585.75, S_OK, {2000, 2, 29, 18, 0, 0}},
      {36891, S_OK, {2000, 12, 31, 0, 0, 0}},
      {45643 + (13 * 3600 + 14 * 60 + 15) / 86400.0, S_OK, {2024, 12, 17, 13, 14, 15}},
      {2958465, S_OK, {9999, 12, 31, 0, 0, 0}},
      {73109, S_OK, {2100, 2, 28, 0, 0, 0}},
      {73110, S_OK, {2100, 3, 1, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    LONG parts[6] = {};
    EXPECT_EQ(VDS_ParseTime(&c.serial, &parts[0], &parts[1], &parts[2], &parts[3], &parts[4], &parts[5]), c.result)
        << c.serial;
    for (int i = 0; i < 6; ++i) EXPECT_EQ(parts[i], c.parts[i]) << c.serial << " part " << i;
  }
  LONG x;
  double serial = 5;
  EXPECT_EQ(VDS_ParseTime(&serial, &x, &x, &x, &x, &x, nullptr), E_INVALIDARG);
}

TEST(SerialDateTest, EveryDayRoundTrips) {
  for (LONG year : {1900, 1901, 1999, 2000, 2001, 2100, 2400, 9999}) {
    for (LONG month = 1; month <= 12; ++month) {
      for (LONG day = 1; day <= 31; ++day) {
        double serial = 0;
        if (VDS_BuildDate(year, month, day, &serial) != S_OK) continue;
        LONG y, m, d, h, mi, s;
        ASSERT_EQ(VDS_ParseTime(&serial, &y, &m, &d, &h, &mi, &s), S_OK);
        EXPECT_EQ(y * 10000 + m * 100 + d, year * 10000 + month * 100 + day) << serial;
      }
    }
  }
}
