/*
 * Scrolls a content rectangle under a viewport and keeps a long vertical list filled with just the
 * rows in view. Drag, wheel and glide all end in SetOffset, which clamps, moves the content and
 * tells listeners; the offset is stored nowhere but in the content's anchoredPosition. UpdateRows
 * reads that offset, sets the content's height from the row heights, pools rows that left the view
 * and asks rowProvider for missing ones. The provider calls NewRow, which records in lastTemplate_
 * the pool the row belongs to.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_mask.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// ---- ScrollRect ----

Vec2 ScrollRect::ViewportSize() const {
    const RectTransform* v = viewport ? viewport.Get() : GetComponent<RectTransform>();
    return v ? v->Size() : Vec2{};
}

Vec2 ScrollRect::MaxOffset() const {
    RectTransform* c = content.Get();
    if (!c) return {};
    Vec2 room = c->Size() - ViewportSize();
    return {std::max(0.0f, room.x), std::max(0.0f, room.y)};
}

Vec2 ScrollRect::Offset() const {
    RectTransform* c = content.Get();
    if (!c) return {};
    // Scrolling down moves the content up, so y keeps its sign and x flips: anchoredPosition (-30,
    // 200) is offset (30, 200).
    return {-c->anchoredPosition.x, c->anchoredPosition.y};
}

void ScrollRect::SetOffset(Vec2 offset) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vec2 max = MaxOffset();
    // An axis that is switched off keeps its present offset, unclamped, whatever the caller
    // passes.
    offset = {horizontal ? std::clamp(offset.x, 0.0f, max.x) : Offset().x,
              vertical ? std::clamp(offset.y, 0.0f, max.y) : Offset().y};
    Vec2 position{-offset.x, offset.y};
    if (position == c->anchoredPosition) return;
    c->anchoredPosition = position;
    c->ApplyLayout();
    onValueChanged.Invoke(offset);
}

void ScrollRect::Awake() {
    if (!clipViewport) return;
    GameObject* view = viewport ? viewport->GetGameObject() : GetGameObject();
    if (!view->GetComponent<RectMask2D>()) view->AddComponent<RectMask2D>();
}

float ScrollRect::CanvasScale() const {
    Canvas* canvas = GetComponentInParent<Canvas>();
    float s = canvas ? canvas->ScaleFactor() : 1;
    // OnDrag divides by this, so a zero or negative factor becomes 1.
    return s > 0 ? s : 1;
}

void ScrollRect::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    velocity_ = {};
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    // Dragging up moves the content up: the offset from the top grows.
    Vec2 delta = e.delta / CanvasScale();
    Vec2 before = Offset();
    SetOffset({before.x - delta.x, before.y + delta.y});
    float dt = Time::UnscaledDeltaTime();
    // Taken from the clamped movement, not from the pointer: pulling against an edge leaves no
    // speed to glide with. Moving 10 units in 0.02 s gives 500 units a second.
    if (dt > 0) velocity_ = (Offset() - before) / dt;
}

void ScrollRect::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
}

void ScrollRect::ApplyWheel() {
    Vec2 wheel = input::MouseScrollDelta();
    if ((wheel.x == 0 && wheel.y == 0) || dragging_) return;
    RectTransform* view = viewport ? viewport.Get() : GetComponent<RectTransform>();
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!view || !canvas) return;
    Vec3 pointer = input::MousePosition();
    if (!view->ContainsWorldPoint(canvas->ScreenToCanvasWorld({pointer.x, pointer.y}))) return;
    velocity_ = {};
    Vec2 offset = Offset();
    // A positive wheel.y goes back towards the top: offset 200 with a step of 120 becomes 80.
    if (vertical) offset.y -= wheel.y * wheelStep;
    if (horizontal) offset.x -= wheel.x * wheelStep;
    SetOffset(offset);
}

void ScrollRect::LateUpdate() {
    ApplyWheel();
    if (dragging_ || velocity_.SqrMagnitude() < 1) return;
    float dt = Time::UnscaledDeltaTime();
    Vec2 before = Offset();
    SetOffset(before + velocity_ * dt);
    // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed of 1000
    // is 135 after one second, however many frames that took.
    velocity_ *= std::pow(decelerationRate, dt);
    // No movement, as at an edge, ends the glide.
    if (Offset() == before) velocity_ = {};
}

// ---- RecyclingList ----

ScrollRect* RecyclingList::Scroll() const {
    return scrollRect ? scrollRect.Get() : GetComponent<ScrollRect>();
}

void RecyclingList::Awake() {
    FindTemplates();
}

void RecyclingList::FindTemplates() {
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) return;
    for (Transform* child : content->GetTransform().Children()) {
        GameObject* object = child->GetGameObject();
        // Copies carry their template's name, so only the first child of a name is a template.
        if (templates_.contains(object->Name())) continue;
        templates_[object->Name()] = object;
        // The first template gives the height assumed for rows not yet measured. The floor of 1
        // matters: with zero height and no spacing all unmeasured rows would share one top, and
        // UpdateRows would ask for far too many.
        if (auto* rect = object->GetComponent<RectTransform>(); rect && templates_.size() == 1)
            defaultHeight_ = std::max(1.0f, rect->Size().y);
        object->SetActive(false);
    }
}

GameObject* RecyclingList::NewRow(std::string_view templateName) {
    std::string name(templateName);
    lastTemplate_ = name;
    auto& pool = pools_[name];
    // Pooled references that no longer resolve to an object are dropped until a live one turns up.
    while (!pool.empty()) {
        Ref<GameObject> reused = pool.back();
        pool.pop_back();
        if (GameObject* row = reused.Get()) {
            row->SetActive(true);
            return row;
        }
    }
    // Awake finds no templates when the content is not set yet, so the search is repeated here.
    if (templates_.empty()) FindTemplates();
    auto it = templates_.find(name);
    GameObject* original = it != templates_.end() ? it->second.Get() : nullptr;
    ScrollRect* scroll = Scroll();
    if (!original || !scroll || !scroll->content) {
        Log::Warning("RecyclingList: no row template named \"", name, "\"");
        return nullptr;
    }
    InstantiateDef def;
    def.parent = &scroll->content->GetTransform();
    GameObject* row = Instantiate(*original, def);
    if (!row) return nullptr;
    row->SetName(name);
    row->SetActive(true);
    return row;
}

float RecyclingList::RowHeight(int index) const {
    auto i = static_cast<std::size_t>(index);
    // A negative index turns into a huge unsigned value, fails the bounds test and gets the
    // default height.
    return i < heights_.size() && heights_[i] > 0 ? heights_[i] : defaultHeight_;
}

float RecyclingList::RowTop(int index) const {
    float top = 0;
    for (int i = 0; i < index; ++i)
        top += RowHeight(i) + spacing;
    return top;
}

void RecyclingList::SetItemCount(int count, bool resetPosition) {
    count_ = std::max(0, count);
    // Heights measured for indices that remain serve as estimates until those rows are placed
    // again; added ones start at 0, meaning unmeasured.
    heights_.resize(static_cast<std::size_t>(count_), 0);
    for (Row& row : shown_)
        Recycle(row);
    shown_.clear();
    if (ScrollRect* scroll = Scroll(); scroll && resetPosition) scroll->SetOffset({0, 0});
    UpdateRows();
}

void RecyclingList::Refresh() {
    for (Row& row : shown_)
        Recycle(row);
    shown_.clear();
    UpdateRows();
}

void RecyclingList::ScrollToIndex(int index) {
    if (ScrollRect* scroll = Scroll()) {
        // The first pass sets the content's height, without which SetOffset could clamp against an
        // outdated range; the second makes the rows now in view. Near the end of the list the
        // clamp leaves the row below the top.
        UpdateRows();
        scroll->SetOffset({scroll->Offset().x, RowTop(std::clamp(index, 0, std::max(0, count_ - 1)))});
        UpdateRows();
    }
}

std::vector<int> RecyclingList::ShownIndices() const {
    std::vector<int> out;
    for (const Row& row : shown_)
        out.push_back(row.index);
    std::sort(out.begin(), out.end());
    return out;
}

GameObject* RecyclingList::ShownRow(int index) const {
    for (const Row& row : shown_)
        if (row.index == index) return row.object.Get();
    return nullptr;
}

void RecyclingList::Recycle(Row& row) {
    GameObject* object = row.object.Get();
    if (!object) return;
    object->SetActive(false);
    pools_[row.templateName].push_back(row.object);
}

void RecyclingList::PlaceRow(Row& row) {
    GameObject* object = row.object.Get();
    auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect) return;
    // Read before the anchors change, since the size depends on them. Afterwards both y anchors
    // are 1, so sizeDelta.y alone is the height.
    float height = rect->Size().y;
    if (height > 0) heights_[static_cast<std::size_t>(row.index)] = height;
    // Rows hang from the content's top edge and stretch across its width.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, height};
    rect->anchoredPosition = {0, -RowTop(row.index)};
    rect->ApplyLayout();
}

void RecyclingList::UpdateRows() {
    ScrollRect* scroll = Scroll();
    RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) return;
    // The content's height follows the rows so the scroll view knows its range.
    float total = count_ > 0 ? RowTop(count_ - 1) + RowHeight(count_ - 1) : 0;
    content->sizeDelta = {content->sizeDelta.x, total};
    float top = scroll->Offset().y, bottom = top + scroll->ViewportSize().y;

    auto visible = [&](int i) {
        float y = RowTop(i);
        return i < count_ && y < bottom && y + RowHeight(i) > top;
    };
    for (Row& row : shown_)
        if (!row.object || !visible(row.index)) {
            Recycle(row);
            row.index = -1;
        }
    std::erase_if(shown_, [](const Row& r) { return r.index < 0; });

    int first = 0;
    float y = 0;
    // A row whose bottom edge just meets the top of the view is passed over, in line with the
    // strict comparison in visible.
    while (first < count_ && y + RowHeight(first) <= top) {
        y += RowHeight(first) + spacing;
        ++first;
    }
    // RowTop is worked out anew each time because PlaceRow records real heights. With a view of
    // 300 and a default of 100, rows that measure 150 stop the loop after two, as the third would
    // start at 300.
    for (int i = first; i < count_ && RowTop(i) < bottom; ++i) {
        if (ShownRow(i)) continue;
        if (!rowProvider) break;
        lastTemplate_.clear();
        GameObject* object = rowProvider(*this, i);
        // A null answer leaves the index out of shown_, so the provider is asked again on the next
        // update while the row is in view.
        if (!object) continue;
        // The row goes back to the pool of the template it was made from, whatever the provider named it.
        Row row{i, lastTemplate_.empty() ? object->Name() : lastTemplate_, object};
        PlaceRow(row);
        shown_.push_back(std::move(row));
    }
}

} // namespace engine::ui
