/*
 * Gathers the online classes in one constant table; a class missing from it is not reported by
 * OnlineClasses.
 */
#include "online/online_classes.h"

#include "online/cloud.h"
#include "online/leaderboards.h"
#include "online/password_reset.h"

namespace tidewell {

namespace {
constexpr GameClass ONLINE_CLASSES[] = {
    ClassRow<Cloud>(),
    ClassRow<Leaderboards>(),
    ClassRow<PasswordReset>(),
};
}  // namespace

GameClassTable OnlineClasses() { return ONLINE_CLASSES; }

}  // namespace tidewell
