/*
 * Plays animations on numbered tracks and writes the result into a Skeleton's local pose. Update
 * moves each current entry's clock, reports events and completions through AdvanceEntry and swaps
 * in queued entries; Apply then samples whatever Update left. Both work on tracks_, and changes_
 * tells Apply when slots must go back to setup. World matrices are not touched here, so
 * Skeleton::UpdateWorldTransform has to follow Apply.
 */
#include "engine/anim/animation_state.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

namespace engine::anim {

namespace {

// The index of the last key at or before `time` (0 when before the first).
std::size_t KeyAt(const std::vector<Key>& keys, float time) {
    // Keys must be sorted by time. With keys at 0, 0.5 and 1, time 0.5 finds the key at 1 and
    // steps back to index 1; of several keys at one time the last wins.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return it == keys.begin() ? 0 : static_cast<std::size_t>(it - keys.begin()) - 1;
}

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

// Where a queued entry starts, in the time of the entry before it.
float StartAfter(const TrackEntry& previous, const TrackEntry& next) {
    // A positive delay counts from the previous entry's start, any other from its end: duration 2
    // and delay -0.5 give 1.5.
    if (next.delay > 0) return next.delay;
    float duration = previous.animation ? previous.animation->duration : 0;
    return std::max(0.0f, duration + next.delay);
}

} // namespace

void ApplyAnimation(const Animation& animation, float time, bool loop, Skeleton& skeleton) {
    float d = animation.duration;
    // A loop of 2 s samples 2.5 at 0.5; a zero duration is kept away from fmod, which would give
    // NaN.
    if (d > 0)
        time = loop ? std::fmod(std::max(0.0f, time), d) : std::clamp(time, 0.0f, d);
    else
        time = 0;
    for (const Timeline& tl : animation.timelines) {
        const std::vector<Key>& keys = tl.keys;
        std::size_t i = KeyAt(keys, time);
        // A key is read even when KeyAt falls back to 0, so a timeline needs at least one.
        const Key& k = keys[i];
        float t = 0;
        const Key* next = i + 1 < keys.size() ? &keys[i + 1] : nullptr;
        if (time < k.time) next = nullptr; // before the first key: hold it
        // From here a null next means "use k as it is": for the last key, a stepped key, or two
        // keys at one time, which would divide by zero.
        if (next && !k.stepped && next->time > k.time)
            t = (time - k.time) / (next->time - k.time);
        else
            next = nullptr;
        auto target = static_cast<std::size_t>(tl.target);
        switch (tl.kind) {
        case TimelineKind::Rotate: {
            // Keys are offsets from the setup pose, as animators author them.
            float v = next ? Mix(k.a, next->a, t) : k.a;
            skeleton.Bones()[target].rotation = skeleton.Data().bones[target].rotation + v;
            break;
        }
        case TimelineKind::Translate: {
            const BoneData& setup = skeleton.Data().bones[target];
            skeleton.Bones()[target].x = setup.x + (next ? Mix(k.a, next->a, t) : k.a);
            skeleton.Bones()[target].y = setup.y + (next ? Mix(k.b, next->b, t) : k.b);
            break;
        }
        case TimelineKind::Scale: {
            const BoneData& setup = skeleton.Data().bones[target];
            skeleton.Bones()[target].scaleX = setup.scaleX * (next ? Mix(k.a, next->a, t) : k.a);
            skeleton.Bones()[target].scaleY = setup.scaleY * (next ? Mix(k.b, next->b, t) : k.b);
            break;
        }
        case TimelineKind::Color:
            skeleton.Slots()[target].color =
                next ? Color{Mix(k.color.r, next->color.r, t), Mix(k.color.g, next->color.g, t),
                             Mix(k.color.b, next->color.b, t), Mix(k.color.a, next->color.a, t)}
                     : k.color;
            break;
        case TimelineKind::Attachment:
            // Before its first key the slot keeps the attachment it already has.
            if (time >= k.time) skeleton.Slots()[target].attachment = k.name;
            break;
        }
    }
}

AnimationState::Track& AnimationState::TrackAt(int track) {
    // Negative numbers land on track 0. Growing the vector invalidates Track references taken
    // earlier.
    auto index = static_cast<std::size_t>(std::max(0, track));
    if (index >= tracks_.size()) tracks_.resize(index + 1);
    return tracks_[index];
}

std::shared_ptr<TrackEntry> AnimationState::NewEntry(int track, const std::string& name, bool loop) const {
    const Animation* animation = data_->FindAnimation(name);
    if (!animation) {
        Log::Warning("Skeleton ", data_->Path(), ": no animation named \"", name, "\"");
        return nullptr;
    }
    auto entry = std::make_shared<TrackEntry>();
    entry->animation = animation;
    entry->track = track;
    entry->loop = loop;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    auto entry = NewEntry(track, name, loop);
    if (!entry) return nullptr;
    Track& t = TrackAt(track);
    t.queue.clear();
    t.current = entry;
    Begin(entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::AddAnimation(int track, const std::string& name, bool loop,
                                                         float delay) {
    auto entry = NewEntry(track, name, loop);
    if (!entry) return nullptr;
    entry->delay = delay;
    Track& t = TrackAt(track);
    if (!t.current) {
        // Nothing to follow: it starts after its own delay.
        t.current = entry;
        // A delay of 0.5 starts the clock at -0.5: Apply skips the entry until time reaches 0,
        // though onStart is called at once.
        entry->time = -std::max(0.0f, delay);
        Begin(entry);
    } else {
        t.queue.push_back(entry);
    }
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::Current(int track) const {
    auto index = static_cast<std::size_t>(track);
    return index < tracks_.size() ? tracks_[index].current : nullptr;
}

std::size_t AnimationState::QueuedCount(int track) const {
    auto index = static_cast<std::size_t>(track);
    return index < tracks_.size() ? tracks_[index].queue.size() : 0;
}

void AnimationState::ClearTrack(int track) {
    auto index = static_cast<std::size_t>(track);
    if (index >= tracks_.size()) return;
    tracks_[index] = Track{};
    ++changes_;
}

void AnimationState::ClearTracks() {
    tracks_.clear();
    ++changes_;
}

// Taking the pointer by value keeps the entry alive if onStart replaces it on the track.
void AnimationState::Begin(std::shared_ptr<TrackEntry> entry) {
    ++changes_;
    if (onStart) onStart(*entry);
}

// The span is half-open, so an event on the border between two updates fires once, in the later
// one. A zero or negative step reports nothing.
void AnimationState::AdvanceEntry(TrackEntry& e, float from, float to) {
    const Animation& a = *e.animation;
    from = std::max(0.0f, from);
    if (to <= from) return;
    float d = a.duration;
    auto fire = [&](float lo, float hi, bool inclusiveEnd) {
        for (const EventKey& ev : a.events)
            if (ev.time >= lo && (ev.time < hi || (inclusiveEnd && ev.time == hi))) {
                if (e.onEvent) e.onEvent(e, ev);
                if (onEvent) onEvent(e, ev);
            }
    };
    auto complete = [&] {
        e.loopsCompleted++;
        if (e.onComplete) e.onComplete(e);
        if (onComplete) onComplete(e);
    };
    if (!e.loop || d <= 0) {
        if (from >= d && e.loopsCompleted > 0) return;
        // The end is included because no later span would cover an event placed exactly at the
        // duration.
        fire(from, std::min(to, d), to >= d);
        if (to >= d && e.loopsCompleted == 0) complete();
        return;
    }
    // Visits each cycle the step touches. With d = 1, going from 0.8 to 2.3 gives the spans 0.8 to
    // 1, 0 to 1 and 0 to 0.3, with a completion after each of the first two.
    auto c0 = static_cast<long>(std::floor(from / d)), c1 = static_cast<long>(std::floor(to / d));
    for (long c = c0; c <= c1; ++c) {
        float base = static_cast<float>(c) * d;
        float lo = std::max(from, base) - base, hi = std::min(to, base + d) - base;
        if (hi > lo) fire(lo, hi, false);
        if (base + d <= to && base + d > from) complete();
    }
}

void AnimationState::Update(float dt) {
    // Indexed, as a callback may add or clear tracks and so change the vector.
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        std::shared_ptr<TrackEntry> e = tracks_[i].current;
        if (!e) continue;
        float advance = dt * timeScale * e->timeScale;
        float from = e->time;
        e->time += advance;
        AdvanceEntry(*e, from, e->time);
        // Callbacks may have replaced the entry; the queue then belongs to the new one.
        while (i < tracks_.size() && tracks_[i].current == e && !tracks_[i].queue.empty()) {
            std::shared_ptr<TrackEntry> next = tracks_[i].queue.front();
            float startAt = StartAfter(*e, *next);
            if (e->time < startAt) break;
            // Time past the start carries over: with duration 1, no delay and a clock at 1.1, the
            // next entry begins at 0.1. The loop lets one long step pass through several short
            // entries.
            float overflow = e->time - startAt;
            tracks_[i].queue.pop_front();
            tracks_[i].current = next;
            Begin(next);
            next->time = overflow;
            AdvanceEntry(*next, 0, overflow > 0 ? overflow : 0);
            e = next;
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) {
    skeleton.SetBonesToSetupPose();
    // Slots are reset only after an entry started or was cleared, so an attachment set by hand
    // lasts across frames unless a timeline writes that slot.
    if (appliedChanges_ != changes_) {
        skeleton.SetSlotsToSetupPose();
        appliedChanges_ = changes_;
    }
    for (const Track& t : tracks_)
        if (t.current && t.current->time >= 0)
            ApplyAnimation(*t.current->animation, t.current->time, t.current->loop, skeleton);
}

} // namespace engine::anim
