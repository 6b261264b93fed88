#include "shell/actions/prop_id_filter.h"

#include <gtest/gtest.h>

#include "shell/actions/action_error.h"

namespace qmx {
namespace {

std::string errorOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const EActionError& error) {
    return error.what();
  }
  return {};
}

TEST(PropIDFilter, AddRefusesZeroLargeAndDuplicateIds) {
  QPropIDFilter filter{515};
  struct Case {
    DWORD id;
    std::string error;
  };
  const Case cases[] = {{0, "QMX_PropID out of range."},
                        {0x10000, "QMX_PropID out of range."},
                        {515, "QMX_PropID already exists."},
                        {0xFFFF, ""},
                        {1, ""}};
  for (const Case& c : cases) EXPECT_EQ(errorOf([&] { filter.Add(c.id); }), c.error) << c.id;
  EXPECT_EQ(filter.WriteItems(), (std::vector<int>{515, 0xFFFF, 1}));
}

TEST(PropIDFilter, ListOperations) {
  QPropIDFilter filter{257, 514, 515};
  EXPECT_EQ(filter.IndexOf(514), 1);
  EXPECT_EQ(filter.IndexOf(516), -1);
  filter.Remove(514);
  filter.Remove(999);
  filter.Delete(7);
  EXPECT_EQ(filter.Count(), 2);
  EXPECT_EQ(filter.Items(1), 515u);
  QPropIDFilter copy;
  copy.Assign(filter);
  EXPECT_TRUE(copy.Equals(filter));
  EXPECT_FALSE(copy.Equals(QPropIDFilter{515, 257}));
  EXPECT_EQ(errorOf([] { QPropIDFilter::AssignError(); }), "Assign Error!");
}

TEST(PropIDFilter, StreamedItemsRoundTrip) {
  QPropIDFilter filter{260, 517, 1025};
  QPropIDFilter read{1};
  const std::vector<int> written = filter.WriteItems();
  const std::vector<long long> items(written.begin(), written.end());
  read.ReadItems(items);
  EXPECT_TRUE(read.Equals(filter));
  EXPECT_EQ(errorOf([&] { read.ReadItems({3, 3}); }), "QMX_PropID already exists.");
  EXPECT_EQ(errorOf([&] { read.ReadItems({-1}); }), "QMX_PropID out of range.");
}

}  // namespace
}  // namespace qmx
