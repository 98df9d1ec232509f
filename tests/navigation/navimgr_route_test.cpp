// The route search over warp links, on graphs made here with their start
// and target links given.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "navigation/navi_map.h"
#include "navigation/navimgr.h"

namespace {

// The manager is one shared object, so whatever a test adds to it, maps, links and target, would
// reach the next test if TearDown did not destroy it.
class NaviRouteTest : public ::testing::Test {
protected:
    void TearDown() override { DestroyCNaviMgr(); }

    // The manager takes over the map. Code 5001 makes a plain map, which a search enters once; the
    // first test passes 5002 to get the other kind.
    CNavi_Map* Map(const std::string& name, int32_t code = 5001) {
        return navi_.AddMap(std::make_unique<CNavi_Map>(0, name, name, 100, 100, code));
    }
    CNavi_Link* Link(CNavi_Map* from, CNavi_Map* to, int32_t type = 200) {
        auto link = std::make_unique<CNavi_Link>(type, 0, "link", "", 1, 1, from, to, 2, 2);
        CNavi_Link* raw = link.get();
        from->AddLink(std::move(link));
        return raw;
    }
    // The whole target map is the goal. The cost is returned and the links come back through
    // route; dir is the direction some link types ask for.
    int32_t Find(std::vector<CNavi_Link*>& route, bool a = false, bool b = false, bool c = false, int32_t dir = 0) {
        return navi_.FindRoute(route, true, a, b, c, dir);
    }

    CNaviMgr& navi_ = InstanceCNaviMgr();
};

TEST_F(NaviRouteTest, TheCheapestRouteOfTheFirstLevelThatArrives) {
    // The target is no plain map: every link of the level may enter it.
    CNavi_Map *s = Map("s"), *a = Map("a"), *b = Map("b"), *c = Map("c"), *d = Map("d"), *t = Map("t", 5002);
    CNavi_Link *sa = Link(s, a), *sb = Link(s, b), *at = Link(a, t), *bt = Link(b, t);
    CNavi_Link *sc = Link(s, c), *cd = Link(c, d), *dt = Link(d, t);
    sa->AddPass({at, 200});
    sb->AddPass({bt, 100});
    sc->AddPass({cd, 1});
    cd->AddPass({dt, 1});
    navi_.m_startLinks = {{sa, 100}, {sb, 150}, {sc, 1}};
    navi_.SetRouteTarget(t, -1, -1);
    std::vector<CNavi_Link*> route;
    // 300 and 250 at the second level; the route of three links costing 3 is never reached.
    EXPECT_EQ(Find(route), 250);
    // sb costs 150 and its pass to bt 100, so 250 beats 100 + 200 over sa, although sa was listed
    // first.
    EXPECT_EQ(route, (std::vector<CNavi_Link*>{sb, bt}));
    EXPECT_EQ(navi_.m_bestCost, 50000) << "left as no search runs";
    EXPECT_TRUE(navi_.m_routeSteps.empty());
    EXPECT_EQ(at->GetRouteStep(), 0);

    // Equal costs: the step appended first.
    navi_.m_startLinks = {{sa, 150}, {sb, 250}};
    // The old passes go first, so that both routes now cost 450: 150 + 300 over sa and 250 + 200
    // over sb.
    sb->ClearPasses();
    sb->AddPass({bt, 200});
    sa->ClearPasses();
    sa->AddPass({at, 300});
    EXPECT_EQ(Find(route), 450);
    EXPECT_EQ(route, (std::vector<CNavi_Link*>{sa, at}));

    // Without the whole map as target, the target links carry the last walk.
    navi_.m_targetLinks = {{bt, 1}};
    // Only bt is a target link, so arriving by at no longer counts although it enters t as well:
    // 250 + 200 + 1 for the last walk.
    EXPECT_EQ(navi_.FindRoute(route, false, false, false, false, 0), 451);
    EXPECT_EQ(route, (std::vector<CNavi_Link*>{sb, bt}));
}

TEST_F(NaviRouteTest, APlainTargetMapIsEnteredByTheFirstLinkThatReachesIt) {
    CNavi_Map *s = Map("s"), *a = Map("a"), *b = Map("b"), *t = Map("t");
    CNavi_Link *sa = Link(s, a), *sb = Link(s, b), *at = Link(a, t), *bt = Link(b, t);
    sa->AddPass({at, 200});
    sb->AddPass({bt, 100});
    navi_.m_startLinks = {{sa, 100}, {sb, 150}};
    navi_.SetRouteTarget(t, -1, -1);
    std::vector<CNavi_Link*> route;
    // The route over a is met first and marks t: the cheaper one over b is not taken.
    EXPECT_EQ(Find(route), 300);
    EXPECT_EQ(route, (std::vector<CNavi_Link*>{sa, at}));
    // A link admitted without a destination test may lead nowhere.
    CNavi_Link* nowhere = Link(s, nullptr, 202);
    navi_.m_startLinks = {{nowhere, 5}, {sa, 100}};
    // The first start link is admitted by option a and direction 2, but its target map is null:
    // the search has to pass over it and still find 100 + 200 over sa.
    EXPECT_EQ(Find(route, true, false, false, 2), 300);
}

TEST_F(NaviRouteTest, LinkTypesAreAdmittedByTheOptions) {
    struct Case {
        int32_t type;
        bool a, c;
        int32_t direction;
        bool used;
    };
    // Types 202 and 203 both need option a but opposite directions, 2 and 1; 204 needs a, 205
    // needs c, and 200 and 206 need neither.
    const Case cases[] = {
        {200, false, false, 0, true},  {206, false, false, 0, true}, {202, true, false, 2, true},
        {202, true, false, 1, false},  {202, false, false, 2, false}, {203, true, false, 1, true},
        {203, true, false, 2, false},  {204, true, false, 0, true},  {204, false, false, 0, false},
        {205, false, true, 0, true},   {205, false, false, 0, false},
    };
    CNavi_Map *s = Map("s"), *t = Map("t");
    for (const Case& c : cases) {
        CNavi_Link* link = Link(s, t, c.type);
        navi_.m_startLinks = {{link, 10}};
        navi_.SetRouteTarget(t, -1, -1);
        std::vector<CNavi_Link*> route;
        EXPECT_EQ(Find(route, c.a, false, c.c, c.direction) == 10, c.used) << c.type << " " << c.a << c.c << c.direction;
    }
    // A plain start map is entered once; only 202 and 203 lead back into it.
    for (const auto& [type, used] : {std::pair{200, false}, {202, true}}) {
        CNavi_Link* back = Link(s, s, type);
        CNavi_Link* onward = Link(s, t);
        back->AddPass({onward, 5});
        navi_.m_startLinks = {{back, 10}};
        std::vector<CNavi_Link*> route;
        // A type 200 link back into s is refused before its pass is followed; type 202 gets
        // through and gives 10 + 5 = 15.
        EXPECT_EQ(Find(route, true, false, false, 2) == 15, used) << type;
    }
}

TEST_F(NaviRouteTest, ScrollsStartAtCostOneWithOptionB) {
    CNavi_Map *s = Map("s"), *t = Map("t");
    CNavi_Link* walk = Link(s, t);
    // A scroll has no source map, so the manager holds it rather than a map, and it is not among
    // the start links: option b alone brings it in.
    auto scroll = std::make_unique<CNavi_Link>(400, 0, "Fire Scroll", "", 0, 0, nullptr, t, 9, 9);
    CNavi_Link* raw = scroll.get();
    navi_.AddScrollLink(std::move(scroll));
    navi_.m_startLinks = {{walk, 100}};
    navi_.SetRouteTarget(t, -1, -1);
    std::vector<CNavi_Link*> route;
    EXPECT_EQ(Find(route), 100);
    EXPECT_EQ(Find(route, false, true), 1);
    EXPECT_EQ(route, (std::vector<CNavi_Link*>{raw}));
}

TEST_F(NaviRouteTest, RoutesEndAtNinetyNineLinks) {
    std::vector<CNavi_Map*> maps;
    for (int i = 0; i <= 100; ++i) maps.push_back(Map("m" + std::to_string(i)));
    std::vector<CNavi_Link*> links;
    for (int i = 0; i < 100; ++i) links.push_back(Link(maps[i], maps[i + 1]));
    for (int i = 0; i + 1 < 100; ++i) links[i]->AddPass({links[i + 1], 1});
    navi_.m_startLinks = {{links[0], 1}};
    std::vector<CNavi_Link*> route = {links[5]};
    navi_.SetRouteTarget(maps[100], -1, -1);
    EXPECT_EQ(Find(route), 0);
    EXPECT_EQ(route, (std::vector<CNavi_Link*>{links[5]})) << "untouched when nothing arrives";
    navi_.SetRouteTarget(maps[99], -1, -1);
    // The first link costs 1 and each of the 98 passes 1 more, so 99 links cost 99; the hundredth
    // link to m100 is one too many.
    EXPECT_EQ(Find(route), 99);
    EXPECT_EQ(route.size(), 99u);
}

TEST_F(NaviRouteTest, ARouteCostingTheLimitIsNoRoute) {
    CNavi_Map *s = Map("s"), *t = Map("t");
    CNavi_Link* link = Link(s, t);
    navi_.m_startLinks = {{link, 50000}};
    navi_.SetRouteTarget(t, -1, -1);
    std::vector<CNavi_Link*> route = {link};
    // The best cost starts at 50000 and a route has to be cheaper. This differs from a search
    // where nothing arrives, which returns 0 and leaves the route alone: here the limit comes back
    // and the route is emptied.
    EXPECT_EQ(Find(route), 50000);
    EXPECT_TRUE(route.empty());
    // Costs from the scripts add up without overflowing.
    CNavi_Map* m = Map("m");
    CNavi_Link *sm = Link(s, m), *mt = Link(m, t);
    sm->AddPass({mt, INT32_MAX});
    navi_.m_startLinks = {{sm, INT32_MAX}};
    // Two costs of INT32_MAX could wrap to -2 in 32 bits and pass for a cheap route.
    EXPECT_EQ(Find(route), 50000);
}

}  // namespace
