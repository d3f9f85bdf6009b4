#pragma once
// Loads animation clips and animator controllers by name from the animation folder
// (assets/anim/ unless told otherwise) and keeps them for every figure that asks again.
//
// Clip files are JSON text (comments allowed). A file holds one clip:
//
//   assets/anim/pass.json                       -> clip "pass"
//   { "length": 1.0,                            seconds, above 0
//     "wrapMode": "once",                       "once" (default) | "loop" | "clampForever"
//     "events": [ { "time": 0.5, "handler": "_eventPass" },
//                 { "time": 0.8, "handler": "Say", "arg": "hello" } ],   arg: int, number, bool or text
//     "bones": {
//       "Bip001 R Thigh": [ { "time": 0,   "rotation": [0, 0, 0] },      Euler degrees, local
//                           { "time": 0.5, "rotation": [-60, 0, 0], "position": [0, 0.9, 0] } ] },
//     "root": [ { "time": 0, "position": [0, 0, 0] }, { "time": 1, "position": [0, 0, 2] } ] }
//
// or a set of clips for one kind of figure:
//
//   assets/anim/footballer.json                 -> clips "footballer/pass", "footballer/rest", ...
//   { "clips": { "pass": { <clip> }, "rest": { <clip> } } }
//
// A name is looked up as the file "<name>.json" first; otherwise as "<set>/<clip>", the clip
// <clip> of the set file "<set>.json". The clip's own name is the last part ("pass"): that is
// the name a figure plays it by. Event and key times lie in [0, length]; keys may come in any
// order and are sorted; rotation keys take the shorter way round between neighbours, so keys
// should be less than 180 degrees apart. "root" keys the figure itself and moves it only under an
// Animator that applies root motion.
//
// Controllers live in assets/anim/controllers/<name>.json:
//
//   { "parameters": [ { "name": "left", "type": "bool" },         bool | int | float | trigger
//                     { "name": "speed", "type": "float", "default": 1 } ],
//     "layers": [ { "name": "Base", "defaultState": "idle",          default: the first state
//       "states": [ { "name": "idle", "clip": "keeper/idle", "speed": 1 }, { "name": "save", ... } ],
//       "transitions": [
//         { "from": "idle", "to": "save", "conditions": [ { "param": "newJump" } ], "duration": 0.1 },
//         { "from": "any",  "to": "dive", "conditions": [ { "param": "left", "equals": true } ] },
//         { "from": "save", "to": "idle", "exitTime": 1.0, "duration": 0.2, "offset": 0 } ] } ] }
//
// A condition without a comparison tests a bool or trigger for set; otherwise it has one of
// "equals" / "notEquals" (bool, int), "greater" / "less" (int, float). A file with a single layer
// may put "defaultState", "states" and "transitions" at the top level instead of "layers".
//
// Content errors are loud in one line each: the file, the place in it (a JSON pointer) and the
// reason, and the faulty clip or controller is skipped. A name that is missing is logged once.
// Names come from content, so a name that could leave the folder (absolute, "..", backslash) is
// refused.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

namespace pitch {

class AnimationLibrary {
 public:
  // An empty folder means the assets' "anim" folder.
  explicit AnimationLibrary(std::string folder = {});

  const std::string& folder() const { return folder_; }

  // The clip of that name, loaded on first use; null when it is missing or faulty.
  std::shared_ptr<const AnimationClip> clip(std::string_view name);
  // The controller of that name (assets/anim/controllers/<name>.json); null when missing.
  std::shared_ptr<const AnimatorController> controller(std::string_view name);

  // Clips and controllers made by code rather than files (procedural figures, tests).
  void add(std::string name, AnimationClip clip);
  void add(std::string name, AnimatorController controller);

  // Forgets everything loaded, so files are read again.
  void clear();

  // Parses a clip file's text into `out` as (name, clip) pairs; bad clips are logged and mapped
  // to null. `file` names the source in log lines, `baseName` is the file's name without ".json".
  // Returns false when the file as a whole is unusable; `isSet` tells whether it is a set file.
  static bool parseClipFile(std::string_view text, const std::string& file, const std::string& baseName,
                            std::map<std::string, std::shared_ptr<const AnimationClip>>& out, bool* isSet = nullptr);

 private:
  enum class FileKind { Missing, Clip, Set, Broken };
  FileKind loadFile(const std::string& baseName);
  std::shared_ptr<const AnimationClip> findClip(std::string_view name, bool logMissing);
  std::shared_ptr<const AnimatorController> parseController(std::string_view text, const std::string& file,
                                                            const std::string& name);
  std::string folder_;
  std::map<std::string, FileKind, std::less<>> files_;                              // by base name, once read
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;  // null: known missing
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

// True when a content name stays inside its folder: relative, no "..", no backslash or NUL.
bool isSafeAnimName(std::string_view name);

}  // namespace pitch
