#pragma once
// The ranking name a player types: the one rule for what the login popup accepts, and the one way
// a name from anywhere (the field, the backend's rankings) is put into a rich-text label.
//
// A name is trimmed of spaces at both ends, counted in characters (UTF-8 code points, so "玩家"
// is 2), and refused when it is empty, holds a control character or the "_" that separates the
// name from the country in the backend's display name, is longer than the field's 16 characters,
// or would make name + "_" + country fall outside the backend's 3 to 25 characters.
#include <string>
#include <string_view>

namespace PlayerName {

inline constexpr std::size_t kMaxLength = 16;
// The backend's display-name bounds, in characters.
inline constexpr std::size_t kDisplayMin = 3, kDisplayMax = 25;

inline constexpr std::string_view kEmpty = "Name cannot be empty!";
inline constexpr std::string_view kTooLong = "Name length cannot be longer than 16 characters";
inline constexpr std::string_view kSeparator = "Name cannot contain \"_\"";
inline constexpr std::string_view kControl = "Name cannot contain control characters";
inline constexpr std::string_view kDisplayLength = "Name must make a display name of 3 to 25 characters";

struct Checked {
  std::string name;     // trimmed; what is sent and stored when `problem` is empty
  std::string problem;  // the message shown to the player; empty when the name is accepted
  bool ok() const { return problem.empty(); }
};

// Spaces (ASCII, no-break, ideographic) removed from both ends.
std::string Trim(std::string_view typed);
std::size_t Length(std::string_view name);
Checked Check(std::string_view typed, std::string_view countryCode);
// The backend's display name of an accepted name.
std::string DisplayName(std::string_view name, std::string_view countryCode);
// `name` as markup that a rich-text label shows exactly as written. Every label that shows a
// player's name goes through this.
std::string Display(std::string_view name);

}  // namespace PlayerName
