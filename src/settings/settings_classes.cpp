#include "settings/settings_classes.h"

#include "settings/app_settings.h"

namespace tidewell {

namespace {
constexpr GameClass SETTINGS_CLASSES[] = {
    ClassRow<AppSettings>(),
};
}  // namespace

GameClassTable SettingsClasses() { return SETTINGS_CLASSES; }

}  // namespace tidewell
