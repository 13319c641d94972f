#include "monitor/config/network_classes.h"

#include <gtest/gtest.h>

#include <set>

namespace yrn {

// What a new row must keep: a letter of its own that a rate field can hold
// (the upper case of what the user writes), none for the telephone; and
// classes that share one sum count alike, so that the sum means one thing.
TEST(NetworkClasses, EachLetterNamesOneClassAndSharedSumsCountAlike) {
  EXPECT_EQ(kNetworkClasses[kClassTelephone].letter, 0);
  std::set<char> letters;
  for (size_t c = 1; c < kNetworkClassCount; ++c) {
    const NetworkClassTariff& row = kNetworkClasses[c];
    EXPECT_TRUE(row.letter >= 'A' && row.letter <= 'Z') << c;
    EXPECT_TRUE(letters.insert(row.letter).second) << row.letter;
    const NetworkClass sums = sumsOf(static_cast<NetworkClass>(c));
    EXPECT_NE(sums, kClassTelephone) << row.letter;
    const NetworkClassTariff& shared = kNetworkClasses[sums];
    EXPECT_EQ(sumsOf(sums), sums) << row.letter;
    EXPECT_EQ(row.inTotal, shared.inTotal) << row.letter;
    EXPECT_EQ(row.groupsAdd, shared.groupsAdd) << row.letter;
    EXPECT_EQ(row.monthlyFee, shared.monthlyFee) << row.letter;
  }
}

}  // namespace yrn
