// The cloud record: the four entries are the input split at NUL bytes. A record that decodes
// encodes to entries that decode to the same encoding again.
#include <cstdlib>

#include "app/backend/cloud_record.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view in = fuzz::text(data, size);
  static const std::string keys[] = {std::string(CloudRecord::kPart1), std::string(CloudRecord::kPart2),
                                     std::string(CloudRecord::kPart3), std::string(CloudRecord::kPart4)};
  std::map<std::string, std::string> entries;
  for (const std::string& key : keys) {
    std::size_t end = in.find('\0');
    // An empty piece leaves its entry out, so records with some parts absent are tried too.
    std::string_view piece = in.substr(0, end);
    if (!piece.empty()) entries[key] = std::string(piece);
    if (end == std::string_view::npos) break;
    in.remove_prefix(end + 1);
  }
  std::string error;
  auto record = CloudRecord::Decode(entries, &error);
  if (!record) {
    if (error.empty()) std::abort();
    return 0;
  }
  auto encoded = record->Encode();
  auto again = CloudRecord::Decode(encoded, &error);
  if (!again || again->Encode() != encoded) std::abort();
  if (CloudRecord::Unescape(CloudRecord::Escape(in)) != in) std::abort();
  return 0;
}
