/*
 * Turns the text of a JSON settings file into a Settings value, or into one line saying what is
 * wrong with it. LoadSettings reads the file and hands its text to ParseSettings, which parses it
 * and copies the fields one by one through a Reader. The Reader keeps the first fault and skips
 * the work of later calls, so the order of the calls decides which of several faults is reported.
 * A partly filled Settings is never returned.
 */
#include "scenes/settings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "levels/pack_loader.h"

namespace sp {

namespace {

using nlohmann::json;

// Holds a reference to the parsed document, which must outlive it. An empty `error` means no fault
// so far, so callers need to test it only once, after the last read.
struct Reader {
  const json& root;
  std::string file;
  std::string error;

  const json* Field(const char* section, const char* field) {
    if (!error.empty()) return nullptr;
    std::string where = file + ": " + section + "." + field;
    // Tested before the lookup, because operator[] on a const json must not be given an absent
    // key. A section that is present but not an object, such as "Loading": 5, gets the same
    // message.
    if (!root.contains(section) || !root[section].is_object()) {
      error = file + ": " + section + ": missing section";
      return nullptr;
    }
    const json& s = root[section];
    if (!s.contains(field)) {
      error = where + ": missing";
      return nullptr;
    }
    if (!s[field].is_number()) {
      error = where + ": " + JsonExcerpt(s[field]) + " is not a number";
      return nullptr;
    }
    return &s[field];
  }
  void String(const char* section, const char* field, std::string& out) {
    if (!error.empty()) return;
    if (!root.contains(section) || !root[section].is_object()) {
      error = file + ": " + section + ": missing section";
      return;
    }
    const json& s = root[section];
    // The order matters: get<std::string>() throws on a value of another type, so the type is
    // tested first.
    if (!s.contains(field) || !s[field].is_string() || s[field].get<std::string>().empty()) {
      error = file + ": " + section + "." + field + ": " +
              (s.contains(field) ? JsonExcerpt(s[field]) : "missing") +
              (s.contains(field) ? " is not a non-empty text" : "");
      return;
    }
    out = s[field].get<std::string>();
  }
  template <class T>
  void Number(const char* section, const char* field, T& out, double min, double max) {
    const json* v = Field(section, field);
    if (!v) return;
    double d = v->get<double>();
    // Goes by how the number is written: 60 passes, while 59.5 and even 60.0 are refused for an
    // integral T.
    if (std::is_integral_v<T> && !v->is_number_integer()) {
      error =
          file + ": " + section + "." + field + ": " + JsonExcerpt(*v) + " is not a whole number";
      return;
    }
    // Both ends are allowed. The limits must fit in T, since this test is what keeps the cast
    // below in range.
    if (!(d >= min && d <= max)) {
      std::ostringstream m;
      m << file << ": " << section << "." << field << ": " << JsonExcerpt(*v) << " is outside "
        << min << ".." << max;
      error = m.str();
      return;
    }
    out = static_cast<T>(d);
  }
};

}  // namespace

std::optional<Settings> ParseSettings(const std::string& text, const std::string& name,
                                      std::string* error) {
  std::string fault;
  std::optional<json> root = ParseJsonObject(text, &fault);
  if (!root) {
    if (error) *error = name + ": " + fault;
    return std::nullopt;
  }
  Settings s;
  Reader r{*root, name, {}};
  r.Number("Loading", "targetFrameRate", s.loading.targetFrameRate, 1, 1000);
  r.Number("ManagerCanvas", "vesion", s.managerCanvas.vesion, 0, 1e9);
  r.Number("Player_Control", "speed_MoveLast", s.playerControl.speed_MoveLast, 0.01, 1e4);
  r.Number("Star_Fly", "timeDelay", s.starFly.timeDelay, 0, 60);
  r.Number("Star_Fly", "speed_Fly", s.starFly.speed_Fly, 0, 1e4);
  r.Number("Star_Fly", "speed_Rotate", s.starFly.speed_Rotate, -1e5, 1e5);
  r.Number("Star_Fly", "value_Minus_Anpha", s.starFly.value_Minus_Anpha, 0, 1);
  r.Number("Star_Fly", "poolSize", s.starFly.poolSize, 1, 1000);
  r.Number("Algorithm", "capNumbering", s.algorithm.capNumbering, 0, 1e9);
  r.Number("Algorithm", "capWalk", s.algorithm.capWalk, 0, 1e9);
  r.Number("Algorithm", "capTree", s.algorithm.capTree, 0, 1e9);
  r.Number("Algorithm", "capReadback", s.algorithm.capReadback, 0, 1e9);
  // 1e15 is below 2^53, so whole numbers in this range pass through Number's double exactly.
  r.Number("TT", "numerTry", s.tt.numerTry, 0, 1e15);
  // "Manager_Canvas" is a separate section from "ManagerCanvas" above; the file needs both.
  r.Number("Manager_Canvas", "speed_Move_Lerp_Hint", s.hints.speed_Move_Lerp_Hint, 1, 1e5);
  r.Number("ManagerShop", "time_Delay_Video", s.shop.time_Delay_Video, 0.01, 3600);
  r.String("AdmodADS", "fullBaner", s.admodAds.fullBaner);
  r.String("AdmodADS", "baner", s.admodAds.baner);
  r.String("AdmodADS", "banerVideo", s.admodAds.banerVideo);
  r.String("RewardVideoAds", "idadsAndroid", s.rewardVideoAds.idadsAndroid);
  r.String("RewardVideoAds", "idadsIphone", s.rewardVideoAds.idadsIphone);
  r.Number("FBAPI", "vesion", s.fbapi.vesion, 0, 1e9);
  r.String("FBAPI", "linkADR", s.fbapi.linkADR);
  r.String("FBAPI", "linkIOS", s.fbapi.linkIOS);
  r.String("LeaderboardAndroid", "idLeaderboard", s.leaderboard.idLeaderboard);
  if (!r.error.empty()) {
    if (error) *error = r.error;
    return std::nullopt;
  }
  return s;
}

std::optional<Settings> LoadSettings(const std::string& path, std::string* error) {
  // Without a slash, npos + 1 wraps to 0 and the whole path is kept; "content/settings.json" gives
  // "settings.json".
  std::string name = path.substr(path.find_last_of('/') + 1);
  // Read as every content file is: regular files only, within the size cap.
  std::optional<std::string> text = ReadContentFile(path, error);
  if (!text) return std::nullopt;
  return ParseSettings(*text, name, error);
}

}  // namespace sp
