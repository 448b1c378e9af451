/*
 * Turns a JSON settings document into an AdNetworkSettings value, starting from the struct's
 * defaults and overwriting a field only after its new value has been read and checked. Load
 * fetches and parses the text, then hands the document to FromJson, which runs one SettingsReader
 * over it: first the plain fields, then the outcome lists, then the search for unknown keys.
 * Faults become log warnings and are not returned, so a caller gets a usable value either way but
 * cannot tell from it whether something was rejected.
 */
#include "engine/sdk/ad_network_settings.h"

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/net/json.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace engine::sdk {
namespace {

// The position is the slot in failureSequence and matches the AdFormat values (interstitial 0,
// rewarded 1, banner 2, appOpen 3), so the two orders must change together.
constexpr std::array<std::string_view, 4> kSequenceKeys = {"interstitial", "rewarded", "banner", "appOpen"};
// A key that FromJson reads must be listed here as well, or UnknownKeys reports it as ignored
// although it was applied.
constexpr std::array<std::string_view, 11> kKnownKeys = {
    "fillRate", "loadDelaySeconds", "adSeconds", "showFails", "autoClose",      "bannerHeight",
    "revenue",  "platform",         "network",   "seed",      "failureSequence"};

std::optional<AdLoadOutcome> OutcomeNamed(std::string_view name) {
    if (name == "fill") return AdLoadOutcome::Fill;
    if (name == "nofill") return AdLoadOutcome::NoFill;
    if (name == "fail") return AdLoadOutcome::Fail;
    return std::nullopt;
}

// Reads the document one field at a time through the engine's field codecs: a fault is logged as one
// line and only that field keeps its default, so one slip in a hand-edited file does not undo the rest.
class SettingsReader {
public:
    SettingsReader(const Json& doc, const std::string& file) : doc_(doc), file_(file) {}

    /// Reads `key` into `out` when present; numbers must also lie in [min, max].
    template <class T>
    void operator()(const char* key, T& out, double min = std::numeric_limits<double>::lowest(),
                    double max = std::numeric_limits<double>::max()) {
        auto it = doc_.find(key);
        if (it == doc_.end()) return;
        ReadContext ctx(file_);
        ReadContext::Scope scope(ctx, key);
        // The codec works on a copy, so a read that fails halfway leaves the default in `out`
        // untouched.
        T value = out;
        if (!FieldCodec<T>::Read(*it, value, ctx)) return Report(ctx);
        // bool counts as arithmetic in C++ and is excluded by name; for it and for text the bounds
        // are not looked at.
        if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
            // Both ends are allowed: with 0 to 1, a fillRate of 1 passes and 1.2 keeps the
            // default.
            if (static_cast<double>(value) < min || static_cast<double>(value) > max) {
                ctx.Fail(it->dump() + " is out of range: expected " +
                         (max < std::numeric_limits<double>::max()
                              ? Log::Concat("a number from ", min, " to ", max)
                              : Log::Concat("a number not below ", min)));
                return Report(ctx);
            }
        }
        out = value;
    }

    /// Reads the per-format outcome lists; a faulty list keeps its default (empty).
    void Sequences(std::array<std::vector<AdLoadOutcome>, 4>& out) {
        auto it = doc_.find("failureSequence");
        if (it == doc_.end()) return;
        // A value of the wrong type costs all four lists but gives a single warning.
        if (!it->is_object()) {
            ReadContext ctx(file_);
            ReadContext::Scope scope(ctx, "failureSequence");
            ctx.Fail("expected an object of lists");
            return Report(ctx);
        }
        for (std::size_t i = 0; i < kSequenceKeys.size(); ++i) {
            auto list = it->find(std::string(kSequenceKeys[i]));
            if (list == it->end()) continue;
            // Each list has its own context, so a fault in "rewarded" is reported alone and a good
            // "interstitial" list is still taken.
            ReadContext ctx(file_);
            ReadContext::Scope scope(ctx, "failureSequence");
            ReadContext::Scope format(ctx, std::string(kSequenceKeys[i]));
            if (auto outcomes = Outcomes(*list, ctx))
                out[i] = std::move(*outcomes);
            else
                Report(ctx);
        }
    }

    /// Reports every key the settings do not have (a misspelt one would otherwise do nothing).
    void UnknownKeys() {
        ReportUnknown(doc_, kKnownKeys, "");
        auto sequences = doc_.find("failureSequence");
        // A failureSequence that is no object was already reported by Sequences, so it is passed
        // over here.
        if (sequences != doc_.end() && sequences->is_object())
            ReportUnknown(*sequences, kSequenceKeys, "failureSequence");
    }

private:
    // All or nothing: one bad name rejects the whole list, since dropping just that entry would
    // shift the later outcomes to earlier loads.
    static std::optional<std::vector<AdLoadOutcome>> Outcomes(const Json& list, ReadContext& ctx) {
        std::vector<std::string> names;
        if (!FieldCodec<std::vector<std::string>>::Read(list, names, ctx)) return std::nullopt;
        std::vector<AdLoadOutcome> outcomes;
        for (std::size_t n = 0; n < names.size(); ++n) {
            auto outcome = OutcomeNamed(names[n]);
            if (!outcome) {
                // Adds the position to the reported path: a bad second name in the banner list is
                // reported under /failureSequence/banner/1.
                ReadContext::Scope entry(ctx, std::to_string(n));
                ctx.Fail(list[n].dump() + " is not fill, nofill or fail");
                return std::nullopt;
            }
            outcomes.push_back(*outcome);
        }
        return outcomes;
    }
    template <std::size_t N>
    void ReportUnknown(const Json& object, const std::array<std::string_view, N>& known, const char* parent) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::find(known.begin(), known.end(), it.key()) != known.end()) continue;
            ReadContext ctx(file_);
            // The optional keeps the parent's scope alive until the end of the loop body; a Scope
            // declared inside the `if` would end before Fail runs. An empty `parent` means the top
            // level.
            std::optional<ReadContext::Scope> outer;
            if (*parent) outer.emplace(ctx, parent);
            ReadContext::Scope scope(ctx, it.key());
            ctx.Fail("unknown field \"" + it.key() + "\"");
            Log::Warning(ctx.Error(), "; ignored");
        }
    }
    static void Report(const ReadContext& ctx) { Log::Warning(ctx.Error(), "; keeping the default"); }

    // Both members are references, so the document and the file name must outlive the reader.
    const Json& doc_;
    const std::string& file_;
};

} // namespace

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial:
        return "INTER";
    case AdFormat::Rewarded:
        return "REWARDED";
    case AdFormat::Banner:
        return "BANNER";
    case AdFormat::AppOpen:
        return "APPOPEN";
    }
    // Reached only by a value cast from outside the enumerators.
    return "INTER";
}

AdNetworkSettings AdNetworkSettings::FromJson(const Json& doc, const std::string& file) {
    AdNetworkSettings s;
    if (!doc.is_object()) {
        ReadContext ctx(file);
        ctx.Fail("expected an object");
        Log::Warning(ctx.Error(), "; using the defaults");
        return s;
    }
    SettingsReader read(doc, file);
    read("fillRate", s.fillRate, 0, 1);
    read("loadDelaySeconds", s.loadDelaySeconds, 0, kMaxSeconds);
    read("adSeconds", s.adSeconds, 0, kMaxSeconds);
    read("showFails", s.showFails);
    read("autoClose", s.autoClose);
    read("bannerHeight", s.bannerHeight, 0, 960);
    read("revenue", s.revenue, 0);
    read("platform", s.platform);
    read("network", s.network);
    read("seed", s.seed);
    read.Sequences(s.failureSequence);
    read.UnknownKeys();
    return s;
}

AdNetworkSettings AdNetworkSettings::Load(std::string_view resourcePath) {
    auto text = Resources::Load<TextAsset>(resourcePath);
    if (!text) return {};
    auto doc = ParseJson(text->text, resourcePath);
    if (!doc) return {};
    // Warnings name the asset's file when it has one and the resource path otherwise. A temporary
    // string made here lives until FromJson returns, which covers the reader's reference to it.
    return FromJson(*doc, text->File().empty() ? std::string(resourcePath) : text->File());
}

} // namespace engine::sdk
