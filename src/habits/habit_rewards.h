// What completing a habit pays: health, energy and carrots by priority, the
// weekly-goal rule, the one-time inactivity bonus and the full-health bonus.
#pragma once

#include <string_view>

namespace tidewell::habits {

enum PriorityHealthIncrease { HEALTH_HIGH = 15, HEALTH_MEDIUM = 10, HEALTH_LOW = 5 };
enum PriorityCoinsPerWeek { COINS_HIGH = 250, COINS_MEDIUM = 150, COINS_LOW = 100 };
enum PriorityCarrotsPerHabitComplete { CARROTS_HIGH = 100, CARROTS_MEDIUM = 50, CARROTS_LOW = 20 };

inline constexpr int INACTIVE_BONUS_MULTIPLIER = 10;
inline constexpr int INACTIVE_BONUS_ENERGY_CAP = 300;
inline constexpr int FULL_HEALTH_BONUS = 25;
inline constexpr int MAX_HEALTH = 100;
// Where the full-health bonus shows while the energy animation shows too.
inline constexpr float BONUS_ANIMATION_Y = 383;

struct PaymentInput {
  int health = 0;
  std::string_view priority;
  int goalPerWeek = 1;
  int weekCount = 0;  // completed days of the completed day's week, the new one included
  bool inactiveBonusEligible = false;
};

struct Payment {
  int health = 0;          // the new health
  int energy = 0;          // energy of the completion, without the full-health bonus
  int carrots = 0;
  int healthGain = 0;      // the priority's nominal increase, shown even when capped
  bool bonusUsed = false;  // the inactivity bonus was spent on this completion
  bool fullHealth = false; // health is now 100: the full-health bonus is paid
  int TotalEnergy() const { return energy + (fullHealth ? FULL_HEALTH_BONUS : 0); }
};

Payment ComputePayment(const PaymentInput& input);

// The full-health bonus shows in the energy animation's place when no energy was paid.
float BonusAnimationY(const Payment& payment, float coinAnimationY);

}  // namespace tidewell::habits
