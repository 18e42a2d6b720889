/*
 * Turns a completed habit into a payment by looking up the priority's fixed amounts and then
 * applying the weekly goal, the inactivity bonus and the health cap in that order. The result is
 * plain data: nothing is stored here, and the full-health bonus is only flagged, to be added by
 * Payment::TotalEnergy.
 */
#include "habits/habit_rewards.h"

#include <algorithm>

#include "core/saturating.h"
#include "habits/habit_progress.h"

namespace tidewell::habits {

namespace {

struct PriorityReward {
  int health = 0;
  int coinsPerWeek = 0;
  int carrots = 0;
  bool known = false;
};

PriorityReward RewardFor(std::string_view priority) {
  if (priority == PRIORITY_HIGH) return {HEALTH_HIGH, COINS_HIGH, CARROTS_HIGH, true};
  if (priority == PRIORITY_MEDIUM) return {HEALTH_MEDIUM, COINS_MEDIUM, CARROTS_MEDIUM, true};
  if (priority == PRIORITY_LOW) return {HEALTH_LOW, COINS_LOW, CARROTS_LOW, true};
  // An unknown priority pays nothing, and its false known flag makes ComputePayment leave the
  // health as it is.
  return {};
}

}  // namespace

Payment ComputePayment(const PaymentInput& input) {
  const PriorityReward reward = RewardFor(input.priority);
  const int goal = EffectiveGoal(input.goalPerWeek);
  Payment payment;
  payment.health = reward.known ? std::min(SaturatingAdd(input.health, reward.health), MAX_HEALTH) : input.health;
  payment.healthGain = reward.health;
  // EffectiveGoal gives at least 1, so the division is defined. A medium habit with goal 3 pays
  // 150 / 3 = 50 for each of three completions and 0 for a fourth; remainders are dropped.
  payment.energy = input.weekCount > goal ? 0 : reward.coinsPerWeek / goal;
  payment.carrots = reward.carrots;
  if (input.inactiveBonusEligible) {
    payment.bonusUsed = true;
    // The cap applies after multiplying: 50 becomes 500 and is cut to 300. Carrots are multiplied
    // without a cap.
    payment.energy = std::min(INACTIVE_BONUS_MULTIPLIER * payment.energy, INACTIVE_BONUS_ENERGY_CAP);
    payment.carrots *= INACTIVE_BONUS_MULTIPLIER;
  }
  payment.fullHealth = payment.health == MAX_HEALTH;
  return payment;
}

float BonusAnimationY(const Payment& payment, float coinAnimationY) {
  return payment.energy != 0 ? BONUS_ANIMATION_Y : coinAnimationY;
}

}  // namespace tidewell::habits
