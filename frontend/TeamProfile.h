#pragma once
// The profile of the team a picker shows: it follows the picker's image (a sprite named
// `spritePrefix` + team, "crest:France") and fills its texts from that team's file, the
// "profile" element of "Teams/" + team: the name (through the text table), the rating, the
// titles won and the star player. A team without a profile shows dashes.

#include <map>
#include <string>

#include "engine/core/Component.h"

namespace pitch::ui {
class Image;
class Text;
}  // namespace pitch::ui

namespace frontend {

class TeamProfile : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<TeamProfile>& t);
  pitch::Ref<pitch::ui::Image> shield;
  std::string spritePrefix = "crest:";
  pitch::Ref<pitch::ui::Text> teamName, rating, titles, star;

  void update() override;
  void onDestroy() override;
  void start() override;

  // The team shown, "" before the first frame.
  const std::string& team() const { return shown_; }

 private:
  struct Figures {
    std::string rating, titles, star;
  };
  const Figures& figuresOf(const std::string& team);
  void show(const std::string& team);
  std::map<std::string, Figures> read_;
  std::string shown_;
  int token_ = 0;
};

}  // namespace frontend
