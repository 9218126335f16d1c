/*
 * Keeps notification channels, the schedule and the displayed notifications in memory and mirrors
 * them to one JSON file in the profile directory. The constructor loads that file, and each change
 * writes the whole state back. Scheduling hands out an id that cancelling takes; collecting due
 * notifications moves them from the schedule to the displayed list. With an empty profile
 * directory nothing is read or written and the state lasts as long as the object.
 */
#include "engine/notify/desktop_notification_backend.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/data_reader.h"

#include "engine/core/assets.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using nlohmann::ordered_json;

const char* styleName(NotificationStyle s) { return s == NotificationStyle::Popup ? "Popup" : "Default"; }
// These words must match the ones channelFrom accepts, or a saved file would fail to load.
const char* lockName(LockScreenVisibility v) {
  switch (v) {
    case LockScreenVisibility::Public: return "Public";
    case LockScreenVisibility::Secret: return "Secret";
    default: return "Private";
  }
}

ordered_json toJson(const NotificationChannel& c) {
  return {{"id", c.id},           {"name", c.name},     {"description", c.description},
          {"showsBadge", c.showsBadge}, {"vibrates", c.vibrates}, {"style", styleName(c.style)},
          {"lockScreen", lockName(c.lockScreen)}, {"lights", c.lights}, {"highPriority", c.highPriority},
          {"vibrationPattern", c.vibrationPattern}};
}

// An unset id or badge number is written as null, which optionalInt reads back as unset.
ordered_json toJson(const GameNotification& n) {
  ordered_json j = {{"id", n.id ? ordered_json(*n.id) : ordered_json()},
                    {"title", n.title},
                    {"body", n.body},
                    {"group", n.group},
                    {"deliveryTime", formatLocalTime(n.deliveryTime)},
                    {"smallIcon", n.smallIcon},
                    {"largeIcon", n.largeIcon},
                    {"badgeNumber", n.badgeNumber ? ordered_json(*n.badgeNumber) : ordered_json()}};
  return j;
}

// Ids (and the next one) stay well below INT_MAX, so the next id after any stored one is a valid int.
constexpr int kMaxId = 1'000'000'000;

// A missing key and an explicit null both mean no value; the bounds apply only to a value that is
// present.
std::optional<int> optionalInt(const DataNode& o, const char* key, int min = std::numeric_limits<int>::min(),
                               int max = std::numeric_limits<int>::max()) {
  DataNode n = o[key];
  if (!n.exists() || n.isNull()) return std::nullopt;
  return n.asInt(min, max);
}

GameNotification notificationFrom(const DataNode& j) {
  j.requireObject();
  j.allowOnly({"id", "title", "body", "group", "deliveryTime", "smallIcon", "largeIcon", "badgeNumber"});
  GameNotification n;
  n.id = optionalInt(j, "id", 0, kMaxId);
  n.title = j.require("title").asString();
  n.body = j.require("body").asString();
  n.group = j.require("group").asString();
  // Must read the format that toJson writes with formatLocalTime, or saved schedules would not
  // load.
  auto t = parseLocalTime(j.require("deliveryTime").asString());
  if (!t) j["deliveryTime"].fail("expected a local time YYYY-MM-DDTHH:MM:SS, got " + j["deliveryTime"].shortText());
  n.deliveryTime = *t;
  n.smallIcon = j.require("smallIcon").asString();
  n.largeIcon = j.require("largeIcon").asString();
  n.badgeNumber = optionalInt(j, "badgeNumber");
  return n;
}

NotificationChannel channelFrom(const DataNode& given) {
  given.requireObject();
  // The id is read ahead just to name the node; if it is not a string the name is empty, and the
  // id is still required below.
  DataNode j = given.named(given["id"].isString() ? given["id"].asString() : std::string());
  j.allowOnly({"id", "name", "description", "showsBadge", "vibrates", "lights", "highPriority", "style", "lockScreen",
               "vibrationPattern"});
  NotificationChannel c;
  c.id = j.require("id").asString();
  c.name = j.require("name").asString();
  c.description = j.require("description").asString();
  // A missing flag keeps the default that NotificationChannel gives it.
  c.showsBadge = j.boolOr("showsBadge", c.showsBadge);
  c.vibrates = j.boolOr("vibrates", c.vibrates);
  c.lights = j.boolOr("lights", c.lights);
  c.highPriority = j.boolOr("highPriority", c.highPriority);
  std::string style = j.stringOr("style", "Default");
  // Checked before the mapping, which would otherwise turn any unknown word into Default.
  if (style != "Default" && style != "Popup") j["style"].fail("expected Default or Popup, got " + j["style"].shortText());
  c.style = style == "Popup" ? NotificationStyle::Popup : NotificationStyle::Default;
  std::string lock = j.stringOr("lockScreen", "Private");
  if (lock == "Public")
    c.lockScreen = LockScreenVisibility::Public;
  else if (lock == "Secret")
    c.lockScreen = LockScreenVisibility::Secret;
  else if (lock == "Private")
    c.lockScreen = LockScreenVisibility::Private;
  else
    j["lockScreen"].fail("expected Public, Private or Secret, got " + j["lockScreen"].shortText());
  if (j.has("vibrationPattern"))
    for (const DataNode& v : j["vibrationPattern"].requireArray().elements()) c.vibrationPattern.push_back(v.asInt());
  return c;
}

}  // namespace

DesktopNotificationBackend::DesktopNotificationBackend(std::filesystem::path profileDir) {
  // An empty directory leaves file_ empty, which load and save take as the sign to do nothing.
  if (!profileDir.empty()) file_ = profileDir / kFileName;
  load();
}

void DesktopNotificationBackend::load() {
  if (file_.empty()) return;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  try {
    DataNode doc = DataNode::readFile(file_, file_.filename().string());
    doc.requireObject();
    doc.allowOnly({"nextId", "channels", "scheduled", "displayed"});
    // Everything is read into locals and moved into the members at the end, so an error halfway
    // leaves no partly loaded state.
    std::vector<NotificationChannel> channels;
    std::vector<GameNotification> scheduled, displayed;
    int nextId = optionalInt(doc, "nextId", 1, kMaxId).value_or(1);
    auto list = [&](const char* key) { return doc.has(key) ? doc[key].requireArray().elements() : std::vector<DataNode>{}; };
    for (const DataNode& c : list("channels")) channels.push_back(channelFrom(c));
    for (const DataNode& n : list("scheduled")) scheduled.push_back(notificationFrom(n));
    for (const DataNode& n : list("displayed")) displayed.push_back(notificationFrom(n));
    // Raises the counter past stored ids: with nextId 3 in the file and a scheduled id 7, the next
    // one given out is 8.
    for (auto& n : scheduled)
      if (n.id) nextId = std::max(nextId, *n.id + 1);
    channels_ = std::move(channels);
    scheduled_ = std::move(scheduled);
    displayed_ = std::move(displayed);
    nextId_ = nextId;
  } catch (const Error& e) {
    // Renaming keeps the unreadable file for inspection; left in place, it would be overwritten by
    // the next save.
    auto aside = file_;
    aside += ".corrupt";
    std::filesystem::rename(file_, aside, ec);
    log::warn("notifications: {}; moved to {} and starting with no schedule", e.what(), aside.filename().string());
  }
}

// Writes a temporary file beside the real one and renames it over the old, so a crash during
// writing leaves the previous state readable.
void DesktopNotificationBackend::save() const {
  if (file_.empty()) return;
  ordered_json doc = ordered_json::object();
  doc["nextId"] = nextId_;
  doc["channels"] = ordered_json::array();
  for (auto& c : channels_) doc["channels"].push_back(toJson(c));
  doc["scheduled"] = ordered_json::array();
  for (auto& n : scheduled_) doc["scheduled"].push_back(toJson(n));
  doc["displayed"] = ordered_json::array();
  for (auto& n : displayed_) doc["displayed"].push_back(toJson(n));
  auto tmp = file_;
  tmp += ".tmp";
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  {
    // The inner scope closes the stream before the rename; on Windows an open file could block it.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    // The replace handler writes U+FFFD for malformed UTF-8 in a title or body, where the default
    // handler would throw.
    out << doc.dump(1, '\t', false, ordered_json::error_handler_t::replace) << '\n';
    if (!out) {
      log::warn("notifications: cannot write {}", tmp.string());
      return;
    }
  }
  std::filesystem::rename(tmp, file_, ec);
  if (ec) log::warn("notifications: cannot replace {}: {}", file_.string(), ec.message());
}

// Replaces the whole channel list, including channels loaded from the file; the schedule is left
// as it was.
void DesktopNotificationBackend::initialize(const std::vector<NotificationChannel>& channels) {
  channels_ = channels;
  save();
}

// Any id set by the caller is overwritten. The advanced counter is saved along with the entry, so
// a restart goes on from it.
int DesktopNotificationBackend::schedule(const GameNotification& notification) {
  GameNotification n = notification;
  n.id = nextId_++;
  scheduled_.push_back(n);
  save();
  return *n.id;
}

void DesktopNotificationBackend::cancel(int id) {
  // An entry without an id never equals the given one. An unknown id removes nothing and so causes
  // no write.
  if (std::erase_if(scheduled_, [&](const GameNotification& n) { return n.id == id; })) save();
}

// The id counter is not reset, so an id kept from before cannot match a later notification.
void DesktopNotificationBackend::cancelAll() {
  scheduled_.clear();
  save();
}

void DesktopNotificationBackend::dismissAll() {
  displayed_.clear();
  save();
}

// Due means at or before now. With entries for 10:00, 09:00 and 11:00 and a call at 10:00, it
// returns 09:00 then 10:00 and leaves 11:00 scheduled. A second call at the same time returns
// nothing unless more was scheduled.
std::vector<GameNotification> DesktopNotificationBackend::takeDue(LocalTime now) {
  std::vector<GameNotification> due;
  for (auto& n : scheduled_)
    if (n.deliveryTime <= now) due.push_back(n);
  // Leaves early so that frequent calls with nothing due do not rewrite the file.
  if (due.empty()) return due;
  // Must use the same test as the loop above, or an entry could be lost or delivered twice.
  std::erase_if(scheduled_, [&](const GameNotification& n) { return n.deliveryTime <= now; });
  // Entries with equal times keep the order in which they were scheduled.
  std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.deliveryTime < b.deliveryTime; });
  displayed_.insert(displayed_.end(), due.begin(), due.end());
  save();
  return due;
}

}  // namespace engine
