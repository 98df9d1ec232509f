/*
 * Turns rows of navigation data into Lua source. Script() writes each list as a global table and
 * then appends a fixed set of functions that look rows up in those tables, so running the text
 * once is enough to answer a loader's queries. The order of values in a row is the order in which
 * its function returns them, so the two must be changed together. Queries past the end of a list
 * give nil or an end row.
 */
#include "support/navidata.h"

#include <string>

namespace testsupport {

namespace {

// A Lua string literal of the bytes: quotes, backslashes and every byte
// outside printable ASCII as a decimal escape.
std::string Quote(const std::string& text) {
    std::string out = "\"";
    // Unsigned, so that byte 0xEC is written as \236 and not as a negative number.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x7F) {
            out += "\\" + std::to_string(c);
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string Num(int32_t value) { return std::to_string(value); }

// Rows are numbered from 1. row() unpacks up to the row's own n, so the number of results does not
// depend on Lua's length operator. Block numbers go up in steps of three: b = 1, 4, 7 gives (b +
// 2) / 3 = 1, 2, 3, and a number between them gives a fraction that matches no block. The pass
// functions do not check the block or link, so they may be asked only for ones that exist; past
// the last pass they return the end row.
constexpr const char* kFunctions = R"lua(
local function row(t, i)
  local r = t[i]
  if r == nil then return nil end
  return unpack(r, 1, r.n)
end
function queryNavi_MapInfo(i) return row(NAVI_MAPS, i) end
function queryNavi_NpcInfo(i) return row(NAVI_NPCS, i) end
function queryNavi_MobInfo(i) return row(NAVI_MOBS, i) end
function queryNavi_LinkInfo(i) return row(NAVI_LINKS, i) end
function queryNavi_PickNpc(i) return row(NAVI_PICKS, i) end
local function block(t, b) return t[(b + 2) / 3] end
function queryNavi_Distance_Map(b)
  local k = block(NAVI_LINK_BLOCKS, b)
  if k == nil then return nil end
  return k.map, #k.links
end
function queryNavi_Distance_Link(b, c) return block(NAVI_LINK_BLOCKS, b).links[c].id end
function queryNavi_Distance_Pass(b, c, p)
  local e = block(NAVI_LINK_BLOCKS, b).links[c].passes[p]
  if e == nil then return "NULL", 0, 0 end
  return e[1], e[2], e[3]
end
function queryNavi_NpcDistance_Map(b)
  local k = block(NAVI_NPC_BLOCKS, b)
  if k == nil then return nil end
  return k.map, #k.npcs
end
function queryNavi_NpcDistance_Link(b, c) return block(NAVI_NPC_BLOCKS, b).npcs[c].id end
function queryNavi_NpcDistance_Pass(b, c, p)
  local e = block(NAVI_NPC_BLOCKS, b).npcs[c].passes[p]
  if e == nil then return nil, 0, 0 end
  return e.map, e.id, e.distance
end
function queryNavi_Scroll(w)
  local s = NAVI_SCROLLS[w]
  if s == nil then return "NULL", 0, 0, "NULL", 0, 0 end
  return s.name, s.id, s.sub, s.dest, s.x, s.y
end
function queryNavi_Scroll_Pass(w, p)
  local e = NAVI_SCROLLS[w].passes[p]
  if e == nil then return 0, 0 end
  return e[1], e[2]
end
)lua";

}  // namespace

std::string NaviData::Script() const {
    // Each table is left open and closed by the brace that starts the next section, so sections
    // cannot be moved without minding the first and last. An empty list gives an empty table.
    std::string s = "NAVI_MAPS = {\n";
    for (const NaviMapRow& m : maps)
        s += "  {n = 5, " + Quote(m.name) + ", " + Quote(m.displayName) + ", " + Num(m.code) + ", " + Num(m.width) +
             ", " + Num(m.height) + "},\n";
    // NPCs and monsters have the same row layout; the address of the list tells which table to
    // open.
    for (const auto* list : {&npcs, &mobs}) {
        s += list == &npcs ? "}\nNAVI_NPCS = {\n" : "}\nNAVI_MOBS = {\n";
        for (const NaviObjectRow& o : *list)
            s += "  {n = 8, " + Quote(o.map) + ", " + Num(o.id) + ", " + Num(o.type) + ", " + Num(o.subId) + ", " +
                 Quote(o.name) + ", " + Quote(o.displayName) + ", " + Num(o.x) + ", " + Num(o.y) + "},\n";
    }
    s += "}\nNAVI_LINKS = {\n";
    for (const NaviLinkRow& l : links)
        s += "  {n = 11, " + Quote(l.map) + ", " + Num(l.id) + ", " + Num(l.type) + ", " + Num(l.subId) + ", " +
             Quote(l.name) + ", " + Quote(l.displayName) + ", " + Num(l.x) + ", " + Num(l.y) + ", " +
             Quote(l.destMap) + ", " + Num(l.destX) + ", " + Num(l.destY) + "},\n";
    s += "}\nNAVI_PICKS = {\n";
    for (const NaviPickRow& p : picks) {
        // The 12 values are the map, x and y, and the nine numbers of the loop below.
        s += "  {n = 12, " + Quote(p.map) + ", " + Num(p.x) + ", " + Num(p.y);
        for (int32_t v : p.values) s += ", " + Num(v);
        s += "},\n";
    }
    s += "}\nNAVI_LINK_BLOCKS = {\n";
    // Block order matters: the first block answers to number 1, the second to 4, and so on.
    for (const NaviLinkBlock& b : linkBlocks) {
        s += "  {map = " + Quote(b.map) + ", links = {\n";
        for (const NaviLinkDistanceRow& l : b.links) {
            s += "    {id = " + Num(l.linkId) + ", passes = {";
            for (const NaviPassRow& p : l.passes)
                s += "{" + Quote(p.kind) + ", " + Num(p.id) + ", " + Num(p.distance) + "}, ";
            s += "}},\n";
        }
        s += "  }},\n";
    }
    s += "}\nNAVI_NPC_BLOCKS = {\n";
    for (const NaviNpcBlock& b : npcBlocks) {
        s += "  {map = " + Quote(b.map) + ", npcs = {\n";
        for (const NaviNpcDistanceRow& n : b.npcs) {
            s += "    {id = " + Num(n.npcId) + ", passes = {";
            // An empty map becomes nil, and the entry is then told from the end row only by its
            // numbers: nil, 5, 10 is an entry, but nil, 0, 0 reads as the end.
            for (const NaviNpcPassRow& p : n.passes)
                s += "{map = " + (p.map.empty() ? std::string("nil") : Quote(p.map)) + ", id = " + Num(p.linkId) +
                     ", distance = " + Num(p.distance) + "}, ";
            s += "}},\n";
        }
        s += "  }},\n";
    }
    s += "}\nNAVI_SCROLLS = {\n";
    for (const NaviScrollRow& r : scrolls) {
        s += "  {name = " + Quote(r.name) + ", id = " + Num(r.id) + ", sub = " + Num(r.subId) +
             ", dest = " + Quote(r.destMap) + ", x = " + Num(r.destX) + ", y = " + Num(r.destY) + ", passes = {";
        // A pair of 0, 0 would likewise read as the end and hide the pairs after it.
        for (const auto& [id, distance] : r.passes) s += "{" + Num(id) + ", " + Num(distance) + "}, ";
        s += "}},\n";
    }
    s += "}\n";
    // The functions find the global tables when called, so the tables must still be there when the
    // loader asks.
    return s + kFunctions;
}

}  // namespace testsupport
