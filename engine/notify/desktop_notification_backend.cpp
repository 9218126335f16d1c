#include "engine/notify/desktop_notification_backend.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/errors.h"
#include "engine/core/log.h"

namespace engine {
namespace {

using nlohmann::ordered_json;

const char* styleName(NotificationStyle s) { return s == NotificationStyle::Popup ? "Popup" : "Default"; }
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

// Throws DataError naming the field.
std::string text(const nlohmann::json& o, const char* key, const std::string& where) {
  auto it = o.find(key);
  if (it == o.end() || !it->is_string()) throw DataError(where + "." + key + ": must be a string");
  return it->get<std::string>();
}
std::optional<int> optionalInt(const nlohmann::json& o, const char* key, const std::string& where) {
  auto it = o.find(key);
  if (it == o.end() || it->is_null()) return std::nullopt;
  if (!it->is_number_integer() || it->get<std::int64_t>() < std::numeric_limits<int>::min() ||
      it->get<std::int64_t>() > std::numeric_limits<int>::max())
    throw DataError(where + "." + key + ": must be an integer or null");
  return it->get<int>();
}
bool flag(const nlohmann::json& o, const char* key, bool fallback, const std::string& where) {
  auto it = o.find(key);
  if (it == o.end()) return fallback;
  if (!it->is_boolean()) throw DataError(where + "." + key + ": must be true or false");
  return it->get<bool>();
}

GameNotification notificationFrom(const nlohmann::json& j, const std::string& where) {
  if (!j.is_object()) throw DataError(where + ": must be an object");
  GameNotification n;
  n.id = optionalInt(j, "id", where);
  n.title = text(j, "title", where);
  n.body = text(j, "body", where);
  n.group = text(j, "group", where);
  auto t = parseLocalTime(text(j, "deliveryTime", where));
  if (!t) throw DataError(where + ".deliveryTime: must be a local time YYYY-MM-DDTHH:MM:SS");
  n.deliveryTime = *t;
  n.smallIcon = text(j, "smallIcon", where);
  n.largeIcon = text(j, "largeIcon", where);
  n.badgeNumber = optionalInt(j, "badgeNumber", where);
  return n;
}

NotificationChannel channelFrom(const nlohmann::json& j, const std::string& where) {
  if (!j.is_object()) throw DataError(where + ": must be an object");
  NotificationChannel c;
  c.id = text(j, "id", where);
  c.name = text(j, "name", where);
  c.description = text(j, "description", where);
  c.showsBadge = flag(j, "showsBadge", c.showsBadge, where);
  c.vibrates = flag(j, "vibrates", c.vibrates, where);
  c.lights = flag(j, "lights", c.lights, where);
  c.highPriority = flag(j, "highPriority", c.highPriority, where);
  std::string style = j.contains("style") ? text(j, "style", where) : "Default";
  if (style != "Default" && style != "Popup") throw DataError(where + ".style: must be Default or Popup");
  c.style = style == "Popup" ? NotificationStyle::Popup : NotificationStyle::Default;
  std::string lock = j.contains("lockScreen") ? text(j, "lockScreen", where) : "Private";
  if (lock == "Public")
    c.lockScreen = LockScreenVisibility::Public;
  else if (lock == "Secret")
    c.lockScreen = LockScreenVisibility::Secret;
  else if (lock == "Private")
    c.lockScreen = LockScreenVisibility::Private;
  else
    throw DataError(where + ".lockScreen: must be Public, Private or Secret");
  if (auto it = j.find("vibrationPattern"); it != j.end()) {
    if (!it->is_array()) throw DataError(where + ".vibrationPattern: must be an array of integers");
    for (auto& v : *it) {
      if (!v.is_number_integer()) throw DataError(where + ".vibrationPattern: must be an array of integers");
      c.vibrationPattern.push_back(v.get<int>());
    }
  }
  return c;
}

}  // namespace

DesktopNotificationBackend::DesktopNotificationBackend(std::filesystem::path profileDir) {
  if (!profileDir.empty()) file_ = profileDir / kFileName;
  load();
}

void DesktopNotificationBackend::load() {
  if (file_.empty()) return;
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  try {
    nlohmann::json doc = readJsonFile(file_, file_.string());
    std::string where = file_.filename().string();
    if (!doc.is_object()) throw DataError(where + ": must be an object");
    std::vector<NotificationChannel> channels;
    std::vector<GameNotification> scheduled, displayed;
    int nextId = optionalInt(doc, "nextId", where).value_or(1);
    auto list = [&](const char* key) -> const nlohmann::json& {
      static const nlohmann::json empty = nlohmann::json::array();
      auto it = doc.find(key);
      if (it == doc.end()) return empty;
      if (!it->is_array()) throw DataError(where + "." + key + ": must be an array");
      return *it;
    };
    const auto& c = list("channels");
    for (std::size_t i = 0; i < c.size(); ++i) channels.push_back(channelFrom(c[i], where + ".channels[" + std::to_string(i) + "]"));
    const auto& s = list("scheduled");
    for (std::size_t i = 0; i < s.size(); ++i)
      scheduled.push_back(notificationFrom(s[i], where + ".scheduled[" + std::to_string(i) + "]"));
    const auto& d = list("displayed");
    for (std::size_t i = 0; i < d.size(); ++i)
      displayed.push_back(notificationFrom(d[i], where + ".displayed[" + std::to_string(i) + "]"));
    for (auto& n : scheduled)
      if (n.id) nextId = std::max(nextId, *n.id + 1);
    channels_ = std::move(channels);
    scheduled_ = std::move(scheduled);
    displayed_ = std::move(displayed);
    nextId_ = nextId;
  } catch (const Error& e) {
    auto aside = file_;
    aside += ".corrupt";
    std::filesystem::rename(file_, aside, ec);
    log::warn("notifications: {}; moved to {} and starting with no schedule", e.what(), aside.filename().string());
  }
}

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
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << doc.dump(1, '\t', false, ordered_json::error_handler_t::replace) << '\n';
    if (!out) {
      log::warn("notifications: cannot write {}", tmp.string());
      return;
    }
  }
  std::filesystem::rename(tmp, file_, ec);
  if (ec) log::warn("notifications: cannot replace {}: {}", file_.string(), ec.message());
}

void DesktopNotificationBackend::initialize(const std::vector<NotificationChannel>& channels) {
  channels_ = channels;
  save();
}

int DesktopNotificationBackend::schedule(const GameNotification& notification) {
  GameNotification n = notification;
  n.id = nextId_++;
  scheduled_.push_back(n);
  save();
  return *n.id;
}

void DesktopNotificationBackend::cancel(int id) {
  if (std::erase_if(scheduled_, [&](const GameNotification& n) { return n.id == id; })) save();
}

void DesktopNotificationBackend::cancelAll() {
  scheduled_.clear();
  save();
}

void DesktopNotificationBackend::dismissAll() {
  displayed_.clear();
  save();
}

std::vector<GameNotification> DesktopNotificationBackend::takeDue(LocalTime now) {
  std::vector<GameNotification> due;
  for (auto& n : scheduled_)
    if (n.deliveryTime <= now) due.push_back(n);
  if (due.empty()) return due;
  std::erase_if(scheduled_, [&](const GameNotification& n) { return n.deliveryTime <= now; });
  std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.deliveryTime < b.deliveryTime; });
  displayed_.insert(displayed_.end(), due.begin(), due.end());
  save();
  return due;
}

}  // namespace engine
