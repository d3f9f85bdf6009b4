#pragma once
// A row of cells too wide for its place, shown a page at a time. This element's rectangle is the
// window; the children of `content` are the cells, laid out left to right by whoever made them,
// all as wide as the first. The content is slid so that the current page's cells sit in the
// window (a whole page centred), and the cells outside it are shrunk to nothing (the row owns its
// cells' scale) so that they neither draw nor take touches nor focus. NextPage and PreviousPage turn the page, going
// round at either end; `turners` (the page arrows) show only while there is more than one page.
//
// A phone's letters need more room than a large screen's: a row that fits a monitor at one size
// of letters would not fit a phone at the least size it can be read at, and a page of it still
// does.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

namespace pitch::ui {

class PagedRow : public Component {
 public:
  static void reflect(pitch::TypeBuilder<PagedRow>& t);
  Ref<RectTransform> content;
  std::vector<Ref<GameObject>> turners;
  int page = 0;

  void NextPage();
  void PreviousPage();
  // Pages of the row as it was last laid out (1 until then).
  int pageCount() const { return pages_; }
  // Turns to the page holding the cell (a child of content), if it is one.
  void showCell(const GameObject* cell);

  void lateUpdate() override;

 private:
  // The content's cells in order: its active children still standing.
  std::vector<GameObject*> cells();
  // Places the content for the current page and shows only the cells inside the window.
  void arrange();

  int pages_ = 1;
  int perPage_ = 1;
};

}  // namespace pitch::ui
