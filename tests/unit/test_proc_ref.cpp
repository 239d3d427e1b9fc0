// ProcRef, the non-owning reference through which the charts hand their
// procedures to the chart cycle.
#include <gtest/gtest.h>

#include "untjaar4.h"

namespace {

using UNTJAAR4::ProcRef;

TEST(ProcRef, ACopyRefersToTheCallableNotToTheProcRefItCameFrom) {
    int calls = 0;
    auto first = [&calls] { return calls += 1; };
    auto second = [&calls] { return calls += 100; };
    ProcRef<int()> original(first);
    ProcRef<int()> copy(original);  // from a non-const ProcRef
    ProcRef<int()> assigned = original;
    original = ProcRef<int()>(second);
    EXPECT_EQ(copy(), 1) << "the copy follows what the original refers to now";
    EXPECT_EQ(assigned(), 2);
    EXPECT_EQ(original(), 102);
}

}  // namespace
