#pragma once
// Generated pictures kept on disk between runs. Painting the larger pictures (a cricketer's
// sprite sheet, a ground seen from above) takes tens of milliseconds, reading them back well
// under one, so a lazily painted picture whose generator has a disk cache is read from the cache
// when it is there and written to it when it was painted.
//
// An entry is keyed by the picture's description, its generator's version and the program that
// painted it (its size and time of change), so a changed generator or a new build never reads a
// stale picture. A file that is not a plain file, is cut short, has another size, key or
// checksum, or cannot be read is painted again and replaced; nothing is logged, as a missing
// cache only costs time.

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace pitch::pictures {

// The folder the run's entries live in; empty (the default, and what tests get) keeps none.
void setFolder(std::string folder);
const std::string& folder();
// The user's cache folder for pictures: $XDG_CACHE_HOME/pitchside/pictures (an absolute
// XDG_CACHE_HOME only), else ~/.cache/pitchside/pictures; empty when neither can be told, and
// in a web page, which has no disk (PictureCacheDesktop.cpp, PictureCacheWeb.cpp).
std::string defaultFolder();

// The picture kept under `key`, if a sound entry of w x h pixels is there.
std::optional<Image> load(std::string_view key, int w, int h);
// Keeps the picture under `key` (written beside and renamed over, so a reader never sees half).
void store(std::string_view key, const Image& img);

}  // namespace pitch::pictures
