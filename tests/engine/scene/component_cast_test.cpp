// ComponentCast remembers per component type where a cast lands. Every case asks the same target
// type of components of several types, in both orders, so an answer remembered for one type and
// handed to another (a wrong offset, a miss taken for a hit) shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

using namespace lf;

namespace {

struct ISpeaks {
    virtual ~ISpeaks() = default;
    virtual std::string Say() const = 0;
};
struct IPadded {
    virtual ~IPadded() = default;
    double pad[3] = {1, 2, 3};
};

struct Plain : Component {};
struct Base : Component {
    int value = 1;
};
struct Derived : Base {};
// The interfaces come after Component, so their parts sit at an offset that differs per type.
struct Speaker : Component, ISpeaks {
    std::string Say() const override { return "speaker"; }
};
struct PaddedSpeaker : Component, IPadded, ISpeaks {
    std::string Say() const override { return "padded"; }
};
struct DerivedSpeaker : Derived, IPadded, ISpeaks {
    std::string Say() const override { return "derived"; }
};

struct Subject {
    const char* name;
    std::function<std::unique_ptr<Component>()> make;
    bool isBase;
    const char* says;  // null: no ISpeaks
};

const std::vector<Subject> kSubjects{
    {"Plain", [] { return std::make_unique<Plain>(); }, false, nullptr},
    {"Base", [] { return std::make_unique<Base>(); }, true, nullptr},
    {"Derived", [] { return std::make_unique<Derived>(); }, true, nullptr},
    {"Speaker", [] { return std::make_unique<Speaker>(); }, false, "speaker"},
    {"PaddedSpeaker", [] { return std::make_unique<PaddedSpeaker>(); }, false, "padded"},
    {"DerivedSpeaker", [] { return std::make_unique<DerivedSpeaker>(); }, true, "derived"},
};

void ExpectLikeDynamicCast(Component* c, const Subject& s, const std::string& round) {
    SCOPED_TRACE(std::string(s.name) + ", " + round);
    EXPECT_EQ(ComponentCast<ISpeaks>(c), dynamic_cast<ISpeaks*>(c));
    EXPECT_EQ(ComponentCast<Base>(c), dynamic_cast<Base*>(c));
    EXPECT_EQ(ComponentCast<IPadded>(c), dynamic_cast<IPadded*>(c));
    EXPECT_EQ(ComponentCast<Component>(c), c);
    const Component* cc = c;
    EXPECT_EQ(ComponentCast<ISpeaks>(cc), dynamic_cast<const ISpeaks*>(cc));
    EXPECT_EQ(ComponentCast<Base>(c) != nullptr, s.isBase);
    ISpeaks* speaks = ComponentCast<ISpeaks>(c);
    ASSERT_EQ(speaks != nullptr, s.says != nullptr);
    if (speaks) {
        EXPECT_EQ(speaks->Say(), s.says);
    }
}

class ComponentCastTest : public ::testing::TestWithParam<bool> {};

// Forward and backward through the types, twice each: the first pass fills the remembered
// answers, the second reads them, on fresh objects (other addresses) of the same types.
TEST_P(ComponentCastTest, AnswersAsDynamicCastDoesForEveryType) {
    std::vector<const Subject*> order;
    for (const Subject& s : kSubjects) order.push_back(&s);
    if (GetParam()) std::reverse(order.begin(), order.end());
    for (int round = 0; round < 2; ++round)
        for (const Subject* s : order) {
            auto first = s->make();
            auto second = s->make();
            ExpectLikeDynamicCast(first.get(), *s, "round " + std::to_string(round) + " first");
            ExpectLikeDynamicCast(second.get(), *s, "round " + std::to_string(round) + " second");
        }
}

INSTANTIATE_TEST_SUITE_P(Orders, ComponentCastTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Backward" : "Forward"; });

TEST(ComponentCast, NullStaysNull) {
    EXPECT_EQ(ComponentCast<ISpeaks>(static_cast<Component*>(nullptr)), nullptr);
    EXPECT_EQ(ComponentCast<Base>(static_cast<Component*>(nullptr)), nullptr);
}

}  // namespace
