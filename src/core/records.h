// The plain records the saved game is made of. Fields are written to JSON in
// the order of FIELDS, which is their declaration order; renaming or
// reordering one changes every save file.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/compact_text.h"
#include "platform/json_record.h"

namespace tidewell {

// One scheduled local notification.
struct ScheduledNotification {
  std::string scheduledDateTime = "0";  // tick stamp of the fire time
  std::string identifier;               // the notification service's id as decimal text

  static constexpr auto FIELDS =
      std::make_tuple(platform::Field("scheduledDateTime", &ScheduledNotification::scheduledDateTime),
                      platform::Field("identifier", &ScheduledNotification::identifier));
  friend bool operator==(const ScheduledNotification&, const ScheduledNotification&) = default;
};

// One habit's reminder settings.
struct HabitItemNotification {
  bool isEnabled = false;
  std::vector<std::string> daysOfWeek;  // "sun" .. "sat", in week order
  std::string time = "20:00";
  bool is24HrFormat = false;
  std::string message;
  std::vector<ScheduledNotification> scheduledNotifications;

  static constexpr auto FIELDS =
      std::make_tuple(platform::Field("isEnabled", &HabitItemNotification::isEnabled),
                      platform::Field("daysOfWeek", &HabitItemNotification::daysOfWeek),
                      platform::Field("time", &HabitItemNotification::time),
                      platform::Field("is24HrFormat", &HabitItemNotification::is24HrFormat),
                      platform::Field("message", &HabitItemNotification::message),
                      platform::Field("scheduledNotifications", &HabitItemNotification::scheduledNotifications));
  friend bool operator==(const HabitItemNotification&, const HabitItemNotification&) = default;
};

// One habit.
// Tells the habits of one run apart wherever they move in the list; handed out
// when first needed, never saved, and no part of a habit's value.
struct RunIdentity {
  std::uint64_t value = 0;  // 0: none handed out yet
  friend bool operator==(const RunIdentity&, const RunIdentity&) { return true; }
};

struct HabitItem {
  std::string name;
  std::string desc;
  int goalPerWeek = 0;                       // 1 to 7 once edited
  std::string priority;                      // "high", "medium" or "low" once edited
  std::vector<platform::CompactText> completeHistory;  // one day key per completed day
  HabitItemNotification notification;
  RunIdentity runIdentity;

  static constexpr auto FIELDS =
      std::make_tuple(platform::Field("name", &HabitItem::name), platform::Field("desc", &HabitItem::desc),
                      platform::Field("goalPerWeek", &HabitItem::goalPerWeek, platform::Between(0, 7)),
                      platform::Field("priority", &HabitItem::priority, platform::OneOf("", "high", "medium", "low")),
                      platform::Field("completeHistory", &HabitItem::completeHistory),
                      platform::Field("notification", &HabitItem::notification));
  friend bool operator==(const HabitItem&, const HabitItem&) = default;
};

// An item the user owns or has unlocked, with its display state.
struct OwnedItem {
  bool isSingleUnlockable = false;
  bool isMultipleUnlockable = false;
  bool isDraggable = false;
  bool isBunnyCostume = false;
  std::string id;  // catalogue id, also the name of the item's scene object
  std::string category;
  std::string multipleUnlockableGroup;
  bool visible = false;
  float draggableX = 0;
  float draggableY = 0;
  int draggableRoom = 0;  // a Main::Rooms value
  std::string bunnyCostumeCategory;

  static constexpr auto FIELDS =
      std::make_tuple(platform::Field("isSingleUnlockable", &OwnedItem::isSingleUnlockable),
                      platform::Field("isMultipleUnlockable", &OwnedItem::isMultipleUnlockable),
                      platform::Field("isDraggable", &OwnedItem::isDraggable),
                      platform::Field("isBunnyCostume", &OwnedItem::isBunnyCostume),
                      platform::Field("id", &OwnedItem::id),
                      platform::Field("category", &OwnedItem::category),
                      platform::Field("multipleUnlockableGroup", &OwnedItem::multipleUnlockableGroup),
                      platform::Field("visible", &OwnedItem::visible),
                      platform::Field("draggableX", &OwnedItem::draggableX),
                      platform::Field("draggableY", &OwnedItem::draggableY),
                      platform::Field("draggableRoom", &OwnedItem::draggableRoom, platform::Between(0, 3)),
                      platform::Field("bunnyCostumeCategory", &OwnedItem::bunnyCostumeCategory));
  friend bool operator==(const OwnedItem&, const OwnedItem&) = default;
};

// One day's mood.
struct MoodItem {
  std::string mood = "okay";
  std::int64_t date = 0;  // day key as a number
  std::string note;

  static constexpr auto FIELDS = std::make_tuple(platform::Field("mood", &MoodItem::mood),
                                                 platform::Field("date", &MoodItem::date),
                                                 platform::Field("note", &MoodItem::note));
  friend bool operator==(const MoodItem&, const MoodItem&) = default;
};

// One day's note.
struct NoteItem {
  std::string date = "0";  // day key
  std::string note;

  static constexpr auto FIELDS =
      std::make_tuple(platform::Field("date", &NoteItem::date), platform::Field("note", &NoteItem::note));
  friend bool operator==(const NoteItem&, const NoteItem&) = default;
};

// One to-do item.
struct TodoItem {
  std::string name;
  bool completed = false;

  static constexpr auto FIELDS =
      std::make_tuple(platform::Field("name", &TodoItem::name), platform::Field("completed", &TodoItem::completed));
  friend bool operator==(const TodoItem&, const TodoItem&) = default;
};

// One leaderboard entry.
struct LeaderboardItem {
  std::string displayName;
  int level = 0;
  std::vector<OwnedItem> bunnyCostume;  // the costume items visible at submission

  static constexpr auto FIELDS =
      std::make_tuple(platform::Field("displayName", &LeaderboardItem::displayName),
                      platform::Field("level", &LeaderboardItem::level, platform::AtLeast(0)),
                      platform::Field("bunnyCostume", &LeaderboardItem::bunnyCostume));
  friend bool operator==(const LeaderboardItem&, const LeaderboardItem&) = default;
};

}  // namespace tidewell
