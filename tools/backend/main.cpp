// velgard-backend: the loopback backend for local play. Serves the Client operations and GET /json
// until interrupted; point the game at it with --backend (and --geo) or VELGARD_BACKEND.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/backend/loopback_backend.h"

namespace {

const char* kUsage =
    "usage: velgard-backend [--host ADDR] [--port N] [--title ID] [--country CC]\n"
    "  --host ADDR    address to listen on (default 127.0.0.1)\n"
    "  --port N       port (default 8800; 0 picks a free one)\n"
    "  --title ID     the title id logins must name (default VELGARD)\n"
    "  --country CC   country code that GET /json reports (default US)\n"
    "  --demo-ranking N  N made-up players on the level and both event rankings\n";

}  // namespace

int main(int argc, char** argv) {
  velgard::backend::Options o;
  long demoPlayers = 0;
  o.port = 8800;
  // The game's title: clients post their statistics and read leaderboards with locations.
  o.clientStatisticsWrites = true;
  o.clientShowLocations = true;
  std::vector<std::string> args(argv + 1, argv + argc);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
    const std::string* v = nullptr;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--host" && (v = value())) {
      o.host = *v;
    } else if (a == "--port" && (v = value())) {
      char* end = nullptr;
      long p = std::strtol(v->c_str(), &end, 10);
      if (*end || p < 0 || p > 65535) {
        std::fprintf(stderr, "velgard-backend: --port needs 0 to 65535, not \"%s\"\n", v->c_str());
        return 2;
      }
      o.port = static_cast<int>(p);
    } else if (a == "--title" && (v = value())) {
      o.titleId = *v;
    } else if (a == "--country" && (v = value())) {
      o.countryCode = *v;
    } else if (a == "--demo-ranking" && (v = value())) {
      char* end = nullptr;
      demoPlayers = std::strtol(v->c_str(), &end, 10);
      if (*end || demoPlayers < 0 || demoPlayers > 100000) {
        std::fprintf(stderr, "velgard-backend: --demo-ranking needs 0 to 100000, not \"%s\"\n", v->c_str());
        return 2;
      }
    } else {
      std::fprintf(stderr, "velgard-backend: bad option \"%s\"\n%s", a.c_str(), kUsage);
      return 2;
    }
  }

  // Wait for the stop signal on this thread; the server's threads never see it.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  velgard::backend::LoopbackBackend server(o);
  if (!server.start()) {
    std::fprintf(stderr, "velgard-backend: cannot listen on %s:%d\n", o.host.c_str(), o.port);
    return 1;
  }
  if (demoPlayers > 0) {
    // Names in the game's "name_CC" form, a few without a country or without any name.
    static const char* kNames[] = {"Mia", "Long", "Aarav", "Emma", "Hana", "Lukas", "Chloe", "Oliver", "Wei", "Lan"};
    static const char* kCountries[] = {"VN", "US", "IN", "GB", "JP", "DE", "FR", "CN"};
    auto name = [](int i) -> std::string {
      if (i % 17 == 16) return {};
      std::string n = std::string(kNames[i % 10]) + std::to_string(i + 1);
      return i % 13 == 12 ? n : n + "_" + kCountries[(i * 7 + i / 8) % 8];
    };
    for (const char* stat : {"VELGARD_LB", "VELGARD_LB_EVENT1", "VELGARD_LB_EVENT2"})
      server.addRanking(stat, static_cast<int>(demoPlayers), name);
  }
  std::printf("velgard-backend listening on %s (Ctrl-C stops)\n", server.url().c_str());
  std::fflush(stdout);
  int sig = 0;
  sigwait(&stopSignals, &sig);
  server.stop();
  std::printf("velgard-backend stopped: %zu accounts\n", server.accountCount());
  return 0;
}
