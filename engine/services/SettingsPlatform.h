#pragma once
// Internal to the services module: the settings store's file steps that differ between a desktop
// and a web page (SettingsDesktop.cpp, SettingsWeb.cpp). In a page the data folder is an
// in-memory copy of the browser's IndexedDB (mounted by the page before the game starts), so a
// file renamed into place lasts only once the page has copied the folder into the database; the
// copy runs in the background, one at a time, and always ends with the latest store.

#ifndef PITCH_INTERNAL_SERVICES
#error "engine/services/SettingsPlatform.h is internal to the services module"
#endif

#include <cstddef>
#include <string>

namespace pitch::settings_platform {

// Gives the new store's file its blocks up front: a file system that allocates late (ext4)
// otherwise allocates and flushes the new file inside the rename over the old one, milliseconds
// in the frame. Nothing to do where the folder is in memory.
void reserve(int fd, size_t bytes);

// Makes a store just renamed into place durable where that is not a matter of syncing the disk:
// closes `fd` and returns true once that is done (a page asks for the copy into IndexedDB);
// false, with `fd` left open, where syncing file and folder is the way.
bool keepWithoutSync(int fd);

// A rename that never replaces `to`; fails with ENOSYS or EINVAL where the system has none. A
// web page has none, but its folder is its own: nothing else makes names in it between a look
// and a rename.
int renameNoReplace(const char* from, const char* to);

enum class FolderLock { Held, HeldElsewhere, Unavailable };
// Takes the lock file at `path` for as long as `fd` (set when Held) stays open. Unavailable
// where there is nothing to lock with: a web page, or a file system without flock.
FolderLock lockFolder(const std::string& path, int& fd);

}  // namespace pitch::settings_platform
