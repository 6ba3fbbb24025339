#pragma once
// Rendered text textures keyed by (text, size, bold), so static text is rendered once rather
// than every frame. Entries not drawn for a while are dropped, and the count is capped, so a
// text that changes every frame (a timer) cannot make the cache grow without bound.
#include <SDL.h>

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sp {

class TextCache {
 public:
  struct Entry {
    std::string text;
    int size;
    bool bold;
    SDL_Texture* texture;  // null when the text could not be rendered: kept so it is tried once
    int w, h;
    uint64_t lastFrame;
  };

  TextCache(size_t maxEntries, uint64_t maxIdleFrames)
      : maxEntries_(maxEntries), maxIdleFrames_(maxIdleFrames) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The entry for this key marked as used this frame, or null when absent. Allocates nothing.
  Entry* Find(std::string_view text, int size, bool bold);
  // Adds a key that Find did not return; takes ownership of `texture` (may be null).
  Entry& Insert(std::string_view text, int size, bool bold, SDL_Texture* texture, int w, int h);
  // Ends a frame: drops entries idle for more than maxIdleFrames, then the least recently
  // used ones beyond maxEntries.
  void EndFrame();

  size_t Size() const { return entries_.size(); }

 private:
  struct Key {
    std::string_view text;  // points into the entry's own string, which never moves
    int size;
    bool bold;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<std::string_view>()(k.text) ^ (static_cast<size_t>(k.size) << 1) ^
             static_cast<size_t>(k.bold);
    }
  };

  void EvictOldest();

  size_t maxEntries_;
  uint64_t maxIdleFrames_;
  uint64_t frame_ = 0;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> index_;
};

}  // namespace sp
