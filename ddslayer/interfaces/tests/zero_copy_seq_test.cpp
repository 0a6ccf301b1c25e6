// The reader's sample sequence: copies of its own, or samples on loan.
#include "dds/DCPS/ZeroCopySeq_T.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Sample {
  int value;
};

typedef TAO::DCPS::ZeroCopyDataSeq<Sample, 20> SampleSeq;

/// Lends its own samples and records what comes back.
class Loaner : public TAO::DCPS::SampleLoaner {
 public:
  void return_samples(void* const* samples, CORBA::ULong count) override {
    returned.insert(returned.end(), samples, samples + count);
  }

  void lend(SampleSeq& seq) {
    Sample* const lent[] = {&pool[0], &pool[1]};
    seq.loan(this, lent, 2);
  }

  Sample pool[2] = {{7}, {8}};
  std::vector<void*> returned;
};

TEST(ZeroCopySeq, CopiesHoldTheirOwnSamples) {
  SampleSeq seq(4);
  EXPECT_EQ(seq.maximum(), 4u);
  EXPECT_EQ(seq.length(), 0u);
  seq.length(2);
  EXPECT_EQ(seq[1].value, 0);
  seq[1].value = 5;
  EXPECT_TRUE(seq.release());
  EXPECT_FALSE(seq.loaned());

  SampleSeq copy(seq);
  seq[1].value = 6;
  EXPECT_EQ(copy[1].value, 5);

  seq.length(30);
  EXPECT_EQ(seq.length(), 30u);
  EXPECT_EQ(seq.maximum(), 30u);
}

TEST(ZeroCopySeq, LoanShowsTheLoanersSamplesUntilReturned) {
  Loaner loaner;
  SampleSeq seq;
  loaner.lend(seq);
  ASSERT_EQ(seq.length(), 2u);
  EXPECT_TRUE(seq.loaned());
  EXPECT_FALSE(seq.release());
  EXPECT_EQ(&seq[0], &loaner.pool[0]);
  seq[1].value = 9;
  EXPECT_EQ(loaner.pool[1].value, 9);

  seq.return_loan();
  EXPECT_EQ(seq.length(), 0u);
  EXPECT_EQ(loaner.returned, (std::vector<void*>{&loaner.pool[0], &loaner.pool[1]}));
  seq.return_loan();
  EXPECT_EQ(loaner.returned.size(), 2u);
}

TEST(ZeroCopySeq, LoanGoesBackWhenTheSequenceGoesOrIsReused) {
  Loaner loaner;
  {
    SampleSeq seq;
    loaner.lend(seq);
  }
  EXPECT_EQ(loaner.returned.size(), 2u);

  SampleSeq seq;
  loaner.lend(seq);
  seq.length(1);
  EXPECT_EQ(loaner.returned.size(), 4u);
  EXPECT_EQ(seq[0].value, 0);
}

TEST(ZeroCopySeq, CopyOfALoanCopiesTheSamples) {
  Loaner loaner;
  SampleSeq seq;
  loaner.lend(seq);
  SampleSeq copy(seq);
  EXPECT_FALSE(copy.loaned());
  ASSERT_EQ(copy.length(), 2u);
  EXPECT_NE(&copy[0], &loaner.pool[0]);
  EXPECT_EQ(copy[1].value, 8);

  SampleSeq assigned;
  assigned = seq;
  EXPECT_EQ(assigned[0].value, 7);
  seq.return_loan();
  EXPECT_EQ(assigned.length(), 2u);
}

}  // namespace
