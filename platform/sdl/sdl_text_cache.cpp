/*
 * Keeps entries in a list ordered by last use, with a hash index into it. Find moves a hit to the
 * front, so EndFrame need only look at the back.
 */
#include "platform/sdl/sdl_text_cache.h"

namespace sp {

TextCache::~TextCache() {
  for (Entry& e : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

TextCache::Entry* TextCache::Find(std::string_view text, int size, bool bold) {
  auto it = index_.find(Key{text, size, bold});
  if (it == index_.end()) return nullptr;
  // Splicing relinks the node, so the iterators held in the index stay valid.
  entries_.splice(entries_.begin(), entries_, it->second);
  it->second->lastFrame = frame_;
  return &*it->second;
}

TextCache::Entry& TextCache::Insert(std::string_view text, int size, bool bold,
                                    SDL_Texture* texture, int w, int h) {
  entries_.push_front(Entry{std::string(text), size, bold, texture, w, h, frame_});
  Entry& e = entries_.front();
  // Keyed on the entry's own string, since the caller's `text` may not outlive the call.
  index_[Key{e.text, size, bold}] = entries_.begin();
  return e;
}

void TextCache::EndFrame() {
  // With 120 idle frames allowed, an entry last used in frame 10 goes at the end of frame 131.
  while (!entries_.empty() &&
         (entries_.size() > maxEntries_ || entries_.back().lastFrame + maxIdleFrames_ < frame_))
    EvictOldest();
  ++frame_;
}

void TextCache::EvictOldest() {
  Entry& e = entries_.back();
  // Must come before pop_back, which frees the string that the key points into.
  index_.erase(Key{e.text, e.size, e.bold});
  if (e.texture) SDL_DestroyTexture(e.texture);
  entries_.pop_back();
}

}  // namespace sp
