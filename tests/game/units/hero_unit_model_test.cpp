// The unit model every actor shares: the power label at creation and its counters.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/Engine.h"
#include "engine/tween/TweenManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/units/Unit.h"

namespace lf {
namespace {

// Every override is empty or returns a fixed value, so what the tests see comes from Unit itself.
// The flag behind TakesPower decides the sign on the label.
class TestActor : public Unit {
public:
    explicit TestActor(bool takes = false) : Unit(EUnitType::Enemy), _takes(takes) {}
    bool TakesPower() const override { return _takes; }
    void OnBeingAttacked() override {}
    void OnAttack(int32_t, std::function<void()>) override {}
    void DarknessRise() override {}
    void LightReturn() override {}
    std::string_view ClassName() const override { return "TestActor"; }

private:
    bool _takes;
};

class UnitModelTest : public ::testing::Test {
protected:
    Engine engine{{.headless = true, .fixedFrameTime = 1.0 / 60}};

    TestActor* Make(int32_t power, bool takes, Text** labelOut, const char* authored = "?") {
        // Stays open until Make returns, so the power and the label are both set before the build
        // scope closes.
        World::BuildScope scope;
        GameObject* o = GameObject::Create("actor");
        auto* actor = o->AddComponent<TestActor>(takes);
        actor->SetDamage(power);
        // Passing nullptr builds an actor that has no label at all, which
        // AUnitWithoutALabelStartsQuietly relies on.
        if (labelOut) {
            auto* label = o->CreateChild("TxtDamage")->AddComponent<Text>();
            label->text = authored;
            actor->SetTxtDamage(label);
            *labelOut = label;
        }
        return actor;
    }
};

// One actor and the text its label must show after the first frame. A shown value of "?" means the
// authored text was left as it was.
struct LabelCase {
    int32_t power;
    bool takes;
    const char* shown;
};
class UnitLabelAtCreation : public UnitModelTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(UnitLabelAtCreation, ShowsThePowerOnceItStarts) {
    Text* label = nullptr;
    Make(GetParam().power, GetParam().takes, &label);
    EXPECT_EQ(label->text, "?") << "nothing before the unit starts";
    engine.StepFrames(1);
    EXPECT_EQ(label->text, GetParam().shown);
}

// Thousands are grouped with commas and a taker's power gets a minus sign. Powers of 0 and -3 are
// not written, so the authored "?" stays; INT32_MAX covers the longest positive number.
INSTANTIATE_TEST_SUITE_P(Powers, UnitLabelAtCreation,
                         ::testing::Values(LabelCase{7, false, "7"}, LabelCase{7, true, "-7"},
                                           LabelCase{12345, false, "12,345"}, LabelCase{1000000, true, "-1,000,000"},
                                           LabelCase{0, false, "?"}, LabelCase{-3, false, "?"},
                                           LabelCase{INT32_MAX, false, "2,147,483,647"}),
                         [](const auto& info) {
                             // Test names allow no minus sign, so -3 becomes "GiverMinus3". The
                             // negation would overflow for INT32_MIN, so that power cannot be
                             // added to the list.
                             return std::string(info.param.takes ? "Taker" : "Giver") +
                                    (info.param.power < 0 ? "Minus" + std::to_string(-info.param.power)
                                                          : std::to_string(info.param.power));
                         });

TEST_F(UnitModelTest, AUnitWithoutALabelStartsQuietly) {
    TestActor* a = Make(5, false, nullptr);
    engine.StepFrames(2);
    EXPECT_EQ(a->TxtDamage(), nullptr);
    EXPECT_EQ(a->Damage(), 5);
}

TEST_F(UnitModelTest, TheCounterRunsFromTheOldToTheNewValueAndLandsExactly) {
    Text* label = nullptr;
    Make(10, false, &label);
    engine.StepFrames(1);
    Unit::CountLabel(label, 10, 1010, 0.5f);
    // The start value is written by the call itself, before a frame has run.
    EXPECT_EQ(label->text, "10");
    int last = 10;
    // A count of 0.5 s lasts 30 frames at 1/60 s. These 29 frames sample it while it runs, and the
    // two after the loop carry it past the end.
    for (int i = 0; i < 29; ++i) {
        engine.StepFrames(1);
        std::string digits;
        // std::stoi stops at the first character that is not a digit, so "1,010" would be read as
        // 1 if the comma stayed.
        for (char ch : label->text)
            if (ch != ',') digits += ch;
        const int now = std::stoi(digits);
        EXPECT_GE(now, last);
        EXPECT_LE(now, 1010);
        last = now;
    }
    engine.StepFrames(2);
    EXPECT_EQ(label->text, "1,010");
}

TEST_F(UnitModelTest, CheckTurkeyAndSettingThePowerLeaveTheLabelAlone) {
    Text* label = nullptr;
    TestActor* a = Make(4, false, &label);
    engine.StepFrames(1);
    a->CheckTurkey();
    a->SetDamage(9);
    EXPECT_EQ(a->Damage(), 9);
    EXPECT_EQ(a->State(), EUnitState::Normal);
    // The 4 was written when the unit started. SetDamage stores the new power without touching the
    // text, so a change on screen needs its own call, such as CountLabel.
    EXPECT_EQ(label->text, "4");
}

TEST_F(UnitModelTest, TheCounterEndsWithItsLabel) {
    Text* label = nullptr;
    Make(10, false, &label);
    engine.StepFrames(1);
    // Counted after the actor has started, so the test depends on the difference and not on how
    // many tweens already run.
    const size_t before = engine.tweens().ActiveCount();
    Unit::CountLabel(label, 10, 500, 0.5f);
    EXPECT_EQ(engine.tweens().ActiveCount(), before + 1);
    GameObject::Destroy(&label->gameObject());
    // Two frames are far shorter than the counter's 0.5 s, so a drop in the count cannot come from
    // the counter simply finishing.
    engine.StepFrames(2);
    EXPECT_EQ(engine.tweens().ActiveCount(), before) << "the counter is bound to its label";
}

}  // namespace
}  // namespace lf
