/*
 * Tests the event system from its ordered list up to the components that use it. PriorityList
 * fixes the order of calls, EventDispatcher delivers an event to its listeners in that order, and
 * EventListener and EventDataBinder register with the dispatcher when their object becomes active.
 * The dispatcher tests share one global instance, so the Bus fixture clears it before and after
 * each of them. Recorders append their names to a common log, which turns the order of calls into
 * a list that can be compared. Components adds a world and a target object whose members a binder
 * can write.
 */
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "toolkit/delegate.h"
#include "toolkit/event_data_binder.h"
#include "toolkit/event_dispatcher.h"
#include "toolkit/event_listener.h"
#include "toolkit/priority_list.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

using toolkit::EventDataBinder;
using toolkit::EventDispatcher;
using toolkit::EventListener;
using toolkit::EventName;
using toolkit::EventTypeComparer;
using toolkit::ParseEventName;
using toolkit::PriorityList;

namespace {

// Order and identity are separate here: CompareTo looks at the priority, equality at the id alone.
// A probe such as {0, 3} therefore matches the item with id 3 whatever its priority.
struct Item {
    int priority;
    int id;
    int CompareTo(const Item& other) const { return priority - other.priority; }
    bool operator==(const Item& other) const { return id == other.id; }
    std::string ToString() const { return std::to_string(id); }
};

std::vector<int> Ids(const PriorityList<Item>& list) {
    std::vector<int> ids;
    for (const Item& item : list)
        ids.push_back(item.id);
    return ids;
}

TEST(PriorityList, AddFollowsTheInsertionRules) {
    struct Case {
        const char* name;
        std::vector<int> priorities; // added in order; ids count from 1
        std::vector<int> order;
    };
    // The ends are tested before any search, the front first: with equal priorities throughout, a
    // new item matches both ends and goes to the front. In {1, 3, 3, 3, 9, 3} the third and fourth
    // items equal the last one and go behind it. The 9 then takes the back, so the sixth item is
    // searched for and lands in front of the first 3, giving 1, 6, 2, 3, 4, 5.
    const Case cases[] = {
        {"equal priorities: newest first", {0, 0, 0}, {3, 2, 1}},
        {"lower than all goes to the front", {5, 6, 1}, {3, 1, 2}},
        {"higher than all goes to the back", {5, 6, 9}, {1, 2, 3}},
        {"equal to the first goes in front of it", {5, 9, 5}, {3, 1, 2}},
        {"equal to the last goes behind it", {1, 5, 5}, {1, 2, 3}},
        {"between two goes between", {1, 9, 4}, {1, 3, 2}},
        {"bisect: in front of the first that is not smaller", {1, 3, 3, 3, 9, 3}, {1, 6, 2, 3, 4, 5}},
        {"bisect: among many", {0, 10, 20, 30, 40, 25}, {1, 2, 3, 6, 4, 5}},
    };
    for (const Case& c : cases) {
        PriorityList<Item> list;
        for (std::size_t i = 0; i < c.priorities.size(); ++i)
            list.Add({c.priorities[i], static_cast<int>(i) + 1});
        EXPECT_EQ(Ids(list), c.order) << c.name;
    }
}

TEST(PriorityList, CopyIsIndependentAndListOperationsForward) {
    PriorityList<Item> list;
    for (int i = 1; i <= 4; ++i)
        list.Add({i, i});
    PriorityList<Item> copy = list.Copy();
    // Takes out id 1 from the original. Removing id 3 and then everything above priority 3 leaves
    // just id 2, while the copy keeps its four items for the searches below.
    list.RemoveAt(0);
    EXPECT_EQ(copy.Count(), 4u);
    EXPECT_TRUE(list.Remove({0, 3}));
    EXPECT_FALSE(list.Contains({0, 3}));
    EXPECT_EQ(list.RemoveAll([](const Item& item) { return item.priority > 3; }), 1u);
    EXPECT_EQ(Ids(list), std::vector<int>{2});
    EXPECT_EQ(copy.Find([](const Item& item) { return item.priority > 1; })->id, 2);
    EXPECT_EQ(copy.FindLast([](const Item& item) { return item.priority > 1; })->id, 4);
    // ToString puts a space after each item, the last one included.
    EXPECT_EQ(copy.ToString(), "1 2 3 4 ");
}

// Handlers that record who was called, as components would.
struct Recorder {
    // Points to the fixture's log, shared by its recorders, so that the entries show the order
    // between them.
    std::vector<std::string>* log;
    std::string name;
    void On(EventName, const std::any&) { log->push_back(name); }
};

class Bus : public ::testing::Test {
protected:
    // The dispatcher outlives a test, so listeners or a pause left by an earlier one would change
    // the result here.
    void SetUp() override {
        bus.RemoveAllListeners();
        bus.Paused = false;
        engine::Log::SetEcho(false);
    }
    void TearDown() override {
        // The handlers hold addresses of recorders that die with the fixture, so they must leave
        // the global bus first.
        bus.RemoveAllListeners();
        engine::Log::SetEcho(true);
    }
    // Pairs the recorder's address with its method. Two handlers made from the same recorder count
    // as the same one, which lets a test remove a listener with a freshly made handler.
    EventDispatcher::Handler HandlerOf(Recorder& r) { return {&r, &Recorder::On}; }

    EventDispatcher& bus = EventDispatcher::Instance();
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"}, c{&log, "c"}, d{&log, "d"};
};

TEST_F(Bus, TheNewestListenerOfEqualPriorityIsCalledFirst) {
    bus.AddListener(EventName::DogDead, HandlerOf(a), 0);
    bus.AddListener(EventName::DogDead, HandlerOf(b), 0);
    bus.AddListener(EventName::DogDead, HandlerOf(c), 0);
    bus.Dispatch(EventName::DogDead, {});
    EXPECT_EQ(log, (std::vector<std::string>{"c", "b", "a"}));
}

// A dispatcher made later (a test's, a tool's) is a bus of its own: the game's listeners stay, and
// neither bus hears the other's events.
TEST_F(Bus, EachDispatcherKeepsItsOwnListeners) {
    bus.AddListener(EventName::DogDead, HandlerOf(a));
    EventDispatcher other;
    EXPECT_EQ(bus.ListenerCount(EventName::DogDead), 1u);
    EXPECT_EQ(other.ListenerCount(EventName::DogDead), 0u);
    other.AddListener(EventName::DogDead, HandlerOf(b));
    // The recorder is already on the global bus, but duplicates are looked for within one
    // dispatcher. Being the newest at equal priority, it is called before b.
    other.AddListener(EventName::DogDead, HandlerOf(a)); // no duplicate across buses
    bus.Dispatch(EventName::DogDead, {});
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    log.clear();
    other.Dispatch(EventName::DogDead, {});
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    other.RemoveAllListeners();
    EXPECT_EQ(bus.ListenerCount(EventName::DogDead), 1u);
}

TEST_F(Bus, PrioritiesOrderTheCalls) {
    bus.AddListener(EventName::DogDead, HandlerOf(a), 5);
    bus.AddListener(EventName::DogDead, HandlerOf(b), 10);
    bus.AddListener(EventName::DogDead, HandlerOf(c), 10); // equal to the last: after it
    bus.AddListener(EventName::DogDead, HandlerOf(d), 5);  // equal to the first: before it
    bus.Dispatch(EventName::DogDead, {});
    EXPECT_EQ(log, (std::vector<std::string>{"d", "a", "b", "c"}));
}

TEST_F(Bus, ADuplicateRegistrationWarnsOnceAndIsCalledOnce) {
    // The count runs on across tests, so the check compares with its value at the start.
    std::size_t warnings = engine::Log::Count(engine::LogLevel::Warning);
    bus.AddListener(EventName::ItemStoryClick, HandlerOf(a));
    bus.AddListener(EventName::ItemStoryClick, {&a, &Recorder::On}); // a new handler of the same pair
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Warning), warnings + 1);
    EXPECT_NE(engine::Log::Tail(1).at(0).find("PriorityEventDispatcher::AddListener : (ItemStoryClick, "),
              std::string::npos);
    EXPECT_NE(engine::Log::Tail(1).at(0).find(") already added"), std::string::npos);
    bus.Dispatch(EventName::ItemStoryClick, 1);
    EXPECT_EQ(log, std::vector<std::string>{"a"});
}

TEST(TypeNames, LogsNameTheGameTypesByTheirClassNames) {
    struct Case {
        const std::type_info& type;
        const char* printed;
    };
    // The toolkit namespace is dropped from the printed names, even inside template arguments,
    // while engine, Core and std stay.
    const std::vector<Case> cases = {
        {typeid(EventDispatcher), "EventDispatcher"},
        {typeid(std::vector<EventName>), "std::vector<EventName, std::allocator<EventName> >"},
        {typeid(engine::GameObject), "engine::GameObject"},
        {typeid(Core::Delegate<EventName>), "Core::Delegate<EventName>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Core::detail::DemangledName(c.type), c.printed);
}

// A dispatch works on the listeners it started with, so handlers may add and remove others while
// it runs. Such changes take effect from the next dispatch.
TEST_F(Bus, ChangesDuringADispatchDoNotChangeWhoHearsIt) {
    struct Remover {
        EventDispatcher* bus;
        EventDispatcher::Handler victim, newcomer;
        std::vector<std::string>* log;
        void On(EventName, const std::any&) {
            log->push_back("remover");
            bus->RemoveListener(EventName::DogDead, victim);
            bus->AddListener(EventName::DogDead, newcomer);
        }
    } remover{&bus, HandlerOf(a), HandlerOf(c), &log};
    bus.AddListener(EventName::DogDead, HandlerOf(a));
    // Added after a at equal priority, so it runs first and removes a before a's turn has come.
    bus.AddListener(EventName::DogDead, {&remover, &Remover::On});
    bus.Dispatch(EventName::DogDead, {});
    EXPECT_EQ(log, (std::vector<std::string>{"remover", "a"}));
    log.clear();
    bus.Dispatch(EventName::DogDead, {});
    // The newcomer is now the newest and goes first. The remover runs again, but a is already gone
    // and c is already registered, so the list stays as it is.
    EXPECT_EQ(log, (std::vector<std::string>{"c", "remover"}));
}

TEST_F(Bus, NestedDispatchesAreDeliveredAtOnce) {
    struct Relay {
        EventDispatcher* bus;
        std::vector<std::string>* log;
        void On(EventName, const std::any&) {
            log->push_back("relay in");
            // Runs b to its end before returning, which puts b between the two relay entries; a
            // queue would put it after them.
            bus->Dispatch(EventName::SetItemX, {});
            log->push_back("relay out");
        }
    } relay{&bus, &log};
    bus.AddListener(EventName::DogDead, {&relay, &Relay::On});
    bus.AddListener(EventName::SetItemX, HandlerOf(b));
    bus.Dispatch(EventName::DogDead, {});
    EXPECT_EQ(log, (std::vector<std::string>{"relay in", "b", "relay out"}));
}

// The first call removes a listener and re-dispatches the same event, the second empties the table:
// the inner dispatch hears the changed list, the outer one still hears everyone it started with.
TEST_F(Bus, ADispatchKeepsItsListenersThroughNestedChangesAndAClearedTable) {
    struct Meddler {
        EventDispatcher* bus;
        EventDispatcher::Handler victim;
        std::vector<std::string>* log;
        int calls = 0;
        void On(EventName, const std::any&) {
            log->push_back("meddler");
            // The counter ends the recursion: the second call comes from the inner dispatch and
            // clears the table instead of dispatching again.
            if (++calls == 1) {
                bus->RemoveListener(EventName::DogDead, victim);
                bus->Dispatch(EventName::DogDead, {});
            } else {
                bus->RemoveAllListeners();
            }
        }
    } meddler{&bus, HandlerOf(a), &log};
    bus.AddListener(EventName::DogDead, HandlerOf(a));
    bus.AddListener(EventName::DogDead, HandlerOf(b));
    bus.AddListener(EventName::DogDead, {&meddler, &Meddler::On});
    bus.Dispatch(EventName::DogDead, {});
    // The outer dispatch starts with meddler, b, a. Its first call removes a and starts the inner
    // dispatch with meddler and b. There the second call clears the table, yet b is still called;
    // then the outer one goes on with its own b and a.
    EXPECT_EQ(log, (std::vector<std::string>{"meddler", "meddler", "b", "b", "a"}));
    EXPECT_EQ(bus.ListenerCount(EventName::DogDead), 0u);
}

TEST_F(Bus, PausedDropsEventsAndUnknownRemovalsChangeNothing) {
    bus.AddListener(EventName::DogDead, HandlerOf(a));
    bus.Paused = true;
    // An event sent during a pause is dropped and not kept for later: the log is still empty after
    // the pause ends.
    bus.Dispatch(EventName::DogDead, {});
    bus.Paused = false;
    EXPECT_TRUE(log.empty());
    std::size_t lines = engine::Log::TailLines(2000).size();
    // One removal names an event without listeners, the other a handler that was never added to
    // this event. Both must leave the log and the listener a untouched.
    bus.RemoveListener(EventName::UpdateStarRate, HandlerOf(a));
    bus.RemoveListener(EventName::DogDead, HandlerOf(b));
    EXPECT_EQ(engine::Log::TailLines(2000).size(), lines);
    bus.Dispatch(EventName::DogDead, std::any(std::string("payload")));
    EXPECT_EQ(log, std::vector<std::string>{"a"});
    bus.RemoveListener(EventName::DogDead, HandlerOf(a));
    EXPECT_EQ(bus.ListenerCount(EventName::DogDead), 0u);
}

TEST(EventNames, NamesMatchExactlyAndCaseSensitively) {
    EXPECT_EQ(ParseEventName("BeeTakeDamage"), EventName::BeeTakeDamage);
    EXPECT_EQ(ParseEventName("selectItemX"), EventName::selectItemX);
    EXPECT_FALSE(ParseEventName("beetakedamage"));
    // Digits are not taken as an enum value; a name is required.
    EXPECT_FALSE(ParseEventName("3"));
    EXPECT_EQ(ToString(EventName::OnClaimDailyGiftClick), "OnClaimDailyGiftClick");
    // Ties the enum to its numbers: DogDead has to stay 8, and the hash of ButtonInShopClick has
    // to stay 9. Inserting an event before them would fail here.
    EXPECT_TRUE(EventTypeComparer().Equals(EventName::DogDead, static_cast<EventName>(8)));
    EXPECT_EQ(EventTypeComparer().GetHashCode(EventName::ButtonInShopClick), 9);
}

// A component whose data a binder can write: a field, a property and a read-only property.
struct Target : engine::Component {
    std::string label;
    int count = 0;
    // Not listed among the fields below, so a binder reaches it through the Caption property and
    // its setter.
    std::string caption;
    std::string Caption() const { return caption; }
    void SetCaption(std::string value) { caption = std::move(value); }
    int Total() const { return count; }
    static void DescribeFields(engine::FieldList<Target>& f) {
        f("label", &Target::label)("count", &Target::count);
    }
    // Caption has a getter and a setter. Total has a getter alone, which makes it the read-only
    // case for the binder errors.
    static void DescribeProperties(Properties::List<Target>& p) {
        p("Caption", &Target::Caption, &Target::SetCaption)("Total", &Target::Total);
    }
};

class Components : public Bus {
protected:
    // Resets the bus first, then registers Target twice: once as a component type and once for its
    // properties, which a binder looks up by name.
    void SetUp() override {
        Bus::SetUp();
        engine::Registry::Register<Target>("Target");
        Properties::Register<Target>();
    }
    // Builds the binder on an inactive object, because binding happens on activation and needs the
    // event, field and component to be in place. A null target becomes an empty reference, the
    // case of a binder without a component.
    EventDataBinder* MakeBinder(const std::string& event, const std::string& field,
                                engine::Component* target) {
        engine::GameObject* object = engine::GameObject::Create("Binder");
        object->SetActive(false);
        auto* binder = object->AddComponent<EventDataBinder>();
        binder->eventName = event;
        binder->field = field;
        binder->component =
            target ? engine::Ref<engine::Component>(target) : engine::Ref<engine::Component>();
        object->SetActive(true);
        return binder;
    }
    // Comes before the target, whose initializer creates an object and so runs after the world is
    // made.
    engine::World world;
    Target* target = engine::GameObject::Create("Target")->AddComponent<Target>();
};

TEST_F(Components, AnEventListenerRunsItsActionWhileEnabled) {
    engine::GameObject* object = engine::GameObject::Create("Listener");
    object->SetActive(false);
    auto* listener = object->AddComponent<EventListener>();
    listener->eventName = "DogDead";
    int heard = 0;
    // The action takes no arguments, so the payload of 5 is dropped and just the call is counted.
    listener->handler.Subscribe(Core::Action([&] { ++heard; }));
    object->SetActive(true);
    bus.Dispatch(EventName::DogDead, std::any(5));
    EXPECT_EQ(heard, 1);
    listener->SetEnabled(false);
    bus.Dispatch(EventName::DogDead, {});
    EXPECT_EQ(heard, 1);
}

TEST_F(Components, AnEventListenerWithoutAnEventNeverListensAndSaysNothing) {
    // The literal NONE, an unknown name, a name in the wrong case and an empty name all end as
    // EventName::NONE. That value means no registration, and unlike a binder the listener logs
    // nothing about it.
    for (const char* name : {"NONE", "NoSuchEvent", "dogdead", ""}) {
        std::size_t lines = engine::Log::TailLines(2000).size();
        engine::GameObject* object = engine::GameObject::Create("Listener");
        object->SetActive(false);
        auto* listener = object->AddComponent<EventListener>();
        listener->eventName = name;
        object->SetActive(true);
        EXPECT_EQ(listener->eventType, EventName::NONE) << name;
        EXPECT_EQ(engine::Log::TailLines(2000).size(), lines) << name;
    }
    EXPECT_EQ(bus.ListenerCount(EventName::NONE), 0u);
}

TEST_F(Components, ABinderWritesThePayloadIntoAFieldOrProperty) {
    EventDataBinder* intoField = MakeBinder("ItemStoryClick", "count", target);
    bus.Dispatch(EventName::ItemStoryClick, std::any(4));
    EXPECT_EQ(target->count, 4);

    EventDataBinder* formatted = MakeBinder("UpdateStarRate", "label", target);
    // Set after the binder has become active, so the format is read when an event arrives and not
    // when the binder registers.
    formatted->format = true;
    formatted->formatter.format = "{0} stars";
    bus.Dispatch(EventName::UpdateStarRate, std::any(5));
    EXPECT_EQ(target->label, "5 stars");

    // Goes through SetCaption, since Caption is a property and not a listed field.
    MakeBinder("ItemDogInShopUpdateState", "Caption", target);
    bus.Dispatch(EventName::ItemDogInShopUpdateState, std::any(std::string("Husky")));
    EXPECT_EQ(target->caption, "Husky");

    // A disabled binder leaves the target alone, so the count stays at 4 although 9 is sent.
    intoField->SetEnabled(false);
    bus.Dispatch(EventName::ItemStoryClick, std::any(9));
    EXPECT_EQ(target->count, 4);
}

TEST_F(Components, ABinderThatCannotBindLogsWhyAndRegistersNothing) {
    struct Case {
        const char* event;
        const char* field;
        bool withTarget;
        std::vector<std::string> expected; // pieces of the error line
    };
    // Two kinds of failure: a member that is read-only or does not exist is reported with the
    // reason, while a bad event, an absent component or an empty field name shares one general
    // message.
    const std::vector<Case> cases = {
        {"DogDead", "Total", true, {"Cannot find member: ", "Property \"Total\" of Target is not writable"}},
        {"DogDead",
         "missing",
         true,
         {"Cannot find member: ", "Cannot find field or property named \"missing\" of type Target"}},
        {"NotAnEvent", "count", true, {"Either event type, component or target field is not valid"}},
        {"NONE", "count", true, {"Either event type, component or target field is not valid"}},
        {"DogDead", "count", false, {"Either event type, component or target field is not valid"}},
        {"DogDead", "", true, {"Either event type, component or target field is not valid"}},
    };
    for (const Case& c : cases) {
        std::size_t errors = engine::Log::Count(engine::LogLevel::Error);
        MakeBinder(c.event, c.field, c.withTarget ? target : nullptr);
        // Exactly one error per binder, so the last log line is the one that belongs to this case.
        EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), errors + 1) << c.field;
        std::string line = engine::Log::Tail(1).at(0);
        for (const std::string& piece : c.expected)
            EXPECT_NE(line.find(piece), std::string::npos) << line;
    }
    EXPECT_EQ(bus.ListenerCount(EventName::DogDead), 0u);
}

} // namespace
