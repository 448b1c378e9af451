#pragma once
// AnimationState: tracks of animations that pose a Skeleton over time.
//
// Each track plays one entry at a time. SetAnimation replaces what the track plays (and drops its queue);
// AddAnimation queues an entry after the last one: with delay <= 0 it starts when the one before has
// played its whole duration plus delay (so 0 means "right after it"), with delay > 0 that many seconds
// after the one before started. Changes cut over at once (a mix of zero duration). Higher tracks are
// applied over lower ones. A looping entry fires its events once per loop and its complete callback at
// the end of every loop; a non-looping entry completes once and then holds its last pose.

#include "engine/anim/skeleton.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::anim {

/// One animation playing (or queued) on a track.
struct TrackEntry {
    const Animation* animation = nullptr;
    int track = 0;
    bool loop = false;
    float delay = 0;     // as given to AddAnimation
    float timeScale = 1; // multiplies the state's time scale
    float time = 0;      // seconds played (not wrapped)
    int loopsCompleted = 0;
    /// Called for each animation event this entry passes.
    std::function<void(TrackEntry&, const EventKey&)> onEvent;
    /// Called at the end of each loop (or once, at the end, when not looping).
    std::function<void(TrackEntry&)> onComplete;
    /// The animation's name.
    const std::string& Name() const { return animation->name; }
};

/// The animation player of one skeleton.
class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

    /// Multiplies every track's speed (1 by default; 0 pauses).
    float timeScale = 1;
    /// Heard for every event of every entry.
    std::function<void(TrackEntry&, const EventKey&)> onEvent;
    /// Heard when any entry completes a loop (or its single play).
    std::function<void(TrackEntry&)> onComplete;
    /// Heard when an entry starts playing.
    std::function<void(TrackEntry&)> onStart;

    /// Plays an animation now on a track, replacing the current one and the queue; an unknown name logs
    /// a warning and changes nothing (nullptr).
    std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
    /// Queues an animation after the track's last entry (see the header comment for `delay`); an unknown
    /// name logs a warning and changes nothing (nullptr).
    std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    /// The entry a track plays now, or nullptr.
    std::shared_ptr<TrackEntry> Current(int track) const;
    /// Number of entries waiting on a track.
    std::size_t QueuedCount(int track) const;
    /// Empties a track (the skeleton keeps its pose until the next Apply resets it).
    void ClearTrack(int track);
    /// Empties every track.
    void ClearTracks();
    /// Advances every track by `dt` seconds, firing events, completions and queue changes.
    void Update(float dt);
    /// Poses the skeleton: setup pose, then every track's current entry in track order.
    void Apply(Skeleton& skeleton);

private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
    };
    Track& TrackAt(int track);
    std::shared_ptr<TrackEntry> NewEntry(int track, const std::string& name, bool loop) const;
    void Begin(std::shared_ptr<TrackEntry> entry);
    void AdvanceEntry(TrackEntry& entry, float from, float to);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    std::uint64_t changes_ = 1, appliedChanges_ = 0; // slots reset when the entries change
};

/// Samples one animation at a time into a skeleton (time wraps when looping).
void ApplyAnimation(const Animation& animation, float time, bool loop, Skeleton& skeleton);

} // namespace engine::anim
