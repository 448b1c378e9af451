/*
 * Builds a skeleton and its animation state on demand, poses them in Tick and draws them in
 * DrawAll; the two components supply the time step, transform, draw space and tint. Ensure does
 * the building, triggered by drawing or by an accessor, and Tick does nothing until it has
 * happened.
 */
#include "engine/anim/skeleton_animation.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"

#include <cmath>

namespace engine::anim {

bool SkeletonPlayer::Ensure() {
    // skeletonData, initialSkin, animationName and loop are read only on the first build; later
    // changes to them have no effect here.
    if (skeleton_) return true;
    if (!skeletonData) return false;
    skeleton_.emplace(skeletonData);
    state_.emplace(skeletonData);
    if (!initialSkin.empty()) skeleton_->SetSkin(initialSkin);
    std::string first = animationName.empty() ? skeletonData->defaultAnimation : animationName;
    if (!first.empty()) state_->SetAnimation(0, first, loop);
    // Poses at once, so the skeleton can be drawn before its first Update; skeleton_ is already
    // set, so Tick goes ahead.
    Tick(0);
    return true;
}

bool SkeletonPlayer::SetSkin(const std::string& name) {
    if (!Ensure() || name.empty()) return false;
    if (!skeleton_->SetSkin(name)) return false;
    // SetSkin left the slots in the setup pose; a step of zero puts the animation's slot keys
    // back.
    Tick(0);
    return true;
}

std::shared_ptr<TrackEntry> SkeletonPlayer::SetAnimation(const std::string& name, bool loopIt) {
    if (!Ensure() || name.empty()) return nullptr;
    return state_->SetAnimation(0, name, loopIt);
}

std::shared_ptr<TrackEntry> SkeletonPlayer::AddAnimation(const std::string& name, bool loopIt, float delay) {
    if (!Ensure() || name.empty()) return nullptr;
    return state_->AddAnimation(0, name, loopIt, delay);
}

void SkeletonPlayer::Tick(float dt) {
    if (!skeleton_) return;
    // The order matters: Apply samples the clock Update set, and the world matrices need the final
    // local poses and flips. The state's own timeScale is overwritten on each tick.
    state_->timeScale = timeScale;
    state_->Update(dt);
    state_->Apply(*skeleton_);
    skeleton_->flipX = flipX;
    skeleton_->flipY = flipY;
    skeleton_->UpdateWorldTransform();
}

void SkeletonPlayer::DrawAll(render::Renderer& renderer, const Affine2& toSpace, render::Space space,
                             float pixelsPerUnit, Color tint) {
    if (!Ensure()) return;
    const auto& bones = skeleton_->Bones();
    const auto& slots = skeleton_->Slots();
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const Attachment* a = skeleton_->CurrentAttachment(static_cast<int>(i));
        if (!a) continue;
        // Kept on the attachment in the shared data, so players of one document can reuse it; a
        // load that gave nothing is tried again at the next draw.
        if (!a->loaded) a->loaded = Resources::Load<render::Sprite>(a->sprite);
        if (!a->loaded) continue;
        const render::Sprite& sprite = *a->loaded;
        const Slot& slot = slots[i];
        int bone = skeleton_->Data().slots[i].bone;
        // Applied right to left: sprite to bone, bone to skeleton, skeleton to draw space.
        Affine2 m = toSpace * bones[static_cast<std::size_t>(bone)].world *
                    Affine2::TRS({a->x, a->y}, a->rotation, {a->scaleX, a->scaleY});
        Vec2 size = sprite.WorldSize(), p = sprite.pivot;
        // Corners relative to the pivot: size 2 by 1 with pivot (0.5, 0) gives (-1, 0) and (1, 1).
        Vec2 lo{-p.x * size.x, -p.y * size.y}, hi{(1 - p.x) * size.x, (1 - p.y) * size.y};
        Color c{slot.color.r * tint.r, slot.color.g * tint.g, slot.color.b * tint.b, slot.color.a * tint.a};
        if (c.a <= 0) continue;
        render::Vertex v[4] = {{m.Apply(lo), c, {0, 1}},
                               {m.Apply({hi.x, lo.y}), c, {1, 1}},
                               {m.Apply(hi), c, {1, 0}},
                               {m.Apply({lo.x, hi.y}), c, {0, 0}}};
        // Length of the quad's lower edge in pixels, with all scaling included: 2 units at 100
        // pixels per unit give 200.
        float shown = (v[1].position - v[0].position).Magnitude() * pixelsPerUnit;
        renderer.DrawGeometry(v, indices, sprite.TextureFor(shown), space);
    }
}

void SkeletonAnimation::Update() {
    Tick(Time::DeltaTime());
}

void SkeletonAnimation::Draw(render::Renderer& renderer) {
    DrawAll(renderer, GetTransform().LocalToWorld(), render::Space::World, renderer.PixelsPerUnit(),
            Color::White());
}

void SkeletonAnimation::OnEnable() {
    Enlist();
}

void SkeletonAnimation::OnDisable() {
    Delist();
}

void SkeletonAnimation::DescribeFields(FieldList<SkeletonAnimation>& f) {
    // These strings are the field names in documents; renaming one cuts it off from existing
    // documents.
    f("skeletonData", &SkeletonAnimation::skeletonData)("initialSkin", &SkeletonAnimation::initialSkin)(
        "animationName", &SkeletonAnimation::animationName)("loop", &SkeletonAnimation::loop)(
        "timeScale", &SkeletonAnimation::timeScale)("flipX", &SkeletonAnimation::flipX)(
        "flipY", &SkeletonAnimation::flipY)("sortingLayerName", &SkeletonAnimation::sortingLayerName)(
        "sortingOrder", &SkeletonAnimation::sortingOrder);
}

void SkeletonGraphic::Update() {
    Tick(Time::DeltaTime());
}

void SkeletonGraphic::DrawGraphic(const ui::DrawState& state) {
    if (!state.renderer) return;
    // unitScale acts first, so at 100 one skeleton unit spans 100 canvas units before the object's
    // own transform.
    Affine2 m = GetTransform().LocalToWorld() * Affine2::TRS({0, 0}, 0, {unitScale, unitScale});
    // Vertices come out in the draw space: pixels already for screen space, world units otherwise.
    float ppu = state.space == render::Space::Screen ? 1 : state.renderer->PixelsPerUnit();
    DrawAll(*state.renderer, m, state.space, ppu, DrawColor(state.alpha));
}

void SkeletonGraphic::DescribeFields(FieldList<SkeletonGraphic>& f) {
    ui::DescribeGraphicFields(f);
    f("skeletonData", &SkeletonGraphic::skeletonData)("initialSkin", &SkeletonGraphic::initialSkin)(
        "animationName", &SkeletonGraphic::animationName)("loop", &SkeletonGraphic::loop)(
        "timeScale", &SkeletonGraphic::timeScale)("flipX", &SkeletonGraphic::flipX)(
        "flipY", &SkeletonGraphic::flipY)("unitScale", &SkeletonGraphic::unitScale);
}

} // namespace engine::anim
