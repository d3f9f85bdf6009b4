/*
 * Shows a row of cells one page at a time by sliding the content and scaling the cells outside the
 * window to zero. arrange does all the work, every frame and after each turn: it derives the page
 * size from the first cell's width, brings `page` into range, then places the row. The turning
 * methods rely on the page count it left behind.
 */
#include "engine/ui/PagedRow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

namespace pitch::ui {

void PagedRow::reflect(TypeBuilder<PagedRow>& t) {
  t.field("content", &PagedRow::content);
  t.field("turners", &PagedRow::turners);
  t.field("page", &PagedRow::page);
  t.handler("NextPage", &PagedRow::NextPage);
  t.handler("PreviousPage", &PagedRow::PreviousPage);
}

void PagedRow::NextPage() {
  page = (page + 1) % std::max(1, pages_);
  arrange();
}

void PagedRow::PreviousPage() {
  const int pages = std::max(1, pages_);
  // Adding pages - 1 keeps the remainder from going negative: from page 0 of 3, (0 + 2) % 3 gives
  // 2.
  page = (page + pages - 1) % pages;
  arrange();
}

void PagedRow::showCell(const GameObject* cell) {
  const std::vector<GameObject*> all = cells();
  const auto at = std::find(all.begin(), all.end(), cell);
  if (at == all.end()) return;
  arrange();  // so that the page size is known
  page = static_cast<int>(at - all.begin()) / std::max(1, perPage_);
  arrange();
}

std::vector<GameObject*> PagedRow::cells() {
  std::vector<GameObject*> out;
  if (RectTransform* row = content.get())
    for (Transform* child : row->transform()->children())
      if (GameObject* g = child->gameObject(); g->activeSelf() && !g->markedForDestroy()) out.push_back(g);
  return out;
}

void PagedRow::lateUpdate() { arrange(); }

void PagedRow::arrange() {
  RectTransform* window = getComponent<RectTransform>();
  RectTransform* row = content.get();
  const std::vector<GameObject*> all = cells();
  // With nothing to lay out, the page, the page count and the arrows stay as they were.
  if (!window || !row || all.empty()) return;
  auto* first = all.front()->getComponent<RectTransform>();
  const float width = first ? first->rect().width : 0;
  if (width <= 0) return;
  const Rect view = window->rect();
  // The small addition keeps a ratio of 2.9999, a rounding error short of three cells, from
  // counting as two.
  perPage_ = std::max(1, static_cast<int>(std::floor(view.width / width + 1e-3f)));
  const int count = static_cast<int>(all.size());
  // Rounds up: 7 cells at 3 a page make 3 pages.
  pages_ = (count + perPage_ - 1) / perPage_;
  page = std::clamp(page, 0, pages_ - 1);

  // Slide the row so that the page's first cell starts where a whole page would, centred.
  const float rowX = row->transform()->localPosition().x;
  // Subtracting half a width takes a cell's local position to be its middle.
  const float firstLeft = rowX + all[static_cast<size_t>(page * perPage_)]->transform()->localPosition().x - width / 2;
  const float wanted = view.x + (view.width - static_cast<float>(perPage_) * width) / 2;
  const float shift = wanted - firstLeft;
  if (std::abs(shift) > 1e-3f) row->setAnchoredPosition(row->anchoredPosition + Vec2{shift, 0});

  for (GameObject* cell : all) {
    // rowX was read before the slide, so the shift is added here.
    const float left = rowX + shift + cell->transform()->localPosition().x - width / 2;
    const bool inside = left >= view.x - 0.5f && left + width <= view.xMax() + 0.5f;
    // Hidden cells stay active, because cells() skips inactive ones and the page count would
    // change with them.
    const Vec3 scale = inside ? Vec3::one() : Vec3{};
    if (!(cell->transform()->localScale() == scale)) cell->transform()->setLocalScale(scale);
  }
  for (const Ref<GameObject>& turner : turners)
    if (GameObject* g = turner.get(); g && g->activeSelf() != (pages_ > 1)) g->setActive(pages_ > 1);
}

}  // namespace pitch::ui
