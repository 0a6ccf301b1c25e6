// ORDER BY chains: field and struct links, ties passed to the following link.
#include "dds/DCPS/Comparator_T.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace OpenDDS::DCPS;

namespace {

struct Inner {
  double x;
};

struct Row {
  int a;
  Inner inner;
  long b;
};

// Sorts `rows` with the chain and returns their `b`, which tells them apart.
std::vector<long> order(std::vector<Row> rows, const ComparatorBase::Ptr& chain) {
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const Row& l, const Row& r) { return chain->less(&l, &r); });
  std::vector<long> bs;
  for (const Row& r : rows) {
    bs.push_back(r.b);
  }
  return bs;
}

}  // namespace

TEST(ReflectionComparator, ChainOrdersByFirstEntryThenTheNext) {
  const std::vector<Row> rows = {
      {2, {1.0}, 1}, {1, {9.0}, 2}, {2, {0.5}, 3}, {-3, {0.0}, 4}, {2, {0.5}, 0}};
  // ORDER BY a, inner.x, b: built from the last entry on.
  ComparatorBase::Ptr by_b = make_field_cmp(&Row::b, ComparatorBase::Ptr());
  ComparatorBase::Ptr by_x =
      make_struct_cmp(&Row::inner, make_field_cmp(&Inner::x, ComparatorBase::Ptr()), by_b);
  ComparatorBase::Ptr by_a = make_field_cmp(&Row::a, by_x);
  EXPECT_EQ(order(rows, by_a), (std::vector<long>{4, 2, 0, 3, 1}));
  EXPECT_EQ(order(rows, by_x), (std::vector<long>{4, 0, 3, 1, 2}));

  const Row one{5, {1.0}, 1}, other{5, {2.0}, 0};
  EXPECT_TRUE(by_a->equal(&one, &other));  // a link's equality is its own member only
  EXPECT_FALSE(by_x->equal(&one, &other));
}

TEST(ReflectionComparator, NaNTiesSoTheFollowingEntryDecides) {
  const Row nan_row{0, {std::nan("")}, 1}, number{0, {-1.0}, 0};
  ComparatorBase::Ptr by_x =
      make_struct_cmp(&Row::inner, make_field_cmp(&Inner::x, ComparatorBase::Ptr()),
                      make_field_cmp(&Row::b, ComparatorBase::Ptr()));
  EXPECT_TRUE(by_x->less(&number, &nan_row));
  EXPECT_FALSE(by_x->less(&nan_row, &number));
}

TEST(ReflectionComparator, HandlesShareAndReleaseTheLinks) {
  ComparatorBase::Ptr tail = make_field_cmp(&Row::b, ComparatorBase::Ptr());
  EXPECT_EQ(tail->ref_count(), 1);
  {
    ComparatorBase::Ptr head = make_field_cmp(&Row::a, tail);
    EXPECT_EQ(tail->ref_count(), 2);
    EXPECT_EQ(head->next(), tail);
    ComparatorBase::Ptr copy = head;
    EXPECT_EQ(head->ref_count(), 2);
  }
  EXPECT_EQ(tail->ref_count(), 1);
  EXPECT_FALSE(tail->next());
}
