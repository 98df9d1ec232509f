// The sprites, windows and copies the game mode makes for actors: attached
// sprites by number, emotion balloons, the floating message sprite, the
// windows over an actor and the still copy of a look. Each is put into the
// world (or the window manager), which owns it from then on.
#include <algorithm>
#include <iterator>
#include <memory>

#include "3dlib/matrix.h"
#include "3dlib/world.h"
#include "actor/corpse.h"
#include "actor/gameactor.h"
#include "actor/msgeffect.h"
#include "base/clientinfo.h"
#include "base/luabridge.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamemode.h"
#include "ui/uiwindowmgr.h"
#include "ui/windows/uiemblemwnd.h"

namespace {

// Every effect here takes one path: CreateMsgEffect, MakeEmotionEffect and MakeMsgEffect each pick
// a kind, two file names and an action, and ActorSpriteStartMsgEffect puts a new CMsgEffect into
// the world, binds it to an actor id and starts it. Corpses enter the world through the same
// AddGameObject. The two window makers go to the window manager instead, after a check of who may
// be seen, and leave a pointer in the actor that stops a second window. The pointers handed back
// or stored are plain and own nothing.
struct ActorSpriteMsgEffectSprite {
    // The key CreateMsgEffect searches for; it is not the row's position. Number 15 has no row, so
    // number 16 sits at index 15 and indexing the table by number would give wrong rows from there
    // on.
    int32_t number;
    // File names are kept as raw Korean code page bytes, not UTF-8. Where a digit follows an
    // escaped byte the literal is split in two, because a hex escape would otherwise swallow the
    // digit as part of itself.
    const char* sprite;
    // Not always the twin of the sprite name: number 22 pairs bluemsg.spr with msg.act, and
    // numbers 24 to 30 use the images of other rows with action files of their own.
    const char* action;
    // Sent with the bind message. Rows may share a kind, as 1 and 16 to 19 share 3, and rows with
    // the same files and action may differ by it alone: 11 and 12 both use msg.act with action 2,
    // but have kinds 12 and 15.
    int32_t kind;
    // Sent with the start message to pick the action inside the file, which lets many rows share
    // one file: numbers 36 and 37 both use emotion.act, with actions 80 and 81.
    int32_t actionIndex;
};

// The attached sprites by number.
constexpr ActorSpriteMsgEffectSprite kActorSpriteMsgEffectSprites[] = {
    {0, "\xC0\xCC\xC6\xD1\xC6\xAE\\mvp.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\mvp.act", 2, 0},  // 이팩트\mvp.spr / 이팩트\mvp.act
    {1, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9.act", 3, 0},  // 이팩트\손수레.spr / 이팩트\손수레.act
    {2, "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act", 4, 8},  // 이팩트\emotion.spr / 이팩트\emotion.act
    {3, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBE\xF3\xC0\xBD\xB6\xAF.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBE\xF3\xC0\xBD\xB6\xAF.act", 5, 0},  // 이팩트\얼음땡.spr / 이팩트\얼음땡.act
    {4, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBE\xF3\xC0\xBD\xB6\xAF.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBE\xF3\xC0\xBD\xB6\xAF.act", 6, 1},  // 이팩트\얼음땡.spr / 이팩트\얼음땡.act
    {5, "\xC0\xCC\xC6\xD1\xC6\xAE\\smoke.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\smoke.act", 6, 0},  // 이팩트\smoke.spr / 이팩트\smoke.act
    {6, "\xC0\xCC\xC6\xD1\xC6\xAE\\Status-curse.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\Status-curse.act", 7, 0},  // 이팩트\Status-curse.spr / 이팩트\Status-curse.act
    {7, "\xC0\xCC\xC6\xD1\xC6\xAE\\Status-sleep.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\Status-sleep.act", 8, 0},  // 이팩트\Status-sleep.spr / 이팩트\Status-sleep.act
    {8, "\xC0\xCC\xC6\xD1\xC6\xAE\\Status-stun.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\Status-stun.act", 9, 0},  // 이팩트\Status-stun.spr / 이팩트\Status-stun.act
    {9, "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act", 10, 10},  // 이팩트\emotion.spr / 이팩트\emotion.act
    {10, "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.act", 11, 1},  // 이팩트\msg.spr / 이팩트\msg.act
    {11, "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.act", 12, 2},  // 이팩트\msg.spr / 이팩트\msg.act
    {12, "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.act", 15, 2},  // 이팩트\msg.spr / 이팩트\msg.act
    {13, "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.act", 17, 3},  // 이팩트\msg.spr / 이팩트\msg.act
    {14, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB8\xC5.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB8\xC5.act", 18, 0},  // 이팩트\매.spr / 이팩트\매.act
    {16, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "1.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "1.act", 3, 0},  // 이팩트\손수레1.spr / 이팩트\손수레1.act
    {17, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "2.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "2.act", 3, 0},  // 이팩트\손수레2.spr / 이팩트\손수레2.act
    {18, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "3.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "3.act", 3, 0},  // 이팩트\손수레3.spr / 이팩트\손수레3.act
    {19, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "4.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "4.act", 3, 0},  // 이팩트\손수레4.spr / 이팩트\손수레4.act
    {20, "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.act", 24, 1},  // 이팩트\msg.spr / 이팩트\msg.act
    {21, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBD\xB4\xB3\xEB\xBC\xD5\xBC\xF6\xB7\xB9.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBD\xB4\xB3\xEB\xBC\xD5\xBC\xF6\xB7\xB9.act", 3, 0},  // 이팩트\슈노손수레.spr / 이팩트\슈노손수레.act
    {22, "\xC0\xCC\xC6\xD1\xC6\xAE\\bluemsg.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.act", 25, 2},  // 이팩트\bluemsg.spr / 이팩트\msg.act
    {23, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB8\xC5" "2.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB8\xC5" "2.act", 18, 0},  // 이팩트\매2.spr / 이팩트\매2.act
    {24, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB8\xC5.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBA\xA3\xC0\xCC\xBA\xF1\xB8\xC5.act", 18, 0},  // 이팩트\매.spr / 이팩트\베이비매.act
    {25, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBA\xA3\xC0\xCC\xBA\xF1\xBC\xD5\xBC\xF6\xB7\xB9.act", 3, 0},  // 이팩트\손수레.spr / 이팩트\베이비손수레.act
    {26, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "1.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBA\xA3\xC0\xCC\xBA\xF1\xBC\xD5\xBC\xF6\xB7\xB9" "1.act", 3, 0},  // 이팩트\손수레1.spr / 이팩트\베이비손수레1.act
    {27, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "2.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBA\xA3\xC0\xCC\xBA\xF1\xBC\xD5\xBC\xF6\xB7\xB9" "2.act", 3, 0},  // 이팩트\손수레2.spr / 이팩트\베이비손수레2.act
    {28, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "3.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBA\xA3\xC0\xCC\xBA\xF1\xBC\xD5\xBC\xF6\xB7\xB9" "3.act", 3, 0},  // 이팩트\손수레3.spr / 이팩트\베이비손수레3.act
    {29, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "4.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBA\xA3\xC0\xCC\xBA\xF1\xBC\xD5\xBC\xF6\xB7\xB9" "4.act", 3, 0},  // 이팩트\손수레4.spr / 이팩트\베이비손수레4.act
    {30, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBD\xB4\xB3\xEB\xBC\xD5\xBC\xF6\xB7\xB9.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBA\xA3\xC0\xCC\xBA\xF1\xBD\xB4\xB3\xEB\xBC\xD5\xBC\xF6\xB7\xB9.act", 3, 0},  // 이팩트\슈노손수레.spr / 이팩트\베이비슈노손수레.act
    {31, "cursors.spr", "cursors.act", 26, 10},  // cursors.spr / cursors.act
    {32, "\xB8\xF3\xBD\xBA\xC5\xCD\\demon_pungus.spr", "\xB8\xF3\xBD\xBA\xC5\xCD\\demon_pungus.act", 18, 0},  // 몬스터\demon_pungus.spr / 몬스터\demon_pungus.act
    {33, "\xB8\xF3\xBD\xBA\xC5\xCD\\explosion.spr", "\xB8\xF3\xBD\xBA\xC5\xCD\\explosion.act", 18, 0},  // 몬스터\explosion.spr / 몬스터\explosion.act
    {34, "\xB8\xF3\xBD\xBA\xC5\xCD\\lude.spr", "\xB8\xF3\xBD\xBA\xC5\xCD\\lude.act", 18, 0},  // 몬스터\lude.spr / 몬스터\lude.act
    {35, "\xB8\xF3\xBD\xBA\xC5\xCD\\\xBF\xF6\xB1\xD7.spr", "\xB8\xF3\xBD\xBA\xC5\xCD\\\xBF\xF6\xB1\xD7.act", 27, 0},  // 몬스터\워그.spr / 몬스터\워그.act
    {36, "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act", 28, 80},  // 이팩트\emotion.spr / 이팩트\emotion.act
    {37, "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act", 28, 81},  // 이팩트\emotion.spr / 이팩트\emotion.act
    {38, "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act", 29, 82},  // 이팩트\emotion.spr / 이팩트\emotion.act
    {39, "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act", 29, 83},  // 이팩트\emotion.spr / 이팩트\emotion.act
    {40, "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act", 30, 84},  // 이팩트\emotion.spr / 이팩트\emotion.act
    {41, "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act", 30, 85},  // 이팩트\emotion.spr / 이팩트\emotion.act
    {42, "\xB8\xF3\xBD\xBA\xC5\xCD\\\xBF\xF6\xB1\xD7.spr", "\xB8\xF3\xBD\xBA\xC5\xCD\\\xBA\xA3\xC0\xCC\xBA\xF1\xBF\xF6\xB1\xD7.act", 31, 0},  // 몬스터\워그.spr / 몬스터\베이비워그.act
    {43, "\xC0\xCC\xC6\xD1\xC6\xAE\\shield.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\shield.act", 32, 0},  // 이팩트\shield.spr / 이팩트\shield.act
    {44, "\xC0\xCC\xC6\xD1\xC6\xAE\\costumebody.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\costumebody.act", 33, 0},  // 이팩트\costumebody.spr / 이팩트\costumebody.act
    {45, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "5.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "5.act", 3, 0},  // 이팩트\손수레5.spr / 이팩트\손수레5.act
    {46, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "5\xBA\xA3\xC0\xCC\xBA\xF1.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "5\xBA\xA3\xC0\xCC\xBA\xF1.act", 3, 0},  // 이팩트\손수레5베이비.spr / 이팩트\손수레5베이비.act
    {47, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "6.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "6.act", 3, 0},  // 이팩트\손수레6.spr / 이팩트\손수레6.act
    {48, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "6\xBA\xA3\xC0\xCC\xBA\xF1.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "6\xBA\xA3\xC0\xCC\xBA\xF1.act", 3, 0},  // 이팩트\손수레6베이비.spr / 이팩트\손수레6베이비.act
    {49, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "7.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "7.act", 3, 0},  // 이팩트\손수레7.spr / 이팩트\손수레7.act
    {50, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "7\xBA\xA3\xC0\xCC\xBA\xF1.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "7\xBA\xA3\xC0\xCC\xBA\xF1.act", 3, 0},  // 이팩트\손수레7베이비.spr / 이팩트\손수레7베이비.act
    {51, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "8.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "8.act", 3, 0},  // 이팩트\손수레8.spr / 이팩트\손수레8.act
    {52, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "8\xBA\xA3\xC0\xCC\xBA\xF1.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xD5\xBC\xF6\xB7\xB9" "8\xBA\xA3\xC0\xCC\xBA\xF1.act", 3, 0},  // 이팩트\손수레8베이비.spr / 이팩트\손수레8베이비.act
    {53, "\xC0\xCC\xC6\xD1\xC6\xAE\\OWL.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\OWL.act", 18, 0},  // 이팩트\OWL.spr / 이팩트\OWL.act
    {54, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xB1\xB9\xB0\xBB\xF3\xC0\xDA\xC4\xAB\xC6\xAE.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xB1\xB9\xB0\xBB\xF3\xC0\xDA\xC4\xAB\xC6\xAE.act", 3, 0},  // 이팩트\선물상자카트.spr / 이팩트\선물상자카트.act
    {55, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xB1\xB9\xB0\xBB\xF3\xC0\xDA\xC4\xAB\xC6\xAE_\xB9\xCC\xB4\xCF.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xBC\xB1\xB9\xB0\xBB\xF3\xC0\xDA\xC4\xAB\xC6\xAE_\xB9\xCC\xB4\xCF.act", 3, 0},  // 이팩트\선물상자카트_미니.spr / 이팩트\선물상자카트_미니.act
    {56, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xF7\xB8\xB5\xBD\xC6\xC0\xBA\xC4\xAB\xC6\xAE.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xF7\xB8\xB5\xBD\xC6\xC0\xBA\xC4\xAB\xC6\xAE.act", 3, 0},  // 이팩트\포링싣은카트.spr / 이팩트\포링싣은카트.act
    {57, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xF7\xB8\xB5\xBD\xC6\xC0\xBA\xC4\xAB\xC6\xAE_\xB9\xCC\xB4\xCF.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xF7\xB8\xB5\xBD\xC6\xC0\xBA\xC4\xAB\xC6\xAE_\xB9\xCC\xB4\xCF.act", 3, 0},  // 이팩트\포링싣은카트_미니.spr / 이팩트\포링싣은카트_미니.act
    {58, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xF7\xB8\xB5\xC4\xAB\xC6\xAE.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xF7\xB8\xB5\xC4\xAB\xC6\xAE.act", 3, 0},  // 이팩트\포링카트.spr / 이팩트\포링카트.act
    {59, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xF7\xB8\xB5\xC4\xAB\xC6\xAE_\xB9\xCC\xB4\xCF.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xC6\xF7\xB8\xB5\xC4\xAB\xC6\xAE_\xB9\xCC\xB4\xCF.act", 3, 0},  // 이팩트\포링카트_미니.spr / 이팩트\포링카트_미니.act
    {60, "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act", 34, 93},  // 이팩트\emotion.spr / 이팩트\emotion.act
    {61, "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act", 35, 94},  // 이팩트\emotion.spr / 이팩트\emotion.act
    {62, "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act", 30, 95},  // 이팩트\emotion.spr / 이팩트\emotion.act
    {63, "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act", 29, 96},  // 이팩트\emotion.spr / 이팩트\emotion.act
    {64, "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act", 36, 97},  // 이팩트\emotion.spr / 이팩트\emotion.act
    {65, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB8\xB6\xB5\xB5\xC4\xAB\xC6\xAE.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB8\xB6\xB5\xB5\xC4\xAB\xC6\xAE.act", 3, 0},  // 이팩트\마도카트.spr / 이팩트\마도카트.act
    {66, "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB8\xB6\xB5\xB5\xC4\xAB\xC6\xAE_\xB9\xCC\xB4\xCF.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\\xB8\xB6\xB5\xB5\xC4\xAB\xC6\xAE_\xB9\xCC\xB4\xCF.act", 3, 0},  // 이팩트\마도카트_미니.spr / 이팩트\마도카트_미니.act
    {67, "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr", "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act", 37, 5},  // 이팩트\emotion.spr / 이팩트\emotion.act
};

// "이팩트\msg.spr", "이팩트\msg.act": numbers missing from the table.
constexpr ActorSpriteMsgEffectSprite kActorSpritePlainMsgSprite = {-1, "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.spr",
                                             "\xC0\xCC\xC6\xD1\xC6\xAE\\msg.act", 0, 0};
// "이팩트\emotion.spr", "이팩트\emotion.act"
constexpr const char* kActorSpriteEmotionSprite = "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.spr";
constexpr const char* kActorSpriteEmotionAction = "\xC0\xCC\xC6\xD1\xC6\xAE\\emotion.act";
// No table row uses this kind, so a balloon from MakeEmotionEffect stays distinct from rows that
// show the same emotion files, such as number 2 with kind 4.
constexpr int32_t kActorSpriteEmotionKind = 1;
// Also absent from the table. The floating message borrows the file names of the plain row but not
// its kind 0.
constexpr int32_t kActorSpriteFloatingMsgKind = 13;
// Option bits that hide an actor (the windows over it are not made).
constexpr int32_t kActorSpriteHiddenOptionBits = 0x2 | 0x4 | 0x40;

// The common way to make an effect. It returns null if the object could not be added; otherwise
// the caller may go on setting fields through the returned pointer, but must not delete it.
CMsgEffect* ActorSpriteStartMsgEffect(CGameMode& mode, const C3dVector& pos, int32_t actorId, int32_t kind, const char* sprite,
                           const char* action, int32_t actionIndex, uint8_t shown) {
    // The downcast holds as long as AddGameObject hands back the very object it was given.
    auto* effect = static_cast<CMsgEffect*>(mode.AddGameObject(std::make_unique<CMsgEffect>()));
    if (!effect) return nullptr;
    // Actor id and kind go in before the start message, so the effect already knows whom it
    // belongs to when it receives its files.
    effect->SendMsg(nullptr, CMsgEffect::MSG_BIND, actorId, kind);
    // Set between the two messages, so the flag is in place by the time the effect starts.
    effect->m_displayFlag = shown;
    // The order is fixed: sprite first, action second. The array lives on this stack frame, so its
    // address is good only until the function returns and the effect must not hold on to it.
    const char* names[2] = {sprite, action};
    // Message arguments are integers, so the position and the name pair travel as addresses. The
    // position belongs to the caller and is likewise borrowed for the call.
    effect->SendMsg(nullptr, CMsgEffect::MSG_START, reinterpret_cast<intptr_t>(&pos), reinterpret_cast<intptr_t>(names),
                    actionIndex);
    return effect;
}

// Whether windows may hang over the actor: never over an administrator,
// and not over a hidden actor unless the player is an administrator.
bool ActorSpriteMayShowActorWindow(const CGameActor& actor) {
    // Tested before the player's own rights, so even an administrator gets no window over another
    // administrator.
    if (IsAdminAid(actor.GetAID())) return false;
    const CClientData* data = InstanceCClientData();
    // Without client data the player counts as an ordinary one, and hidden actors stay without
    // windows.
    const bool adminPlayer = data && IsAdminAid(static_cast<int32_t>(data->m_accountId));
    // The three bits make the mask 0x46. An option word of 0x41 contains 0x40 and blocks the
    // window for an ordinary player; 0x01 shares no bit with the mask and does not.
    return adminPlayer || (actor.m_optionWord & kActorSpriteHiddenOptionBits) == 0;
}

}  // namespace

// The way into the world for effects and corpses. It takes ownership in every case: with no world,
// the object is destroyed as the parameter goes out of scope and the caller gets null, so callers
// must test the result before touching it.
CGameObject* CGameMode::AddGameObject(std::unique_ptr<CGameObject> object) {
    if (!m_world || !object) return nullptr;
    // The move leaves nothing to free here; what comes back is a borrowed pointer.
    return m_world->AddGameObject(std::move(object));
}

// Looks the number up and starts the effect its row describes. Number 36 gives the emotion files
// with kind 28 and action 80. Number 15, like any number without a row, falls back to the plain
// message sprite with kind 0 and action 0, so an unknown number still makes an effect and null
// means only that none could be added.
CMsgEffect* CGameMode::CreateMsgEffect(int32_t spriteNumber, const C3dVector& pos, int32_t actorId, uint8_t flag) {
    const auto* end = std::end(kActorSpriteMsgEffectSprites);
    // A linear search that stops at the first match: if a number were entered twice, the later row
    // would never be used.
    const auto* row = std::find_if(std::begin(kActorSpriteMsgEffectSprites), end,
                                   [spriteNumber](const ActorSpriteMsgEffectSprite& r) { return r.number == spriteNumber; });
    // The end pointer must not be dereferenced, so the comparison comes first. The -1 in the plain
    // row is a filler that is not passed on.
    const ActorSpriteMsgEffectSprite& sprite = row != end ? *row : kActorSpritePlainMsgSprite;
    return ActorSpriteStartMsgEffect(*this, pos, actorId, sprite.kind, sprite.sprite, sprite.action, sprite.actionIndex, flag);
}

// Asks the Lua function GetEmotionAction which action belongs to the emotion. Trouble with the
// script does not stop the balloon: it is then shown with action 0.
CMsgEffect* CGameMode::MakeEmotionEffect(int32_t emotion, const C3dVector& pos, int32_t ownerId) {
    const CClientData* data = InstanceCClientData();
    CLuaBridge* bridge = data ? data->GetLuaBridge() : nullptr;
    int32_t action = 0;
    // The order matters: the bridge is tested for null before it is used, and the answer is read
    // only after a successful call. The reset to 0 covers both an answer of -1 and a failed call
    // that may have left something in the variable.
    if (!bridge || !bridge->IsOpen() || !bridge->Call("GetEmotionAction", "d>d", emotion, &action) || action == -1)
        action = 0;
    return ActorSpriteStartMsgEffect(*this, pos, ownerId, kActorSpriteEmotionKind, kActorSpriteEmotionSprite, kActorSpriteEmotionAction, action, 1);
}

// Starts the plain message sprite with action 0 under the floating kind, then hands it the value
// to show.
CMsgEffect* CGameMode::MakeMsgEffect(const C3dVector& pos, uint32_t value, int32_t ownerId) {
    CMsgEffect* effect = ActorSpriteStartMsgEffect(*this, pos, ownerId, kActorSpriteFloatingMsgKind, kActorSpritePlainMsgSprite.sprite,
                                        kActorSpritePlainMsgSprite.action, 0, 1);
    if (!effect) return nullptr;
    // These fields are written after the start message has been sent, so they replace whatever
    // starting the effect put there, and code run by that message cannot count on them.
    effect->m_value = value;
    effect->m_byteFlag = 0;
    return effect;
}

// Hangs one emblem window over an actor. The emblem data must hold at least one aligned 32-bit
// integer, since its first four bytes are read as such; nothing behind them is looked at here.
void CGameMode::MakeEmblemWnd(CGameActor* actor, const void* emblemData) {
    // The null tests come first because the later ones read the actor. A set m_emblemWnd makes a
    // repeated call harmless, but it also means the pointer has to be cleared when the window
    // goes, or the actor could not get a new one.
    if (!actor || !emblemData || actor->m_emblemWnd || !ActorSpriteMayShowActorWindow(*actor)) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    auto window = std::make_unique<UIEmblemWnd>();
    // Taken before the move below, which leaves the unique_ptr empty; the remaining steps need the
    // address.
    UIEmblemWnd* raw = window.get();
    // The emblem window knows the guild by its id: the first value of the
    // emblem data, which an appearing actor brings before its own guild is set.
    const int32_t guildId = static_cast<const int32_t*>(emblemData)[0];
    // The window gets the actor's id rather than its address, and gets it before the manager takes
    // the window over.
    raw->SendMsg(nullptr, UIEmblemWnd::MSG_SET_ACTOR, actor->GetAID(), guildId);
    // Goes in at the bottom, while the word window below is added with the ordinary AddWindow.
    windows->AddWindowAtBottom(std::move(window));
    // Both this list and the actor hold the window without owning it, so neither entry may be used
    // after the manager has destroyed it.
    m_actorWindows.push_back(raw);
    actor->m_emblemWnd = raw;
}

// Follows the same steps as the emblem window: one per actor, the same visibility check, and the
// actor id sent before the manager takes over. No words are passed here, and the window is
// remembered in the actor alone, not in m_actorWindows.
void CGameMode::MakeWordDisplayWnd(CGameActor* actor) {
    if (!actor || actor->m_wordDisplayWnd || !ActorSpriteMayShowActorWindow(*actor)) return;
    UIWindowMgr* windows = InstanceUIWindowMgr();
    if (!windows) return;
    auto window = std::make_unique<UIWordDisplayWnd>();
    UIWordDisplayWnd* raw = window.get();
    raw->SendMsg(nullptr, UIWordDisplayWnd::MSG_SET_ACTOR, actor->GetAID());
    windows->AddWindow(std::move(window));
    actor->m_wordDisplayWnd = raw;
}

// Builds the copy from loose values instead of an actor, so it keeps no tie to the one it was
// taken from. Returns null when there is no world to put it in.
CRenderObject* CGameMode::MakeCorpse(float x, float y, float z, const std::string& actName,
                                     const std::string& sprName, int32_t action, int32_t motion, int32_t direction) {
    auto* corpse = static_cast<CCorpse*>(AddGameObject(std::make_unique<CCorpse>()));
    if (!corpse) return nullptr;
    // The corpse is already in the world at this point and gets its place and look only now, so
    // the fields below must be filled before anything draws it.
    corpse->m_pos = {x, y, z};
    corpse->SetActName(actName.c_str());
    corpse->SetSprName(sprName.c_str());
    // Base and current action are set alike, so the copy starts out with no difference between
    // them.
    corpse->m_baseAction = corpse->m_curAction = action;
    corpse->m_curMotion = motion;
    // Only the low three bits count, in steps of 45 degrees: direction 3 gives 135, 8 wraps to 0,
    // and -1 becomes 7 and gives 315.
    corpse->m_dirAngle = static_cast<float>((direction & 7) * 45);
    return corpse;
}
