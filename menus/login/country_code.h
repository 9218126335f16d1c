#pragma once
// The flag table: the data asset "CountryCode" maps a two-letter country code to its flag sprite.
// Its list is indexed by ECountryCode (element k is the flag of the code valued k); an element's
// own `code` is kept for the reader of the file and never consulted. The leaderboards draw their
// rows' flags from it as well.
//
//   {"countryCodes": [{"code": "IN", "icon": "flags/IN"}, {"code": "US", "icon": "flags/US"}, ...]}
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/profile/resource_asset.h"
#include "engine/core/assets.h"
#include "engine/core/enum_names.h"

// The 230 codes of the flag table, in the table's order (the same codes as the bridge's country
// table, which is ordered by English name).
enum class ECountryCode : int {
  IN = 0, US, RU, ID, PK, DE, EG, PH, IQ, FR, JP, KR, UA, IR, GB, MY, BR, CA, UZ, TW, TR, BD, VN, KH, KZ, PL,
  DZ, ZA, MM, TH, AU, IT, LK, MA, MX, ES, NZ, CH, KG, SA, AR, BY, GR, CZ, HU, NL, HK, RO, CO, NP, PT, NO, PE,
  AZ, AE, AT, BG, JO, TN, TM, BE, LB, IL, VE, NG, RS, TJ, EC, CL, AF, SK, SY, GT, KE, YE, DO, LA, HR, SE, GE,
  LY, OM, MN, GH, SG, MD, PS, FI, BO, IE, AM, LT, DK, HN, SV, AL, QA, SI, CN, SD, LV, CR, UY, TZ, KW, MU, SN,
  UG, PA, JM, BA, FJ, PR, PY, TT, CY, ET, NI, CI, CM, HT, EE, RE, CD, SO, MG, GY, PG, ML, ZW, MK, BT, NA, BH,
  SR, XK, MV, BF, MT, BN, NC, GA, BJ, GP, CU, ME, TL, ZM, LU, BW, MZ, TG, GN, AO, PF, BZ, IS, MR, NE, TO, RW,
  MO, EH, BS, BB, DJ, KI, CV, GU, LC, MQ, WS, SL, SZ, MW, SB, KY, FM, CW, JE, GF, SC, YT, AG, GL, BI, LR, GM,
  VC, TD, CG, VI, CF, AS, PW, AD, GQ, MH, KM, GD, GI, LS, VU, MS, SS, DM, AW, LI, SX, BQ, BM, MF, SM, ER, ST,
  CK, KN, GW, VG, TV, TC, NR, FO, GG, MP, NU, AI, BL, MC, AX,
};
VG_ENUM_NAMES(ECountryCode,
    {"IN", 0}, {"US", 1}, {"RU", 2}, {"ID", 3}, {"PK", 4}, {"DE", 5}, {"EG", 6}, {"PH", 7}, {"IQ", 8},
    {"FR", 9}, {"JP", 10}, {"KR", 11}, {"UA", 12}, {"IR", 13}, {"GB", 14}, {"MY", 15}, {"BR", 16}, {"CA", 17},
    {"UZ", 18}, {"TW", 19}, {"TR", 20}, {"BD", 21}, {"VN", 22}, {"KH", 23}, {"KZ", 24}, {"PL", 25}, {"DZ", 26},
    {"ZA", 27}, {"MM", 28}, {"TH", 29}, {"AU", 30}, {"IT", 31}, {"LK", 32}, {"MA", 33}, {"MX", 34}, {"ES", 35},
    {"NZ", 36}, {"CH", 37}, {"KG", 38}, {"SA", 39}, {"AR", 40}, {"BY", 41}, {"GR", 42}, {"CZ", 43}, {"HU", 44},
    {"NL", 45}, {"HK", 46}, {"RO", 47}, {"CO", 48}, {"NP", 49}, {"PT", 50}, {"NO", 51}, {"PE", 52}, {"AZ", 53},
    {"AE", 54}, {"AT", 55}, {"BG", 56}, {"JO", 57}, {"TN", 58}, {"TM", 59}, {"BE", 60}, {"LB", 61}, {"IL", 62},
    {"VE", 63}, {"NG", 64}, {"RS", 65}, {"TJ", 66}, {"EC", 67}, {"CL", 68}, {"AF", 69}, {"SK", 70}, {"SY", 71},
    {"GT", 72}, {"KE", 73}, {"YE", 74}, {"DO", 75}, {"LA", 76}, {"HR", 77}, {"SE", 78}, {"GE", 79}, {"LY", 80},
    {"OM", 81}, {"MN", 82}, {"GH", 83}, {"SG", 84}, {"MD", 85}, {"PS", 86}, {"FI", 87}, {"BO", 88}, {"IE", 89},
    {"AM", 90}, {"LT", 91}, {"DK", 92}, {"HN", 93}, {"SV", 94}, {"AL", 95}, {"QA", 96}, {"SI", 97}, {"CN", 98},
    {"SD", 99}, {"LV", 100}, {"CR", 101}, {"UY", 102}, {"TZ", 103}, {"KW", 104}, {"MU", 105}, {"SN", 106},
    {"UG", 107}, {"PA", 108}, {"JM", 109}, {"BA", 110}, {"FJ", 111}, {"PR", 112}, {"PY", 113}, {"TT", 114},
    {"CY", 115}, {"ET", 116}, {"NI", 117}, {"CI", 118}, {"CM", 119}, {"HT", 120}, {"EE", 121}, {"RE", 122},
    {"CD", 123}, {"SO", 124}, {"MG", 125}, {"GY", 126}, {"PG", 127}, {"ML", 128}, {"ZW", 129}, {"MK", 130},
    {"BT", 131}, {"NA", 132}, {"BH", 133}, {"SR", 134}, {"XK", 135}, {"MV", 136}, {"BF", 137}, {"MT", 138},
    {"BN", 139}, {"NC", 140}, {"GA", 141}, {"BJ", 142}, {"GP", 143}, {"CU", 144}, {"ME", 145}, {"TL", 146},
    {"ZM", 147}, {"LU", 148}, {"BW", 149}, {"MZ", 150}, {"TG", 151}, {"GN", 152}, {"AO", 153}, {"PF", 154},
    {"BZ", 155}, {"IS", 156}, {"MR", 157}, {"NE", 158}, {"TO", 159}, {"RW", 160}, {"MO", 161}, {"EH", 162},
    {"BS", 163}, {"BB", 164}, {"DJ", 165}, {"KI", 166}, {"CV", 167}, {"GU", 168}, {"LC", 169}, {"MQ", 170},
    {"WS", 171}, {"SL", 172}, {"SZ", 173}, {"MW", 174}, {"SB", 175}, {"KY", 176}, {"FM", 177}, {"CW", 178},
    {"JE", 179}, {"GF", 180}, {"SC", 181}, {"YT", 182}, {"AG", 183}, {"GL", 184}, {"BI", 185}, {"LR", 186},
    {"GM", 187}, {"VC", 188}, {"TD", 189}, {"CG", 190}, {"VI", 191}, {"CF", 192}, {"AS", 193}, {"PW", 194},
    {"AD", 195}, {"GQ", 196}, {"MH", 197}, {"KM", 198}, {"GD", 199}, {"GI", 200}, {"LS", 201}, {"VU", 202},
    {"MS", 203}, {"SS", 204}, {"DM", 205}, {"AW", 206}, {"LI", 207}, {"SX", 208}, {"BQ", 209}, {"BM", 210},
    {"MF", 211}, {"SM", 212}, {"ER", 213}, {"ST", 214}, {"CK", 215}, {"KN", 216}, {"GW", 217}, {"VG", 218},
    {"TV", 219}, {"TC", 220}, {"NR", 221}, {"FO", 222}, {"GG", 223}, {"MP", 224}, {"NU", 225}, {"AI", 226},
    {"BL", 227}, {"MC", 228}, {"AX", 229});

struct IconCountryCode {
  ECountryCode code = ECountryCode::IN;
  engine::AssetKey icon;
};

class CountryCode {
 public:
  static constexpr std::string_view kResource = "CountryCode";
  static constexpr std::size_t kCount = 230;

  std::vector<IconCountryCode> countryCodes;

  // The exact (case-sensitive) code's value; nullopt for anything else.
  static std::optional<ECountryCode> Parse(std::string_view code);
  // The flag of `code`; a code outside the table shows element 0's. Empty when that element is
  // missing from the list.
  engine::AssetKey GetIcon(std::string_view code) const;

  // The game's flag table (resource "CountryCode"); an empty table when it cannot be read.
  static const CountryCode& Get() { return ResourceAsset<CountryCode>::Get(); }
  // The flag table a screen names (its template's field: a resource path such as "CountryCode");
  // the game's own for an empty name.
  // A key that cannot be loaded is reported and gives an empty table: no flags, no rows.
  static std::shared_ptr<const CountryCode> Load(const engine::AssetKey& key);
  // Reads the list. An entry whose code is not the one of its place is still used by its place,
  // but reported (file, entry, field): a shifted list would show every later flag wrongly.
  static std::shared_ptr<CountryCode> FromData(const engine::DataNode& doc);
  static std::shared_ptr<CountryCode> Fallback();
};
