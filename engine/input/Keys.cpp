/*
 * Translates between key names and small integer codes. One table, built on first use, gives each
 * name its place in a list as its code; a hash map leads from names and aliases to codes, and the
 * list leads back. Controller buttons are added last as one unbroken run, so converting between
 * button numbers and codes is plain arithmetic.
 */
#include "engine/input/Keys.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace pitch::keys {

namespace {
// Together with equal_to<>, is_transparent lets codes.find take a string_view directly, with no
// std::string built for the lookup.
struct NameHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Table {
  std::vector<std::string> names;
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> codes;
  int firstControllerButton = 0;

  // The code is the list's size before the name goes in, so the map entry has to come first; it
  // copies n, which is then moved away.
  void add(std::string n) {
    codes.emplace(n, static_cast<int>(names.size()));
    names.push_back(std::move(n));
  }
  // An alias gets a code but no list entry, so name(code("esc")) gives "escape". codes.at throws
  // for an unknown target, so add the target first.
  void alias(const std::string& a, const std::string& to) { codes.emplace(a, codes.at(to)); }

  Table() {
    for (char c = 'a'; c <= 'z'; ++c) add(std::string(1, c));
    for (char c = '0'; c <= '9'; ++c) add(std::string(1, c));
    for (const char* n :
         {"space",        "return",     "escape",      "backspace", "tab",        "delete",   "insert",
          "home",         "end",        "page up",     "page down", "up",         "down",     "left",
          "right",        "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt",
          "left gui",     "right gui",  "caps lock",   "-",         "=",          "[",        "]",
          "\\",           ";",          "'",           ",",         ".",          "/",        "`",
          "keypad enter", "keypad +",   "keypad -",    "keypad *",  "keypad /",   "keypad ."})
      add(n);
    for (int i = 0; i <= 9; ++i) add("keypad " + std::to_string(i));
    for (int i = 1; i <= 12; ++i) add("f" + std::to_string(i));
    // Taken just before the buttons go in: 36 letters and digits, 41 named keys, 10 keypad digits
    // and 12 function keys make it 99, so button 3 has code 102.
    firstControllerButton = static_cast<int>(names.size());
    for (int i = 0; i < kControllerButtons; ++i) add("joystick button " + std::to_string(i));
    alias("enter", "return");
    alias("esc", "escape");
    alias("up arrow", "up");
    alias("down arrow", "down");
    alias("left arrow", "left");
    alias("right arrow", "right");
    alias("left control", "left ctrl");
    alias("right control", "right ctrl");
    // SDL spells a few without the space.
    alias("pageup", "page up");
    alias("pagedown", "page down");
    alias("capslock", "caps lock");
  }
};

const Table& table() {
  static const Table t;
  return t;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}
}  // namespace

int code(std::string_view n) {
  const Table& t = table();
  // Game code asks by name every frame: look the exact spelling up without building a string.
  auto it = t.codes.find(n);
  // Only a spelling that missed pays for the lowered copy, which lives until this statement ends.
  if (it == t.codes.end()) it = t.codes.find(std::string_view(lower(n)));
  return it == t.codes.end() ? kNone : it->second;
}

std::string_view name(int c) {
  const Table& t = table();
  return c >= 0 && c < static_cast<int>(t.names.size()) ? std::string_view(t.names[static_cast<size_t>(c)])
                                                        : std::string_view();
}

int count() { return static_cast<int>(table().names.size()); }

int controllerButton(int button) {
  return button >= 0 && button < kControllerButtons ? table().firstControllerButton + button : kNone;
}

int controllerButtonOf(int code) {
  const int b = code - table().firstControllerButton;
  return b >= 0 && b < kControllerButtons ? b : -1;
}

bool isMouseName(std::string_view n) {
  const std::string l = lower(n);
  return l.rfind("mouse", 0) == 0;
}

}  // namespace pitch::keys
