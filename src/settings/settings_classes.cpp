#include "settings/settings_classes.h"

#include "settings/settings.h"

namespace tidewell {

namespace {
constexpr GameClass SETTINGS_CLASSES[] = {
    ClassRow<Settings>(),
};
}  // namespace

GameClassTable SettingsClasses() { return SETTINGS_CLASSES; }

}  // namespace tidewell
