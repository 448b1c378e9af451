/*
 * Gives each interface test a world, a scaled canvas and an event system, and builds child
 * rectangles in one call. Tests derive from the fixture or alias it, add their elements under
 * canvasObject, and then lay out, send pointer events or run frames. The members are built in the
 * order written, so the world exists before the first object.
 */
#pragma once
// A screen-space canvas scaled from 1080×1920 with helpers to add rectangles under it.

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/register.h"

#include <gtest/gtest.h>

struct UiFixture : ::testing::Test {
    engine::World world;
    engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
    engine::ui::Canvas* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    engine::ui::CanvasScaler* scaler = canvasObject->AddComponent<engine::ui::CanvasScaler>();
    engine::ui::EventSystem* events =
        engine::GameObject::Create("EventSystem")->AddComponent<engine::ui::EventSystem>();

    UiFixture() {
        engine::ui::RegisterComponents();
        // Half the reference size in both directions, so one canvas unit is half a pixel.
        engine::render::Screen::SetSize(540, 960);
    }
    // The screen size is shared by all tests, so one that changed it must not leave it to the
    // next.
    ~UiFixture() override { engine::render::Screen::SetSize(540, 960); }

    /// A child with a RectTransform: anchors, pivot, position and size.
    engine::ui::RectTransform* AddRect(const char* name, engine::GameObject* parent, engine::Vec2 anchorMin,
                                       engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 position,
                                       engine::Vec2 size) {
        engine::GameObject* o = engine::GameObject::Create(name, &parent->GetTransform());
        auto* r = o->AddComponent<engine::ui::RectTransform>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->pivot = pivot;
        r->anchoredPosition = position;
        r->sizeDelta = size;
        return r;
    }
    /// A centred image of a size at a position (canvas units), raycast target on.
    engine::ui::Image* AddImage(const char* name, engine::GameObject* parent, engine::Vec2 position,
                                engine::Vec2 size) {
        // Both anchors lie on the parent's centre, so size is the plain size and position counts
        // from that centre.
        auto* r = AddRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return r->GetGameObject()->AddComponent<engine::ui::Image>();
    }
};
