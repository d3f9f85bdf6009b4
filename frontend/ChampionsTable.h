#pragma once
// One table of the hall of fame: the entries of a named list in the hall-of-fame file
// (Resources "HallOfFame"), newest first, one entry to a row of `rows` (rows left over are
// hidden). A row's children take the entry's parts by name: "Year", "First" and "Second"
// (a team's name through the text table's "team." keys, anything else as written), "Score" (as
// written, or through the text table: a final won on "pens", by "runs" or "wickets", "goals"),
// and the shields "FirstShield" and "SecondShield" (the crest of the entry's "firstTeam" or
// "secondTeam", hidden when it names none). Texts are shown again when the language changes.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace frontend {

class ChampionsTable : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<ChampionsTable>& t);
  std::string list;  // the list's name in the file
  std::vector<pitch::Ref<pitch::GameObject>> rows;

  void start() override;
  void onDestroy() override;

 private:
  struct Entry {
    std::string year, first, firstTeam, score, pens, runs, wickets, goals, second, secondTeam;
  };
  void fill();
  std::vector<Entry> entries_;
  int token_ = 0;
};

}  // namespace frontend
