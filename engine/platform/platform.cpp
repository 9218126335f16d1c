/*
 * Answers questions about the machine and the app, and opens addresses. deviceId reads a machine
 * id file, trims it and hashes it with a salt through sha256Hex. openUrl checks and logs the
 * address, then starts a child process only if the environment variables allow it. The two paths
 * share one mutex and are copied under it, so no file is read or written while it is held;
 * reachability is a separate atomic.
 */
#include "engine/platform/platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/digest.h"

// POSIX leaves this declaration to the program. It is passed to the child so that xdg-open sees
// the same display variables.
extern char** environ;

namespace engine {
namespace {

#ifdef VELGARD_APP_VERSION
constexpr std::string_view kVersion = VELGARD_APP_VERSION;
#else
constexpr std::string_view kVersion = "0.1.0";
#endif
constexpr std::string_view kIdentifier = "com.ivra.velgard";
// Salting keeps our device id from matching any other app's hash of the same machine id.
constexpr std::string_view kDeviceIdSalt = "com.ivra.velgard/device-id/v1:";

std::mutex g_mutex;
std::filesystem::path g_machineIdFile;  // guarded by g_mutex
std::filesystem::path g_profileDir;     // guarded by g_mutex
std::atomic<bool> g_reachable{true};

std::optional<std::string> readMachineId(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  // systemd writes "uninitialized" until first boot completes; that is not an identity.
  if (text.empty() || text == "uninitialized") return std::nullopt;
  return text;
}

bool hasScheme(std::string_view url, std::string_view scheme) {
  if (url.size() <= scheme.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
  }
  return true;
}

bool acceptableUrl(std::string_view url) {
  if (!hasScheme(url, "http://") && !hasScheme(url, "https://") && !hasScheme(url, "market://")) {
    return false;
  }
  // A valid address has no spaces or control characters; refusing them keeps the log line and the
  // handler's argument one piece.
  for (unsigned char c : url) {
    // Covers the space, the control characters below it and DEL. Bytes from 0x80 up pass, so UTF-8
    // text in an address is accepted.
    if (c <= 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool envIs(const char* name, std::string_view value) {
  const char* v = std::getenv(name);
  return v != nullptr && value == v;
}

bool envSet(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr && *v != '\0';
}

bool launchOpener(std::string_view url) {
  // The view need not end in a null and argv needs writable strings, hence the copy. No shell is
  // involved, so characters such as & reach the handler as they are.
  std::string arg(url);
  char program[] = "xdg-open";
  char* argv[] = {program, arg.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself, so rc is used here and not errno.
  if (rc != 0) {
    log::warn("platform: cannot start xdg-open: {}", std::strerror(rc));
    return false;
  }
  // Reap the child without blocking the caller; the handler may keep running for a while.
  std::thread([pid] {
    // A signal can interrupt the wait; without the retry the finished child would stay a zombie.
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace

std::optional<std::string> deviceId() {
  std::filesystem::path override;
  {
    std::lock_guard lock(g_mutex);
    override = g_machineIdFile;
  }
  std::optional<std::string> raw;
  // A set file replaces the system files entirely: if it cannot be read, there is no fallback and
  // no id.
  if (!override.empty()) {
    raw = readMachineId(override);
  } else {
    raw = readMachineId("/etc/machine-id");
    if (!raw) raw = readMachineId("/var/lib/dbus/machine-id");
  }
  if (!raw) return std::nullopt;
  std::string id = sha256Hex({kDeviceIdSalt, *raw});
  // sha256Hex reports failure as an empty string, which must not pass as an id.
  if (id.empty()) return std::nullopt;
  return id;
}

void setMachineIdFile(const std::filesystem::path& file) {
  std::lock_guard lock(g_mutex);
  g_machineIdFile = file;
}

std::string_view appVersion() { return kVersion; }
std::string_view appIdentifier() { return kIdentifier; }

bool reachable() { return g_reachable; }
void setReachable(bool reachable) { g_reachable = reachable; }

bool isAndroid() {
#if defined(__ANDROID__)
  return true;
#else
  return false;
#endif
}

bool openUrl(std::string_view url) {
  if (!acceptableUrl(url)) {
    log::warn("platform: refused to open address of {} bytes (not an http, https or market address)",
              url.size());
    return false;
  }
  log::info("platform: open url {}", url);
  if (!envIs("VELGARD_OPEN_URLS", "1")) return true;
  if (!envSet("DISPLAY") && !envSet("WAYLAND_DISPLAY")) return true;
  return launchOpener(url);
}

std::filesystem::path profileDir() {
  std::lock_guard lock(g_mutex);
  return g_profileDir;
}

void setProfileDir(const std::filesystem::path& dir) {
  std::lock_guard lock(g_mutex);
  g_profileDir = dir;
}

std::optional<std::string> profileDirProblem(const std::filesystem::path& dir) {
  if (dir.empty()) return "no folder was chosen";
  std::error_code ec;
  // A folder that already exists is not an error here.
  std::filesystem::create_directories(dir, ec);
  if (ec) return "cannot create it: " + ec.message();
  if (!std::filesystem::is_directory(dir, ec)) return "it is not a folder";
  const std::filesystem::path probe = dir / ".velgard-write-check";
  {
    std::ofstream out(probe);
    // The text first sits in the stream's buffer; flushing makes a failed write show up now.
    if (!(out << "ok") || !out.flush()) return "cannot write in it";
  }
  // The stream is closed by the end of its block before the file is removed. A failed removal is
  // ignored, as writing has already been shown to work.
  std::filesystem::remove(probe, ec);
  return std::nullopt;
}

bool startFileLog() {
  // setProfileDir must have been called before this.
  const std::filesystem::path dir = profileDir();
  if (dir.empty()) {
    log::warn("platform: no profile directory set; logging to stderr only");
    return false;
  }
  log::setFile(dir / "velgard.log");
  return true;
}

}  // namespace engine
