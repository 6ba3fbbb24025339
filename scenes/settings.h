#pragma once
// Per-scene settings: values the game reads but never writes, from content/settings.json.
#include <optional>
#include <string>

namespace sp {

struct Settings {
  struct {
    int targetFrameRate = 60;
  } loading;
  struct {
    int vesion = 3;
  } managerCanvas;
  struct {
    float speed_MoveLast = 16;
  } playerControl;
  struct {
    float timeDelay = 0.2f, speed_Fly = 6, speed_Rotate = 720, value_Minus_Anpha = 0.05f;
    int poolSize = 6;
  } starFly;
  struct {
    int capNumbering = 10000, capWalk = 10000, capTree = 10000, capReadback = 10000;
  } algorithm;
  struct {
    long long numerTry = 100000000;
  } tt;
  struct {
    float speed_Move_Lerp_Hint = 900;
  } hints;
  struct {
    float time_Delay_Video = 15;
  } shop;
  struct {
    std::string fullBaner, baner, banerVideo;
  } admodAds;
  struct {
    std::string idadsAndroid, idadsIphone;
  } rewardVideoAds;
  struct {
    int vesion = 3;
    std::string linkADR, linkIOS;
  } fbapi;
  struct {
    std::string idLeaderboard;
  } leaderboard;
};

// Reads the settings file; every field must be present with the right type and range. On a fault
// returns nothing and sets `error` to one line naming the file and the field.
std::optional<Settings> LoadSettings(const std::string& path, std::string* error);
std::optional<Settings> ParseSettings(const std::string& text, const std::string& name,
                                      std::string* error);

}  // namespace sp
