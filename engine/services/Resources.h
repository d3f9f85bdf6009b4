#pragma once
// Text resources looked up by path ("Teams/EEUU") under assets/Resources/, and the paths of the
// other asset folders. Tests point both at fixtures.
//
// Resource paths come from content, so they are held inside the resource folder: an absolute
// path or a ".." segment is refused rather than resolved.

#include <optional>
#include <string>
#include <string_view>

namespace pitch {

class Resources {
 public:
  // The assets folder: the one set here (--assets), else $PITCHSIDE_ASSETS, else the one found
  // beside the program.
  static void setAssetsRoot(std::string dir);
  static std::string assetsRoot();
  // The content that travels with the program at `program` (a path to its binary): assets/
  // beside it (an installed or copied build), one folder up (the binary in build/ of a source
  // tree), or the usual share folder of an installation; the first that holds a build list
  // wins. "assets" (the working folder's) when none does.
  static std::string assetsBeside(const std::string& program);
  // The resource folder: the one set here, else assetsRoot() + "/Resources".
  static void setRoot(std::string dir);
  static std::string root();

  // Tries path + ".xml", ".txt", ".json", then the path as given. Nullopt, with one log line
  // naming the path, when nothing is found or the path is refused.
  static std::optional<std::string> loadText(std::string_view path);
  // assetsRoot() + "/" + relative.
  static std::string assetPath(std::string_view relative);

  // Forgets both roots set here.
  static void resetForTests();
};

}  // namespace pitch
