/*
 * Checks what one completion of a habit pays in health, energy and carrots, and where the bonus
 * animation then goes. ComputePayment turns a plain input into a Payment, and BonusAnimationY
 * reads that Payment, so the second test builds its values through the first function.
 */
#include <gtest/gtest.h>

#include "habits/habit_rewards.h"

namespace tidewell::habits {
namespace {

TEST(HabitRewardsTest, PaymentByPriorityGoalAndBonuses) {
  struct Case {
    const char* label;
    PaymentInput input;
    int health, energy, carrots, healthGain;
    bool bonusUsed, fullHealth;
  };
  // Inputs are health, priority, goal, completions this week and bonus eligibility. The energy
  // fits a weekly sum shared over the goal and rounded down: for high, 250 / 3 = 83 and 250 / 2 =
  // 125. Past the goal energy is 0, but health and carrots are still paid. The inactivity bonus
  // fits a factor of ten on energy and carrots, with energy held at 300: low with goal 7 gives 14
  // * 10 = 140, with goal 1 it gives 300.
  const Case cases[] = {
      {"high, goal 3, first of the week", {60, "high", 3, 1, false}, 75, 83, 100, 15, false, false},
      {"high, goal 3, third of the week", {60, "high", 3, 3, false}, 75, 83, 100, 15, false, false},
      {"high, goal 3, fourth of the week", {60, "high", 3, 4, false}, 75, 0, 100, 15, false, false},
      {"medium, goal 7, to full health", {95, "medium", 7, 3, false}, 100, 21, 50, 10, false, true},
      {"high at 95 is capped", {95, "high", 2, 1, false}, 100, 125, 100, 15, false, true},
      {"low, goal 1, inactivity bonus", {60, "low", 1, 1, true}, 65, 300, 200, 5, true, false},
      {"medium, goal 5, bonus below the cap", {60, "medium", 5, 1, true}, 70, 300, 500, 10, true, false},
      {"low, goal 7, bonus below the cap", {60, "low", 7, 1, true}, 65, 140, 200, 5, true, false},
      {"bonus spent on a completion that pays no energy", {60, "low", 1, 2, true}, 65, 0, 200, 5, true, false},
      {"already at 100", {100, "low", 2, 1, false}, 100, 50, 20, 5, false, true},
      {"already at 100, over the goal", {100, "low", 2, 3, false}, 100, 0, 20, 5, false, true},
      {"unknown priority pays nothing", {60, "urgent", 3, 1, false}, 60, 0, 0, 0, false, false},
      {"unknown priority at 100 still gets the bonus", {100, "", 3, 1, false}, 100, 0, 0, 0, false, true},
      // A goal below 1 from imported data counts as 1.
      {"goal 0", {60, "high", 0, 1, false}, 75, 250, 100, 15, false, false},
      {"goal 0, second day", {60, "high", 0, 2, false}, 75, 0, 100, 15, false, false},
  };
  for (const Case& c : cases) {
    const Payment payment = ComputePayment(c.input);
    EXPECT_EQ(payment.health, c.health) << c.label;
    EXPECT_EQ(payment.energy, c.energy) << c.label;
    EXPECT_EQ(payment.carrots, c.carrots) << c.label;
    // The gain is the priority's full amount even when health is capped: 95 with a gain of 15 ends
    // at 100.
    EXPECT_EQ(payment.healthGain, c.healthGain) << c.label;
    EXPECT_EQ(payment.bonusUsed, c.bonusUsed) << c.label;
    EXPECT_EQ(payment.fullHealth, c.fullHealth) << c.label;
    // The energy field leaves out the full-health bonus; only the total adds it.
    EXPECT_EQ(payment.TotalEnergy(), c.energy + (c.fullHealth ? FULL_HEALTH_BONUS : 0)) << c.label;
  }
}

TEST(HabitRewardsTest, BonusAnimationTakesTheEnergyAnimationsPlaceWhenNoEnergyShows) {
  // Both are at full health with goal 2. The first completion pays 50 energy, the third is over
  // the goal and pays none.
  const Payment paid = ComputePayment({100, "low", 2, 1, false});
  const Payment unpaid = ComputePayment({100, "low", 2, 3, false});
  EXPECT_FLOAT_EQ(BonusAnimationY(paid, 512), BONUS_ANIMATION_Y);
  EXPECT_FLOAT_EQ(BonusAnimationY(unpaid, 512), 512);
}

}  // namespace
}  // namespace tidewell::habits
