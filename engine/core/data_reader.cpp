/*
 * Parses JSON text into a shared document and hands out nodes that read it with type and range
 * checks. parse runs the library parser, refuses excessive nesting, then scans the text again to
 * record where values start. A node shares ownership of the document and carries the object name
 * and field path gathered on the way down. A failed check goes through fail to place, which turns
 * a stored offset into a line and column. Offsets are keyed by the address of a value, so the tree
 * must not change once scanned.
 */
#include "engine/core/data_reader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/data_json.h"
#include "engine/core/log.h"

namespace engine {

using nlohmann::json;

std::string formatDataError(const DataPlace& p, const std::string& problem) {
  std::string s = p.file.empty() ? std::string("(data)") : p.file;
  if (p.line > 0) s += ":" + std::to_string(p.line) + ":" + std::to_string(p.column);
  s += ": ";
  if (!p.object.empty()) s += "object \"" + p.object + "\"" + (p.field.empty() ? ": " : ", ");
  if (!p.field.empty()) s += "field " + p.field + ": ";
  return s + problem;
}

// A parsed document: the value tree, its text and where each value starts in it.
class DataDocument {
 public:
  std::string file;
  std::string text;
  json root;
  // Byte offsets into text, keyed by addresses inside root. A document wrapped from memory leaves
  // this empty, so its positions read as 0, 0.
  std::unordered_map<const json*, std::size_t> offsets;

  // Line and column (from 1) of a value; 0, 0 when unknown.
  std::pair<int, int> position(const void* value) const {
    auto it = offsets.find(static_cast<const json*>(value));
    if (it == offsets.end()) return {0, 0};
    return lineColumn(text, it->second);
  }
  static std::pair<int, int> lineColumn(const std::string& text, std::size_t offset) {
    int line = 1, col = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    return {line, col};
  }
};

namespace {

// Walks the text of a document the parser accepted, beside its value tree, recording where every
// value starts. The library keeps no positions, and a fault in a value should point at its line.
class PositionScanner {
 public:
  PositionScanner(const std::string& t, std::unordered_map<const json*, std::size_t>& out) : t_(t), out_(out) {}
  void run(const json& root) {
    // The parser skips a leading UTF-8 byte order mark, so the scan must start after it too;
    // otherwise the mark would be read as a scalar.
    if (t_.compare(0, 3, "\xEF\xBB\xBF") == 0) i_ = 3;
    value(&root);
  }

 private:
  void ws() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\t' || t_[i_] == '\n' || t_[i_] == '\r')) ++i_;
  }
  std::string str() {
    std::string s;
    ++i_;  // opening quote
    while (i_ < t_.size() && t_[i_] != '"') {
      if (t_[i_] == '\\' && i_ + 1 < t_.size()) {
        char e = t_[++i_];
        // Only the escapes a field name plausibly holds are decoded; others just keep the name
        // from matching (its value then has no position).
        s += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        if (e == 'u') s += "?";
      } else {
        s += t_[i_];
      }
      ++i_;
    }
    ++i_;  // closing quote
    return s;
  }
  // Scans one value and leaves i_ just past it. j is its counterpart in the tree, or null when
  // none was matched; the text is still walked then, so that later values keep their right
  // offsets. It recurses once per nesting level, so the depth check in parse has to come first.
  void value(const json* j) {
    ws();
    if (i_ >= t_.size()) return;
    // A repeated key finds the same tree node again, so the offset of its last occurrence stays.
    if (j) out_[j] = i_;
    char c = t_[i_];
    if (c == '{') {
      ++i_;
      ws();
      if (i_ < t_.size() && t_[i_] == '}') {
        ++i_;
        return;
      }
      while (i_ < t_.size()) {
        ws();
        std::string key = str();
        ws();
        ++i_;  // ':'
        const json* child = nullptr;
        if (j && j->is_object()) {
          // Looked up by name because the tree orders members by key, not as they stand in the
          // text.
          auto it = j->find(key);
          if (it != j->end()) child = &*it;
        }
        value(child);
        ws();
        if (i_ < t_.size() && t_[i_] == ',') {
          ++i_;
          continue;
        }
        ++i_;  // '}'
        break;
      }
    } else if (c == '[') {
      ++i_;
      ws();
      if (i_ < t_.size() && t_[i_] == ']') {
        ++i_;
        return;
      }
      std::size_t n = 0;
      while (i_ < t_.size()) {
        value(j && j->is_array() && n < j->size() ? &(*j)[n] : nullptr);
        ++n;
        ws();
        if (i_ < t_.size() && t_[i_] == ',') {
          ++i_;
          continue;
        }
        ++i_;  // ']'
        break;
      }
    } else if (c == '"') {
      str();
    } else {
      while (i_ < t_.size() && std::string_view(",]} \t\r\n").find(t_[i_]) == std::string_view::npos) ++i_;
    }
  }

  const std::string& t_;
  std::unordered_map<const json*, std::size_t>& out_;
  std::size_t i_ = 0;
};

const json& J(const void* v) { return *static_cast<const json*>(v); }

// Calls `at(i)` for each character of `t` outside string literals (quotes excluded) until it
// answers true; that index, or npos.
template <class At>
std::size_t firstOutsideStrings(const std::string& t, At at) {
  bool inString = false;
  for (std::size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    if (inString) {
      // Steps over the escaped character, so that an escaped quote does not end the string.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (at(i)) {
      return i;
    }
  }
  return std::string::npos;
}

// Where the text first nests deeper than `limit`, or npos. Readers below walk values recursively
// (the position scanner, template building, dumps), so a hostile depth is refused up front.
std::size_t tooDeepAt(const std::string& t, std::size_t limit) {
  // The bracket that opens level limit + 1 is the one reported: with a limit of 2, the text [[[
  // gives index 2.
  std::size_t depth = 0;
  return firstOutsideStrings(t, [&](std::size_t i) {
    const char c = t[i];
    if (c == '{' || c == '[') return ++depth > limit;
    if ((c == '}' || c == ']') && depth > 0) --depth;
    return false;
  });
}

// Where the number literal first stands outside strings, or npos.
std::size_t numberAt(const std::string& t, const std::string& literal) {
  if (literal.empty()) return std::string::npos;
  auto numberChar = [](char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; };
  return firstOutsideStrings(t, [&](std::size_t i) {
    // Neither neighbour may belong to a number, so a search for 1e999 passes over 11e999 and
    // 1e9990.
    return (i == 0 || !numberChar(t[i - 1])) && t.compare(i, literal.size(), literal) == 0 &&
           (i + literal.size() == t.size() || !numberChar(t[i + literal.size()]));
  });
}

std::string describe(const json& j) {
  std::string s = j.dump();
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

}  // namespace

const json* DataAccess::json(const DataNode& node) { return static_cast<const nlohmann::json*>(node.value_); }

DataNode DataAccess::wrap(nlohmann::json value, std::string file) {
  auto doc = std::make_shared<DataDocument>();
  doc->file = std::move(file);
  doc->root = std::move(value);
  DataNode n;
  n.doc_ = doc;
  n.value_ = n.anchor_ = &doc->root;
  return n;
}

DataNode DataNode::parse(std::string_view text, std::string file) {
  auto doc = std::make_shared<DataDocument>();
  doc->file = std::move(file);
  doc->text = std::string(text);
  try {
    doc->root = json::parse(doc->text);
  } catch (const json::parse_error& e) {
    // The library counts bytes from 1 and lineColumn from 0; a byte of 0 must not wrap around to a
    // huge offset.
    auto [line, col] = DataDocument::lineColumn(doc->text, e.byte > 0 ? e.byte - 1 : 0);
    std::string msg = e.what();
    if (auto p = msg.find("parse error"); p != std::string::npos) msg = msg.substr(p);
    throw DataError(DataPlace{doc->file, line, col, {}, {}}, msg);
  } catch (const json::out_of_range& e) {
    // A number past a double ("1e999"): the parser names the literal but not where it stands.
    std::string msg = e.what();
    std::string literal;
    // The literal is whatever stands between the first and last apostrophe of the message. Without
    // both it stays empty, numberAt finds nothing and the error goes out without a line.
    if (auto a = msg.find('\''), b = msg.rfind('\''); a != std::string::npos && b > a) literal = msg.substr(a + 1, b - a - 1);
    std::size_t at = numberAt(doc->text, literal);
    auto [line, col] = at == std::string::npos ? std::pair{0, 0} : DataDocument::lineColumn(doc->text, at);
    throw DataError(DataPlace{doc->file, line, col, {}, {}},
                    literal.empty() ? "number out of range" : "number " + literal + " is out of range");
  }
  if (std::size_t at = tooDeepAt(doc->text, kMaxDataDepth); at != std::string::npos) {
    auto [line, col] = DataDocument::lineColumn(doc->text, at);
    throw DataError(DataPlace{doc->file, line, col, {}, {}},
                    "nested deeper than " + std::to_string(kMaxDataDepth) + " levels");
  }
  PositionScanner(doc->text, doc->offsets).run(doc->root);
  DataNode n;
  n.doc_ = doc;
  n.value_ = n.anchor_ = &doc->root;
  return n;
}

DataNode DataNode::readFile(const std::filesystem::path& path, std::string shownName) {
  // Binary mode keeps the bytes as they are in the file, so offsets and columns match it.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(DataPlace{shownName, 0, 0, {}, {}}, "cannot open file");
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), std::move(shownName));
}

bool DataNode::isNull() const { return value_ && J(value_).is_null(); }
bool DataNode::isBool() const { return value_ && J(value_).is_boolean(); }
bool DataNode::isNumber() const { return value_ && J(value_).is_number(); }
bool DataNode::isString() const { return value_ && J(value_).is_string(); }
bool DataNode::isArray() const { return value_ && J(value_).is_array(); }
bool DataNode::isObject() const { return value_ && J(value_).is_object(); }
// The library's own size() answers 1 for a scalar such as a number, so the type is tested first.
std::size_t DataNode::size() const { return isArray() || isObject() ? J(value_).size() : 0; }

bool DataNode::has(std::string_view name) const { return isObject() && J(value_).contains(name); }

DataNode DataNode::child(const void* value, std::string field) const {
  DataNode n;
  n.doc_ = doc_;
  n.value_ = value;
  // An absent child inherits its parent's anchor, and so on down a chain: for a.b.c with only a
  // present, the error points at a while the field path still reads a.b.c.
  n.anchor_ = value ? value : anchor_;
  n.object_ = object_;
  n.field_ = std::move(field);
  return n;
}

DataNode DataNode::operator[](std::string_view name) const {
  std::string f = field_.empty() ? std::string(name) : field_ + "." + std::string(name);
  // Absent nodes take this path too, so lookups can be chained without checks and fail only when
  // read.
  if (!isObject()) return child(nullptr, std::move(f));
  auto it = J(value_).find(name);
  return child(it == J(value_).end() ? nullptr : &*it, std::move(f));
}

DataNode DataNode::operator[](std::size_t index) const {
  std::string f = field_ + "[" + std::to_string(index) + "]";
  if (!isArray() || index >= J(value_).size()) return child(nullptr, std::move(f));
  return child(&J(value_)[index], std::move(f));
}

std::vector<std::pair<std::string, DataNode>> DataNode::members() const {
  std::vector<std::pair<std::string, DataNode>> out;
  if (!isObject()) return out;
  for (auto& [k, v] : J(value_).items()) out.emplace_back(k, (*this)[std::string_view(k)]);
  return out;
}

std::vector<DataNode> DataNode::elements() const {
  std::vector<DataNode> out;
  for (std::size_t i = 0; i < (isArray() ? J(value_).size() : 0); ++i) out.push_back((*this)[i]);
  return out;
}

DataNode DataNode::named(std::string name) const {
  DataNode n = *this;
  n.object_ = std::move(name);
  n.field_.clear();
  return n;
}

DataNode DataNode::asField(std::string field) const {
  DataNode n = *this;
  n.field_ = std::move(field);
  return n;
}

const std::string& DataNode::file() const {
  // A default-constructed node has no document; the static string gives the returned reference
  // something that outlives the call.
  static const std::string none;
  return doc_ ? doc_->file : none;
}

DataPlace DataNode::place() const {
  DataPlace p;
  p.file = file();
  if (doc_) std::tie(p.line, p.column) = doc_->position(anchor_);
  p.object = object_;
  p.field = field_;
  return p;
}

void DataNode::fail(const std::string& problem) const { throw DataError(place(), problem); }
void DataNode::warn(const std::string& problem) const { log::warn("{}", formatDataError(place(), problem)); }

std::string DataNode::shortText() const { return value_ ? describe(J(value_)) : std::string("nothing"); }
std::string DataNode::dump() const { return value_ ? J(value_).dump() : std::string(); }

namespace {
// An absent node is reported as missing before any complaint about its type. This does not return,
// so readers that end in this call need no value after it.
[[noreturn]] void expected(const DataNode& n, const std::string& what) {
  if (!n.exists()) n.fail("is missing");
  n.fail("expected " + what + ", got " + n.shortText());
}
}  // namespace

bool DataNode::asBool() const {
  if (!isBool()) expected(*this, "true or false");
  return J(value_).get<bool>();
}

std::int64_t DataNode::asInt64() const {
  if (!isNumber()) expected(*this, "an integer");
  const json& j = J(value_);
  if (j.is_number_integer()) {
    // Unsigned values are tested before the conversion: 9223372036854775808 fits an unsigned
    // 64-bit integer but not a signed one.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      fail("integer " + shortText() + " is out of range");
    return j.get<std::int64_t>();
  }
  // Numbers written with a fraction or exponent arrive as doubles; 3.0 and 1e3 pass as 3 and 1000,
  // while 2.5 is refused.
  double d = j.get<double>();
  if (!std::isfinite(d) || d != std::floor(d)) expected(*this, "an integer");
  // 2^63 is the first double past the range.
  if (d >= 9223372036854775808.0 || d < -9223372036854775808.0) fail("integer " + shortText() + " is out of range");
  return static_cast<std::int64_t>(d);
}

int DataNode::asInt(int min, int max) const {
  std::int64_t v = asInt64();
  // Compared in 64 bits before narrowing, so 4294967296 is refused and does not wrap to 0.
  if (v < min || v > max) {
    constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    // With the full int range the message names no bounds. With one open end it names only the
    // other, so asInt(1) on 0 says "expected an integer of 1 or more, got 0".
    if (min == lo && max == hi) fail("integer " + shortText() + " is out of range");
    std::string range = max == hi   ? "of " + std::to_string(min) + " or more"
                        : min == lo ? "of " + std::to_string(max) + " or less"
                                    : "from " + std::to_string(min) + " to " + std::to_string(max);
    fail("expected an integer " + range + ", got " + shortText());
  }
  return static_cast<int>(v);
}

double DataNode::asDouble() const {
  if (!isNumber()) expected(*this, "a number");
  double d = J(value_).get<double>();
  if (!std::isfinite(d)) fail("number " + shortText() + " is out of range");
  return d;
}

float DataNode::asFloat() const {
  double d = asDouble();
  // Tested as a double first, because converting a value past the float range, such as 1e300, is
  // undefined in C++.
  if (std::fabs(d) > std::numeric_limits<float>::max()) fail("number " + shortText() + " is out of range");
  return static_cast<float>(d);
}

std::string DataNode::asString() const {
  if (!isString()) expected(*this, "text");
  return J(value_).get<std::string>();
}

int DataNode::asEnum(std::span<const EnumEntry> names) const {
  std::string known;
  for (auto& e : names) known += (known.empty() ? "" : ", ") + std::string(e.name);
  if (isString()) {
    std::string s = J(value_).get<std::string>();
    for (auto& e : names)
      if (e.name == s) return e.value;
    fail("unknown value " + shortText() + " (one of " + known + ")");
  }
  if (isNumber()) {
    const json& j = J(value_);
    // Only integers listed in the table match; 1.0 is stored as a double and is refused even if 1
    // is listed.
    if (j.is_number_integer())
      for (auto& e : names)
        if (j.get<std::int64_t>() == e.value) return e.value;
    fail("unknown value " + shortText() + " (one of " + known + ")");
  }
  expected(*this, "one of " + known);
}

Vec2 DataNode::asVec2() const {
  Vec3 v = asVec3();
  return {v.x, v.y};
}

Vec3 DataNode::asVec3(Vec3 def) const {
  if (isArray()) {
    if (size() < 2 || size() > 3) expected(*this, "[x, y] or [x, y, z]");
    return {(*this)[std::size_t{0}].asFloat(), (*this)[1].asFloat(), size() == 3 ? (*this)[2].asFloat() : def.z};
  }
  if (isObject()) {
    // Without this a misspelt axis would silently take its default.
    allowOnly({"x", "y", "z"});
    return {has("x") ? (*this)["x"].asFloat() : def.x, has("y") ? (*this)["y"].asFloat() : def.y,
            has("z") ? (*this)["z"].asFloat() : def.z};
  }
  expected(*this, "a vector [x, y]");
}

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

Color DataNode::asColor() const {
  if (isString()) {
    std::string s = J(value_).get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) fail("expected #RRGGBB or #RRGGBBAA, got " + shortText());
    // Alpha starts at 255 and is overwritten only when eight digits are given. For #FF8000 the
    // pairs give 255, 128 and 0.
    int v[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < s.size() / 2; ++i) {
      int hi = hexDigit(s[2 * i]), lo = hexDigit(s[2 * i + 1]);
      if (hi < 0 || lo < 0) fail("bad hex colour " + shortText());
      v[i] = hi * 16 + lo;
    }
    return Color::from8(v[0], v[1], v[2], v[3]);
  }
  if (isArray() && (size() == 3 || size() == 4))
    return {(*this)[std::size_t{0}].asFloat(), (*this)[1].asFloat(), (*this)[2].asFloat(),
            size() == 4 ? (*this)[3].asFloat() : 1.f};
  expected(*this, "a colour");
}

bool DataNode::boolOr(std::string_view name, bool fallback) const {
  DataNode n = (*this)[name];
  // An explicit null exists, so it fails as a wrong type and does not give the fallback. The other
  // optional reads below do the same.
  return n.exists() ? n.asBool() : fallback;
}
int DataNode::intOr(std::string_view name, int fallback, int min, int max) const {
  DataNode n = (*this)[name];
  return n.exists() ? n.asInt(min, max) : fallback;
}
float DataNode::floatOr(std::string_view name, float fallback) const {
  DataNode n = (*this)[name];
  return n.exists() ? n.asFloat() : fallback;
}
std::string DataNode::stringOr(std::string_view name, std::string fallback) const {
  DataNode n = (*this)[name];
  return n.exists() ? n.asString() : fallback;
}

DataNode DataNode::require(std::string_view name) const {
  // Tested first so that a scalar or a list is reported as the wrong type and not as a missing
  // member.
  requireObject();
  DataNode n = (*this)[name];
  if (!n.exists()) n.fail("is missing");
  return n;
}

const DataNode& DataNode::requireObject() const {
  if (!isObject()) expected(*this, "an object");
  return *this;
}
const DataNode& DataNode::requireArray() const {
  if (!isArray()) expected(*this, "a list");
  return *this;
}

void DataNode::allowOnly(std::span<const std::string_view> known) const {
  if (!isObject()) return;
  for (auto& [k, v] : J(value_).items()) {
    if (k == "comment" || std::find(known.begin(), known.end(), k) != known.end()) continue;
    // The lookup by name below gives the error the member's full field path and its own position.
    // Members come sorted, so of several unknown ones the first by name is reported.
    std::string near = nearestName(k, known);
    (*this)[std::string_view(k)].fail(near.empty() ? "unknown field" : "unknown field (did you mean \"" + near + "\"?)");
  }
}

void DataNode::warnUnknown(std::initializer_list<std::string_view> known) const {
  if (!isObject()) return;
  std::span<const std::string_view> names(known.begin(), known.size());
  for (auto& [k, v] : J(value_).items()) {
    if (k == "comment" || std::find(names.begin(), names.end(), k) != names.end()) continue;
    std::string near = nearestName(k, names);
    (*this)[std::string_view(k)].warn(near.empty() ? "unknown field" : "unknown field (did you mean \"" + near + "\"?)");
  }
}

std::string nearestName(std::string_view name, std::span<const std::string_view> known) {
  // Levenshtein distance, case-insensitive; close means at most a third of the name differs.
  auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
  std::string best;
  // One above the largest distance accepted, as the test below is strict. Names of up to eight
  // characters allow two edits, a name of 12 allows four.
  std::size_t bestD = std::max<std::size_t>(2, name.size() / 3) + 1;
  for (std::string_view k : known) {
    // Only one row of the distance table is kept. At first row[j] is the cost of building the
    // first j letters of k from nothing.
    std::vector<std::size_t> row(k.size() + 1);
    for (std::size_t j = 0; j <= k.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= name.size(); ++i) {
      // Holds the value from the row above and one to the left, which the inner loop has already
      // overwritten in row.
      std::size_t diag = row[0];
      row[0] = i;
      for (std::size_t j = 1; j <= k.size(); ++j) {
        std::size_t up = row[j];
        // The cheapest of dropping a letter of name, adding one from k, or pairing the two
        // letters; sped against speed ends at 1.
        row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (lower(name[i - 1]) == lower(k[j - 1]) ? 0 : 1)});
        diag = up;
      }
    }
    // Strictly less, so on a tie the earlier entry of known wins; with none close enough best
    // stays empty.
    if (row[k.size()] < bestD) {
      bestD = row[k.size()];
      best = std::string(k);
    }
  }
  return best;
}

}  // namespace engine
