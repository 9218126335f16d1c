/*
 * Turns the command line into one LaunchOptions and supplies the usage text. The parser walks the
 * arguments once, left to right; a problem adds a message to `errors` and the walk goes on, so one
 * run can report several. Options that depend on each other are compared after the walk, so their
 * order on the command line does not matter. A later valid value replaces an earlier one of the
 * same option.
 */
#include "main/launch_options.h"

#include <charconv>
#include <string_view>

namespace velgard {

namespace {
// "hard:N" names hard level N: the number (or "all") after the prefix, and the option set.
std::string_view hardPrefix(const std::string& v, LaunchOptions& o) {
  constexpr std::string_view kHard = "hard:";
  // "hard:12" returns "12" and sets `hard`; plain "12" comes back whole and leaves `hard` as it
  // was. The result is a view into `v`, so `v` must outlive it; here it points into `args`.
  if (v.compare(0, kHard.size(), kHard) != 0) return v;
  o.hard = true;
  return std::string_view(v).substr(kHard.size());
}
}  // namespace

LaunchOptions parseLaunchOptions(const std::vector<std::string>& args) {
  LaunchOptions o;
  // Returns the argument after the flag, or null with an error recorded when the flag comes last.
  // Callers skip their work on null. The value may itself begin with a dash, which is what lets
  // "--seed -5" work.
  auto needValue = [&](std::size_t& i, const std::string& flag) -> const std::string* {
    if (i + 1 >= args.size()) {
      o.errors.push_back(flag + " needs a value");
      return nullptr;
    }
    // `i` is the loop's own index, so advancing it keeps the value from being read again as an
    // option.
    return &args[++i];
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--frames") {
      if (auto* v = needValue(i, a)) {
        int n = 0;
        auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
        // Three ways to fail: no number or one too large for int sets `ec`, trailing text as in
        // "12x" leaves `p` short of the end, and "-1" parses but is negative. 0 is accepted.
        if (ec != std::errc() || p != v->data() + v->size() || n < 0)
          o.errors.push_back("--frames needs a whole number, not \"" + *v + "\"");
        else
          o.frames = n;
      }
    } else if (a == "--profile-dir") {
      if (auto* v = needValue(i, a)) o.profileDir = *v;
    } else if (a == "--assets") {
      if (auto* v = needValue(i, a)) o.assetDir = *v;
    } else if (a == "--scene") {
      if (auto* v = needValue(i, a)) o.firstScene = *v;
    } else if (a == "--screenshot") {
      if (auto* v = needValue(i, a)) {
        // A leading dash usually means the file name was left out: "--screenshot --headless" is
        // refused instead of writing a file called "--headless".
        if (v->empty() || v->front() == '-')
          o.errors.push_back("--screenshot needs a file name, not \"" + *v + "\"");
        else
          o.screenshot = *v;
      }
    } else if (a == "--backend") {
      if (auto* v = needValue(i, a)) o.backendUrl = *v;
    } else if (a == "--level") {
      if (auto* v = needValue(i, a)) {
        const std::string_view n = hardPrefix(*v, o);
        int level = 0;
        auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), level);
        // Level 0 is refused because 0 in `level` means that no level was given; the checks after
        // the loop rely on this. "hard:" alone leaves an empty number and fails too.
        if (ec != std::errc() || p != n.data() + n.size() || level < 1)
          o.errors.push_back("--level needs a level number of 1 or more or hard:N, not \"" + *v + "\"");
        else
          o.level = level;
      }
    } else if (a == "--seed") {
      if (auto* v = needValue(i, a)) {
        std::int32_t n = 0;
        auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
        // There is no range test as with --frames: zero and negative seeds are valid, and only
        // text or a number beyond 32 bits is refused.
        if (ec != std::errc() || p != v->data() + v->size())
          o.errors.push_back("--seed needs a whole number, not \"" + *v + "\"");
        else
          o.seed = n;
      }
    } else if (a == "--check-level") {
      if (auto* v = needValue(i, a)) {
        const std::string_view n = hardPrefix(*v, o);
        int level = 0;
        auto [p, ec] = std::from_chars(n.data(), n.data() + n.size(), level);
        // Tested before `ec`, since "all" never parses as a number. The prefix is already gone, so
        // "hard:all" arrives here as "all" with `hard` set.
        if (n == "all")
          o.checkLevel = LaunchOptions::kCheckAll;
        else if (ec != std::errc() || p != n.data() + n.size() || level < 1)
          o.errors.push_back("--check-level needs a level number of 1 or more, \"all\", hard:N or hard:all, not \"" +
                             *v + "\"");
        else
          o.checkLevel = level;
      }
    } else if (a == "--levels") {
      if (auto* v = needValue(i, a)) o.levelDir = *v;
    } else if (a == "--scripts") {
      if (auto* v = needValue(i, a)) o.scriptDir = *v;
    } else if (a == "--script") {
      if (auto* v = needValue(i, a)) o.script = *v;
    } else if (a == "--play-end") {
      o.playEnd = true;
    } else if (a == "--geo") {
      if (auto* v = needValue(i, a)) o.geoUrl = *v;
    } else {
      // A stray value ends up here as well: in "--headless 5" the "5" is reported as an unknown
      // option.
      o.errors.push_back("unknown option \"" + a + "\"");
    }
  }
  // A script needs something to play in. A first scene still equal to "Boot" counts as no --scene
  // given.
  if (!o.script.empty() && o.level == 0 && o.firstScene == "Boot" && o.screenshot.empty())
    o.errors.push_back("--script needs --level, --scene or --screenshot");
  // A refused level leaves `level` at 0, so "--level 0 --play-end" reports both the bad number and
  // this.
  if (o.playEnd && o.level == 0) o.errors.push_back("--play-end needs --level");
  // One plays a level and the other checks levels, so a run takes at most one of them.
  if (o.level > 0 && o.checkLevel != 0) o.errors.push_back("--level and --check-level do not go together");
  if (!o.scriptDir.empty() && o.checkLevel == 0) o.errors.push_back("--scripts needs --check-level");
  return o;
}

// Adjacent literals join into one string. The options, defaults and exit codes are plain text
// here, so a change to the parser or to a default must be repeated by hand.
std::string launchUsage() {
  return "usage: velgard [options]\n"
         "  --help               show this text\n"
         "  --headless           run without a window (tests, CI)\n"
         "  --frames N           stop after N frames\n"
         "  --profile-dir DIR    keep the player profile in DIR (default: $VELGARD_PROFILE_DIR,\n"
         "                       else $XDG_DATA_HOME/velgard, else ~/.local/share/velgard)\n"
         "  --assets DIR         read game data from DIR (default: the build's assets folder)\n"
         "  --scene NAME         first scene (default: Boot)\n"
         "  --screenshot FILE    render off-screen (no display needed) and write the last frame\n"
         "                       to FILE as PNG; runs 5 frames unless --frames says otherwise\n"
         "  --backend URL        game backend base URL (default: $VELGARD_BACKEND, else\n"
         "                       assets/resources/Backend.json; empty plays offline)\n"
         "  --geo URL            geolocation service base URL (default: $VELGARD_GEO, else the\n"
         "                       same file; empty uses \"US\")\n"
         "  --level N|hard:N     play level N (hard:N hard level N) from the gameplay scene on a\n"
         "                       throwaway profile (unless --profile-dir) and print its outcome:\n"
         "                       state, cause, frames\n"
         "  --script FILE        with --level: play this input script (docs/levels.md); with\n"
         "                       --scene or --screenshot: play it in screen space from the first frame\n"
         "  --play-end           with --level: play on to the end panel with the game's profile\n"
         "                       controller, so a win pays its reward and saves the profile\n"
         "  --seed N             seed every random generator with N: the same seed and script\n"
         "                       give the same frames and outcome (level runs and checks: 20240601)\n"
         "  --levels DIR         with --level or --check-level: take level{N}.json (hard{N}.json)\n"
         "                       from DIR\n"
         "  --check-level N|all|hard:N|hard:all\n"
         "                       check level N (or every level; hard: the hard levels) and print\n"
         "                       the report table\n"
         "  --scripts DIR        with --check-level: level{N}_win.json and _lose.json (hard{N}_...)\n"
         "                       from DIR (default: tests/levels of the source tree)\n"
         "exit codes:\n"
         "  0  done; with --level: the outcome the script expects (\"expect\"), or without one\n"
         "     the level was won or lost; with --check-level: every level passed\n"
         "  1  cannot start (no window, a scene that did not load)\n"
         "  2  bad command line or unreadable script\n"
         "  3  --level: the level was decided, but not as the script expects;\n"
         "     --check-level: a level failed the check\n"
         "  4  --level: no outcome before the frames ran out (time-out)\n"
         "  5  --level: the level is past what the Config reaches, or did not load\n"
         "  6  --level: the run left the level (the HUD's \"Menu\") before an outcome\n";
}

}  // namespace velgard
