// Rebuilding the store's grid for each tab and filter, with the panel open on
// the carrots tab (the most rows) and a saved game that owns a good part of
// the catalogue, so every mark and tint is in play.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "app/app.h"
#include "app/headless_front_end.h"
#include "pet/store_catalogue.h"
#include "platform/clock.h"
#include "platform/scene.h"
#include "platform/sqlite_preferences.h"
#include "support/temp_dir.h"

namespace tidewell {
namespace {

constexpr double FRAME = 1.0 / 60;

// One app for every benchmark of this program, started once.
class OpenStore {
 public:
  OpenStore() : folder_("tidewell-store-bench") {
    const auto profile = folder_.Path() / "default";
    std::filesystem::create_directories(profile);
    nlohmann::json owned = nlohmann::json::array();
    int index = 0;
    for (const StoreItem& row : ExpandStoreCatalogue()) {
      if (index++ % 3 != 0 || row.category != "carrots") continue;
      owned.push_back({{"id", row.id},
                       {"category", row.category},
                       {"isDraggable", row.isDraggable},
                       {"isBunnyCostume", row.isBunnyCostume},
                       {"bunnyCostumeCategory", row.bunnyCostumeCategory},
                       {"visible", false}});
    }
    const nlohmann::json state = {{"announcement", 45},
                                  {"askedBunnyName", true},
                                  {"finishedTutorial", true},
                                  {"level", 150},
                                  {"carrots", 50000},
                                  {"ownedItems", owned},
                                  {"redeemedCodes", {"lanternfig", "wisp"}}};
    {
      platform::SqlitePreferences preferences(profile / "preferences.sqlite");
      preferences.SetString("STATE", state.dump());
      preferences.Flush();
    }
    app_ =
        std::make_unique<App>(FrontEnd{clock_, device_, audio_}, RunOptions{profile, TIDEWELL_ASSET_DIR, "en-US", 1});
    while (!app_->StartupFinished()) app_->RunFrame(FRAME);
    platform::GameObject& panel = app_->CurrentScene().Find("Canvas/Store");
    panel.SetActive(true);
    store_ = &panel.Get<Store>();
    store_->ShowCategory("carrots");
  }
  Store& Panel() { return *store_; }

 private:
  testing::TempDir folder_;
  platform::ManualClock clock_{*platform::DateTime::FromCivil(2026, 12, 26, 9, 30)};
  HeadlessDevice device_;
  RecordingAudio audio_;
  std::unique_ptr<App> app_;
  Store* store_ = nullptr;
};

OpenStore& Shared() {
  static OpenStore open;
  return open;
}

const std::vector<std::string>& Categories() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> names{"carrots", "bedroom", "garden", "kitchen", "livingroom"};
    for (const std::string& filter : Store::carrotItemsSubCategories) names.push_back(filter);
    return names;
  }();
  return all;
}

// Alternates with the carrots tab, so that every rebuild switches category.
void BM_StoreSwitchTo(benchmark::State& run) {
  Store& store = Shared().Panel();
  const std::string& category = Categories().at(static_cast<std::size_t>(run.range(0)));
  run.SetLabel(category);
  bool toCategory = true;
  for (auto _ : run) {
    store.ShowCategory(toCategory ? category : "carrots");
    toCategory = !toCategory;
  }
}
BENCHMARK(BM_StoreSwitchTo)->DenseRange(0, 13)->Unit(benchmark::kMicrosecond);

// The silent rebuild other parts of the game run: open, three tabs, close.
void BM_ForceRefreshStore(benchmark::State& run) {
  Shared();
  for (auto _ : run) Store::ForceRefreshStore();
}
BENCHMARK(BM_ForceRefreshStore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tidewell
