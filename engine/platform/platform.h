#pragma once
// Facts about the device and the running app that the game asks the platform for, plus the
// platform's ways out (opening an address). Process-wide state; every function is thread-safe.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A stable identifier of this machine for the backend: the SHA-256, in lower-case hex, of an
// app-specific salt and the machine id (/etc/machine-id, else /var/lib/dbus/machine-id). The raw
// machine id never leaves this function. Empty when no machine id can be read.
std::optional<std::string> deviceId();
// Reads the machine id from this file only (tests); an empty path restores the system files.
void setMachineIdFile(const std::filesystem::path& file);

std::string_view appVersion();     // "0.1.0"
std::string_view appIdentifier();  // "com.ivra.velgard"

// Whether the game runs as an Android app. Never in a desktop build, also when the publisher SDK
// simulator stands in for the phone's SDK.
bool isAndroid();

// Whether the network is reachable. Nothing probes it: it starts true and is set by whoever
// knows better (the executable, tests).
bool reachable();
void setReachable(bool reachable);

// Opens an http://, https:// or market:// address in the user's handler. The address is always
// logged; xdg-open is started only when a display exists and VELGARD_OPEN_URLS=1. Returns false for
// a refused address (other scheme, control characters or spaces) or when xdg-open cannot be
// started; true once the address has been accepted and, if enabled, handed to xdg-open.
bool openUrl(std::string_view url);

// The profile directory chosen at start (empty until the executable sets it).
std::filesystem::path profileDir();
void setProfileDir(const std::filesystem::path& dir);
// Why `dir` cannot hold the profile (it cannot be made, or a file cannot be written in it), or
// nothing when it can.
std::optional<std::string> profileDirProblem(const std::filesystem::path& dir);
// Appends the log to <profileDir>/velgard.log; false when no profile directory is set.
bool startFileLog();

}  // namespace engine
