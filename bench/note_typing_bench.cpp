// Typing one character into a note of 20,000 characters: the edit, then the
// layout and drawing of the note field (its lines, the caret) into an
// off-screen picture of the canvas's size, as the desktop app does each frame.
// The field (its white box and its text) is drawn alone, without the panel around it. A frame lasts 16.7 ms;
// the target is 2 ms.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "app/app.h"
#include "app/headless_front_end.h"
#include "platform/clock.h"
#include "platform/controls.h"
#include "platform/desktop/offscreen.h"
#include "platform/game_object.h"
#include "platform/handler_registry.h"
#include "platform/scene.h"
#include "platform/scene_loader.h"
#include "support/temp_dir.h"

namespace {

using tidewell::platform::InputField;

// The notes panel's field: 900 x 820 on white, 38-unit text, centred.
constexpr std::string_view SCREEN = R"({ "roots": [ { "name": "Canvas", "rect": { "w": 1080, "h": 1920 }, "children": [
    { "name": "InputField", "rect": { "x": 0, "y": -50, "w": 900, "h": 820 },
      "image": { "color": "FFFFFF", "radius": 24 }, "inputField": { "multiLine": true },
      "children": [ { "name": "Text", "rect": { "w": 860, "h": 790 }, "text": { "text": "", "size": 38 } } ] } ] } ] })";

constexpr std::size_t NOTE_LENGTH = 20'000;

// Sentences of plain words; `paragraph` characters between line breaks (0: none).
std::string Note(std::size_t paragraph) {
  static constexpr std::string_view WORDS[] = {"the",   "sea",   "was",   "calm",    "and",   "we",    "walked",
                                               "along", "shore", "until", "evening", "light", "faded", "slowly"};
  std::string note;
  std::size_t sinceBreak = 0;
  for (std::size_t word = 0; note.size() < NOTE_LENGTH; ++word) {
    const std::string_view next = WORDS[(word * 7 + word / 5) % std::size(WORDS)];
    note += next;
    sinceBreak += next.size() + 1;
    if (paragraph > 0 && sinceBreak >= paragraph) {
      note += ".\n";
      sinceBreak = 0;
    } else {
      note += word % 9 == 8 ? ". " : " ";
    }
  }
  note.resize(NOTE_LENGTH);
  return note;
}

void TypeIntoNote(benchmark::State& state, std::size_t paragraph) {
  // The services of a real run; the field gets a screen of its own.
  const tidewell::testing::TempDir folder("tidewell-note-typing-bench");
  tidewell::platform::ManualClock clock(*tidewell::platform::DateTime::FromCivil(2026, 12, 26, 21, 0));
  tidewell::HeadlessDevice device;
  tidewell::RecordingAudio audio;
  tidewell::App app(tidewell::FrontEnd{clock, device, audio},
                    tidewell::RunOptions{folder.Path() / "default", TIDEWELL_ASSET_DIR, "en-US", 1});
  tidewell::platform::HandlerRegistry registry;
  auto scene = tidewell::platform::LoadSceneFromText(SCREEN, "note.json", app.GetServices(), registry);
  scene->Activate();
  auto& field = scene->Find("Canvas/InputField").Get<InputField>();
  field.SetText(Note(paragraph));
  field.BeginEdit();
  field.SetCaret(NOTE_LENGTH / 2);  // in the middle: the lines above and below stay as they were
  tidewell::platform::desktop::OffscreenTarget renderer(std::filesystem::path(TIDEWELL_ASSET_DIR) / "images", 1080,
                                                        1920);
  renderer.Render(*scene);
  for (auto _ : state) {
    field.TypeText("a");
    renderer.Render(*scene);
  }
  state.counters["characters"] = static_cast<double>(field.Text().size());
}

// Paragraphs of about 400 characters, as notes are written.
void BM_TypeIntoLongNote(benchmark::State& state) { TypeIntoNote(state, 400); }
BENCHMARK(BM_TypeIntoLongNote)->Unit(benchmark::kMillisecond);

// The worst case: one paragraph of 20,000 characters without a line break.
void BM_TypeIntoOneLongParagraph(benchmark::State& state) { TypeIntoNote(state, 0); }
BENCHMARK(BM_TypeIntoOneLongParagraph)->Unit(benchmark::kMillisecond);

}  // namespace
