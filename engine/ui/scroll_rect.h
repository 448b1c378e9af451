#pragma once
// ScrollRect: a viewport over a larger content rectangle that the pointer drags (with a short glide
// after release), clamped so the content never leaves a gap. Content is laid out from the top-left:
// a vertical offset of 0 shows its top edge. The mouse wheel over the viewport scrolls it by `wheelStep`
// canvas units a notch. The viewport clips what is drawn beneath it (see rect_mask.h).
//
// RecyclingList: a vertical list of any length over a ScrollRect that only makes the rows it shows.
// Rows are copies of named templates (children of the content, hidden at start); the row provider
// is asked for row i only when row i comes into view and answers with NewRow("Template") filled in.
// Rows that scroll out go back to their template's pool and are handed out again (a provider may rename
// the rows it fills).

#include "engine/core/component.h"
#include "engine/core/fields.h"
#include "engine/ui/detail/events.h"
#include "engine/ui/rect_transform.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::ui {

/// A draggable viewport over content.
class ScrollRect : public Component, public PointerHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport; // the ScrollRect's own rectangle when unset
    bool horizontal = false;
    bool vertical = true;
    float decelerationRate = 0.135f; // velocity kept after one second of gliding
    float wheelStep = 120;           // canvas units a wheel notch scrolls
    bool clipViewport = true;        // puts a RectMask2D on the viewport at Awake (when it has none)

    /// Called with the scroll offset whenever it changes.
    Listeners<Vec2> onValueChanged;

    /// How far the content is scrolled (x right, y down from the top), in canvas units.
    Vec2 Offset() const;
    /// Scrolls to an offset (clamped to the content).
    void SetOffset(Vec2 offset);
    /// The largest offset the content allows.
    Vec2 MaxOffset() const;
    /// The viewport's size in canvas units.
    Vec2 ViewportSize() const;
    /// Stops any glide.
    void StopMovement() { velocity_ = {}; }

    bool HandlesDrags() const override { return true; }
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void Awake() override;
    void LateUpdate() override;

    static void DescribeFields(FieldList<ScrollRect>& f) {
        f("content", &ScrollRect::content)("viewport", &ScrollRect::viewport)("horizontal",
                                                                              &ScrollRect::horizontal)(
            "vertical", &ScrollRect::vertical)("decelerationRate", &ScrollRect::decelerationRate)(
            "wheelStep", &ScrollRect::wheelStep)("clipViewport", &ScrollRect::clipViewport);
    }

private:
    float CanvasScale() const;
    void ApplyWheel();
    Vec2 velocity_{};
    bool dragging_ = false;
};

/// A list view that makes only its visible rows and reuses them.
class RecyclingList : public Component {
public:
    float spacing = 0;
    Ref<ScrollRect> scrollRect; // the ScrollRect on the same object when unset

    /// Makes the row for an index: call NewRow(template) and fill it in.
    std::function<GameObject*(RecyclingList& list, int index)> rowProvider;

    /// Sets the number of rows and shows the ones in view (from the top when resetPosition).
    void SetItemCount(int count, bool resetPosition = true);
    /// The number of rows.
    int ItemCount() const { return count_; }
    /// A row made from the named template (a reused one when its pool has any), active under the content.
    GameObject* NewRow(std::string_view templateName);
    /// Asks the provider again for every row shown (after the data changed).
    void Refresh();
    /// Scrolls so that row `index` is at the top of the view.
    void ScrollToIndex(int index);
    /// The indices shown now, in order.
    std::vector<int> ShownIndices() const;
    /// The row object shown for an index, or nullptr.
    GameObject* ShownRow(int index) const;
    /// Lays out rows for the current scroll position (the list does this every frame).
    void UpdateRows();

    void Awake() override;
    void LateUpdate() override { UpdateRows(); }

    static void DescribeFields(FieldList<RecyclingList>& f) {
        f("spacing", &RecyclingList::spacing)("scrollRect", &RecyclingList::scrollRect);
    }

private:
    struct Row {
        int index = -1;
        std::string templateName;
        Ref<GameObject> object;
    };
    ScrollRect* Scroll() const;
    float RowTop(int index) const;
    float RowHeight(int index) const;
    void Recycle(Row& row);
    void PlaceRow(Row& row);
    void FindTemplates();

    int count_ = 0;
    std::vector<Row> shown_;
    std::unordered_map<std::string, Ref<GameObject>> templates_;
    std::unordered_map<std::string, std::vector<Ref<GameObject>>> pools_;
    std::vector<float> heights_; // measured per index; 0 until the row was made
    float defaultHeight_ = 100;
    std::string lastTemplate_; // the template of the row NewRow handed out last
};

} // namespace engine::ui
