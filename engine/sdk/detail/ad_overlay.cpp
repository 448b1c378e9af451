/*
 * Builds the full-screen card and the bottom banner out of UI objects in code and drives the
 * network once a frame. Both builders start from a canvas root that outlives scene loads and hang
 * nested rectangles, panels and labels under it, placed in reference-screen units. Input goes back
 * through the AdNetwork singleton: the card reports a click and the corner button a close, while
 * the driver component passes on frame time. The overlay's view keeps references to its two texts,
 * so later countdown changes rewrite them and rebuild nothing.
 */
#include "engine/sdk/detail/ad_overlay.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/sdk/ad_network.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::sdk::detail {
namespace {

// One palette with the game: warm yellow card, deep ink outline, mint button.
constexpr Color kInk{0.13f, 0.11f, 0.20f, 1};
constexpr Color kCard{1.00f, 0.84f, 0.30f, 1};
constexpr Color kButton{0.45f, 0.86f, 0.62f, 1};
constexpr Color kDim{0.05f, 0.04f, 0.10f, 0.78f};
constexpr int kOverlayOrder = 32000; // above every canvas the game uses

// The single driver slot; EnsureDriver tests it before creating another object.
Ref<AdNetworkDriver>& Driver() {
    static Ref<AdNetworkDriver> driver;
    return driver;
}

// With equal anchors `size` is the rectangle's own size; with anchors spread apart it is added to
// the anchored span, so {0, 0} fills the parent exactly. The pivot is the centre unless the caller
// changes it afterwards.
ui::RectTransform* AddRect(const char* name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                           Vec2 position, Vec2 size) {
    GameObject* object = GameObject::Create(name, &parent->GetTransform());
    auto* rect = object->AddComponent<ui::RectTransform>();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

// `size` is the fill without the outline: the 860 by 1100 card with outline 14 gets a border of
// 888 by 1128. The border's image is returned, so buttons and children belong on that outer
// object, and children added later draw over the fill.
ui::Image* AddPanel(const char* name, GameObject* parent, Vec2 position, Vec2 size, Color fill,
                    float outline) {
    // A thick outline is the same rectangle, larger and in ink, drawn first.
    auto* border = AddRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position,
                           {size.x + 2 * outline, size.y + 2 * outline});
    border->GetGameObject()->AddComponent<ui::Image>()->color = kInk;
    auto* inner = AddRect("Fill", border->GetGameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    auto* image = inner->GetGameObject()->AddComponent<ui::Image>();
    image->color = fill;
    // The fill lets taps through to the border, the object that carries any button.
    image->raycastTarget = false;
    return border->GetGameObject()->GetComponent<ui::Image>();
}

ui::Text* AddLabel(const char* name, GameObject* parent, Vec2 position, Vec2 size, const std::string& text,
                   float fontSize, Color color) {
    auto* rect = AddRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    auto* label = rect->GetGameObject()->AddComponent<ui::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    // Text never takes taps, so a label cannot cover the button it sits on.
    label->raycastTarget = false;
    return label;
}

GameObject* NewCanvas(const char* name) {
    GameObject* root = GameObject::Create(name);
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->sortingOrder = kOverlayOrder;
    auto* scaler = root->AddComponent<ui::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    DontDestroyOnLoad(root);
    return root;
}

} // namespace

// Unscaled time keeps the network ticking while the game's time scale is zero.
void AdNetworkDriver::Update() {
    AdNetwork::Instance().Tick(Time::UnscaledDeltaTime());
}

// Rounds up, so 4.2 shows "5" and 0.3 still shows "1"; the number disappears only at zero or
// below, when the caption changes too. A text that no longer resolves is skipped.
void AdOverlayView::SetRemaining(float seconds, bool rewarded) {
    if (ui::Text* text = countdown.Get())
        text->text = seconds > 0 ? std::to_string(static_cast<int>(std::ceil(seconds))) : "";
    if (ui::Text* text = caption.Get()) {
        if (seconds > 0)
            text->text = rewarded ? "Watch to the end for your reward" : "The game goes on in a moment";
        else
            text->text = rewarded ? "Reward earned!" : "Thanks for watching";
    }
}

// Safe to repeat: does nothing without a world or while the slot holds a driver.
void EnsureDriver() {
    if (!World::Exists() || Driver()) return;
    GameObject* object = GameObject::Create("AdNetwork");
    DontDestroyOnLoad(object);
    Driver() = Ref<AdNetworkDriver>(object->AddComponent<AdNetworkDriver>());
}

GameObject* BuildAdOverlay(AdFormat format, float seconds) {
    GameObject* root = NewCanvas("AdOverlay");
    // The dimmed backdrop catches every tap, so nothing reaches the game while the card is up.
    auto* backdrop = AddRect("Backdrop", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdrop->GetGameObject()->AddComponent<ui::Image>()->color = kDim;

    ui::Image* card = AddPanel("Card", root, {0, 0}, {860, 1100}, kCard, 14);
    GameObject* cardObject = card->GetGameObject();
    auto* cardButton = cardObject->AddComponent<ui::Button>();
    cardButton->onClick.AddListener([] { AdNetwork::Instance().Click(); });

    bool rewarded = format == AdFormat::Rewarded;
    const char* title = rewarded                      ? "REWARDED VIDEO"
                        : format == AdFormat::AppOpen ? "WELCOME BACK"
                                                      : "TEST AD";
    // The title sits below the close button's corner on one line, so the longest never runs into it.
    AddLabel("Title", cardObject, {0, 320}, {760, 120}, title, 68, kInk);
    AddLabel("Body", cardObject, {0, 170}, {760, 160}, "An advertisement from the local test network", 44,
             kInk);
    ui::Image* ring = AddPanel("Countdown", cardObject, {0, -60}, {260, 260}, Color::White(), 12);
    // AddPanel leaves the border catching taps; here it would cover the card's button.
    ring->raycastTarget = false;
    auto* view = root->AddComponent<AdOverlayView>();
    view->countdown =
        Ref<ui::Text>(AddLabel("Seconds", ring->GetGameObject(), {0, 0}, {240, 240}, "", 140, kInk));
    view->caption = Ref<ui::Text>(AddLabel("Caption", cardObject, {0, -300}, {760, 120}, "", 44, kInk));

    // The card's fill reaches 430 by 550 from its centre. This button with its outline ends at 420
    // by 545, just inside the corner, and its lower edge at 415 clears the title's top at 380.
    ui::Image* close = AddPanel("Close", cardObject, {355, 480}, {110, 110}, kButton, 10);
    close->GetGameObject()->AddComponent<ui::Button>()->onClick.AddListener(
        [] { AdNetwork::Instance().Close(); });
    AddLabel("X", close->GetGameObject(), {0, 0}, {110, 110}, "X", 68, kInk);
    // Fills both texts before the first frame, so it must follow the two assignments to the view.
    view->SetRemaining(seconds, rewarded);
    return root;
}

GameObject* BuildBanner(float height) {
    GameObject* root = NewCanvas("AdBanner");
    // The strip spans the screen's width whatever its shape, so nothing of the game hides beside it; its
    // ink edge is part of its height.
    constexpr float kEdge = 8;
    auto* strip = AddRect("Strip", root, {0, 0}, {1, 0}, {0, 0}, {0, height});
    // A bottom pivot makes the strip grow upwards from the screen's lower edge.
    strip->pivot = {0.5f, 0};
    strip->GetGameObject()->AddComponent<ui::Image>()->color = kInk;
    // Eight units shorter and shifted down by four, the fill leaves the whole ink edge on top: at
    // height 150 it covers 0 to 142.
    auto* fill = AddRect("Fill", strip->GetGameObject(), {0, 0}, {1, 1}, {0, -kEdge / 2}, {0, -kEdge});
    auto* image = fill->GetGameObject()->AddComponent<ui::Image>();
    image->color = kButton;
    image->raycastTarget = false;
    // The font follows the strip up to a cap: 45 at height 100, 54 from height 120 on.
    AddLabel("Label", strip->GetGameObject(), {0, 0}, {1000, height * 0.9f}, "TEST BANNER",
             std::min(54.0f, height * 0.45f), kInk);
    return root;
}

} // namespace engine::sdk::detail
