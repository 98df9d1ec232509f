// The player's options: read from the option scripts at start-up and written
// back at shutdown into "SaveData\OptionInfo.lua", after the block the
// scripts write for the chat-command switches.
#include <cstdio>
#include <string>

#include "3dlib/displayoptions.h"
#include "3dlib/texture.h"
#include "app/mainwindow.h"
#include "app/soundmgr.h"
#include "base/file.h"
#include "base/luabridge.h"
#include "base/luaquote.h"
#include "base/msgstringtable.h"
#include "clientdata/clientdata.h"
#include "gamemode/gamecamera.h"
#include "platform/folderops.h"
#include "platform/path.h"
#include "platform/plainfile.h"
#include "platform/window.h"
#include "resource/spritequality.h"
#include "ui/skinmgr.h"
#include "ui/uiwindowmgr.h"

namespace {

constexpr const char* kOptionFile = "SaveData\\OptionInfo.lua";
// Each option line, its CR LF included, fits 199 characters; a longer one
// (a very long skin name or message text) is left out.
constexpr size_t kLineLimit = 199;

// Message texts that serve as the keys of two options.
constexpr int32_t kExtendedViewDistanceMsg = 3513;
constexpr int32_t kShowEmblemFrameMsg = 3526;

// Camera limits.
constexpr float kMinViewDistance = 230.0f;
constexpr float kIndoorMaxDistance = 300.0f;
constexpr float kOutdoorMaxDistance = 400.0f;
constexpr float kOutdoorExtendedMaxDistance = 480.0f;
constexpr float kIndoorLowestLatitude = -55.0f;
constexpr float kIndoorHighestLatitude = -35.0f;
constexpr float kOutdoorLowestLatitude = -65.0f;
constexpr float kOutdoorHighestLatitude = -25.0f;
// A saved height below this gives the default resolution.
constexpr uint32_t kMinScreenHeight = 664;

std::string MsgKey(int32_t id) {
    const char* text = MsgStr(id);
    return text ? text : "";
}

// Keys and text values are written as escaped script strings: a skin name
// or message text holding a double quote, a backslash or a line break would
// otherwise end the string early, the saved file would fail to run at the
// next start and every option would fall back to its default.
void WriteLine(CFile& file, const std::string& key, const std::string& value) {
    const std::string line = "OptionInfoList[" + QuoteScriptString(key) + "] = " + value + "\r\n";
    if (line.size() > kLineLimit) return;
    file.Write(line.data(), static_cast<uint32_t>(line.size()));
}

float Clamp(float value, float low, float high) {
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

uint8_t Flag(int32_t value) { return value != 0 ? 1 : 0; }

}  // namespace

int32_t CClientData::GetOptionValue(const char* key, int32_t defaultValue) {
    int32_t value = -1;
    if (m_luaState) m_luaState->Call("l_GetOptionValue", "s>d", key, &value);
    return value == -1 ? defaultValue : value;
}

float CClientData::GetOptionFloat(const char* key, float defaultValue) {
    double value = -1.0;
    if (m_luaState) m_luaState->Call("l_GetOptionValue", "s>l", key, &value);
    return value == -1.0 ? defaultValue : static_cast<float>(value);
}

std::string CClientData::GetOptionText(const char* key, const char* defaultValue) {
    std::string value = "-1";
    if (m_luaState) m_luaState->Call("l_GetOptionValue", "s>s", key, &value);
    return value == "-1" ? std::string(defaultValue ? defaultValue : "") : value;
}

int32_t CClientData::GetDefaultOptionValue(const char* key, int32_t defaultValue) {
    int32_t value = -1;
    if (m_luaState) m_luaState->Call("l_GetDefaultOptionValue", "s>d", key, &value);
    return value == -1 ? defaultValue : value;
}

void CClientData::LoadOptions() {
    if (m_luaState) m_luaState->Call("SetCmdOnOffList", "");

    Trilinear = GetOptionValue("Trilinear", 0);
    const int32_t effectVolume = GetOptionValue("Effect_Volume", 100);
    const int32_t bgmVolume = GetOptionValue("Bgm_Volume", 100);
    if (CSoundMgr* sound = InstanceCSoundMgr()) {
        sound->SetStreamVolume(bgmVolume);
        sound->SetBGMVolume(sound->GetStreamVolume());
        sound->SetEffectVolume(effectVolume);
        sound->Set3dEffectVolume(effectVolume);
    }
    m_isShowWhisperWnd = GetOptionValue("AutoOpen1to1Window", 1);
    m_isShowWhisperWnd_Friend = GetOptionValue("AutoOpen1to1Window_Friend", 1);
    m_isPlayWhisperOpenSound = GetOptionValue("PlaySound_Open1to1Window", 1);
    m_isSimpleSkillWnd = GetOptionValue("Simplicity_SkillList", 0);
    m_bShowSkillDescript = GetOptionValue("Show_SkillDescript", 0);
    m_bCanSetChatMode = Flag(GetOptionValue("ChangeChatMode", 1));
    m_bLockMouse = Flag(GetOptionValue("LockMouse", 0));
    m_channelCopId = GetOptionValue("ChannelCopID", 0);

    float outdoorLatitude = GetOptionFloat("Outdoor_ViewLatitude", -45.0f);
    float outdoorDistance = GetOptionFloat("Outdoor_ViewDistance", 300.0f);
    float indoorLatitude = GetOptionFloat("Indoor_ViewLatitude", -45.0f);
    float indoorDistance = GetOptionFloat("Indoor_ViewDistance", 300.0f);
    // Indoor maps use the fixed camera, outdoor maps the free one.
    g_gameCamera.savedFixedLatitude = Clamp(indoorLatitude, kIndoorLowestLatitude, kIndoorHighestLatitude);
    g_gameCamera.savedFixedDistance = Clamp(indoorDistance, kMinViewDistance, kIndoorMaxDistance);
    m_bExtendedViewDistance = GetOptionValue(MsgKey(kExtendedViewDistanceMsg).c_str(), 0);
    const float outdoorMax = m_bExtendedViewDistance ? kOutdoorExtendedMaxDistance : kOutdoorMaxDistance;
    g_gameCamera.maxFreeDistance = outdoorMax;
    g_gameCamera.savedFreeLatitude = Clamp(outdoorLatitude, kOutdoorLowestLatitude, kOutdoorHighestLatitude);
    g_gameCamera.savedFreeDistance = Clamp(outdoorDistance, kMinViewDistance, outdoorMax);

    m_skinName = GetOptionText("SkinName", kDefaultSkinName);
    m_bShowBattleFieldIcon = Flag(GetOptionValue("ShowBattleFieldIcon", 1));
    m_display.mouseExclusive = Flag(GetOptionValue("MouseExclusive", 1));
    m_display.fullScreen = GetOptionValue("ISFULLSCREENMODE", 0);
    m_display.width = GetOptionValue("WIDTH", 1024);
    m_display.height = GetOptionValue("HEIGHT", 768);
    m_display.oldWidth = GetOptionValue("OLD_WIDTH", 0);
    m_display.oldHeight = GetOptionValue("OLD_HEIGHT", 0);
    m_display.bitsPerPixel = GetOptionValue("BITPERPIXEL", 16);
    m_display.deviceCount = GetOptionValue("DEVICECNT", 0);
    m_display.modeCount = GetOptionValue("MODECNT", 0);
    m_spriteMode = GetOptionValue("SPRITEMODE", 2);
    m_textureMode = GetOptionValue("TEXTUREMODE", 2);
    m_bLockItemDropFromItemWnd = Flag(GetOptionValue("bLockItemDropFromItemWnd", 0));
    m_bNoPriceWarning = GetOptionValue("bWarningPriceCheck", 0) == 0 ? 1 : 0;
    m_bSellSoundEffect = GetOptionValue("bSoundEffectInItemSellWnd", 0) == 0 ? 1 : 0;
    m_bGuildMemberListSort = Flag(GetOptionValue("bGuildMemberListSort", 1));
    m_bBlockPrivateTab = Flag(GetOptionValue("bBlockPrivateTab", 0));
    m_bItemDefaultSort = Flag(GetOptionValue("bItemDefaultSort", 0));
    m_bItemAscendingOrder = Flag(GetOptionValue("bItemAscendingOrder", 0));
    m_bItemDescendingOrder = Flag(GetOptionValue("bItemDescendingOrder", 0));
    m_bShowMenuIcon = Flag(GetOptionValue("bShowMenuIcon", 1));
    m_bShowEmblemFrame = GetOptionValue(MsgKey(kShowEmblemFrameMsg).c_str(), 0);
    m_bExtendDamage = GetOptionValue("bExtendDamage", 1);
    m_bShowMapName = GetOptionValue("bShowMapName", 1);

    m_monsterSnap = m_monsterSnapOn_NoSkill != 0 ? 1 : 0;

    if (static_cast<uint32_t>(m_display.height) < kMinScreenHeight) {
        m_display.width = 1024;
        m_display.height = 768;
    }

    // Sprites load at half width and height (0), half height (1) or full size.
    g_sprHalveWidth = m_spriteMode == 0 ? 1 : 0;
    g_sprHalveHeight = m_spriteMode == 0 || m_spriteMode == 1 ? 1 : 0;
    m_textureDivisor = m_textureMode == 0 ? 4 : m_textureMode == 1 ? 2 : 1;
    // The managers made before the options were read take them at once;
    // the others take them when they are made.
    if (UIWindowMgr* windows = InstanceUIWindowMgr()) windows->m_changeChatMode = m_bCanSetChatMode;
    if (g_texMgr) g_texMgr->m_textureDetailDivisor = m_textureDivisor;
}

void CClientData::SaveOptions() {
    if (m_luaState) m_luaState->Call("SaveToFileCmdOnOffValueEx", "d", 0);

    // The scripts' block comes first, kept byte for byte; without it (the
    // scripts made no file) nothing is saved this time.
    CFile old;
    if (!old.Open(kOptionFile, CFile::MODE_READ, false, true)) {
        // A named pipe or a folder in the file's place kept every later save
        // from happening without a word: the write tried on it says in its
        // box what stands there (the options are saved once a run).
        if (platform::PathExists(kOptionFile) && !platform::IsPlainFile(platform::ResolveDataPath(kOptionFile))) {
            CFile refused;
            refused.Open(kOptionFile, CFile::MODE_WRITE, false, true);
        }
        return;
    }
    const std::string block(reinterpret_cast<const char*>(old.GetBuffer()), old.GetSize());
    old.Close();

    CFile file;
    if (!file.Open(kOptionFile, CFile::MODE_WRITE, false, true)) return;
    if (!block.empty()) file.Write(block.data(), static_cast<uint32_t>(block.size()));

    CSoundMgr* sound = InstanceCSoundMgr();
    // The window's place on the screen (its client area's top left corner).
    platform::POINT corner{0, 0};
    if (g_hMainWnd) platform::ClientToScreen(g_hMainWnd, &corner);
    const int32_t windowX = corner.x, windowY = corner.y;
    WriteOptionInt(file, "Trilinear", Trilinear);
    WriteOptionInt(file, "Bgm_Volume", sound ? sound->GetBGMVolume() : 0);
    WriteOptionInt(file, "Effect_Volume", sound ? sound->GetEffectVolume() : 0);
    WriteOptionInt(file, "AutoOpen1to1Window", m_isShowWhisperWnd);
    WriteOptionInt(file, "AutoOpen1to1Window_Friend", m_isShowWhisperWnd_Friend);
    WriteOptionInt(file, "PlaySound_Open1to1Window", m_isPlayWhisperOpenSound);
    WriteOptionFloat(file, "Outdoor_ViewLatitude", g_gameCamera.savedFreeLatitude);
    WriteOptionFloat(file, "Outdoor_ViewDistance", g_gameCamera.savedFreeDistance);
    WriteOptionFloat(file, "Indoor_ViewLatitude", g_gameCamera.savedFixedLatitude);
    WriteOptionFloat(file, "Indoor_ViewDistance", g_gameCamera.savedFixedDistance);
    // The skin and the chat mode as their objects have them now.
    const CSkinMgr* skins = InstanceCSkinMgr();
    WriteOptionText(file, "SkinName", skins ? skins->GetSkinName().c_str() : m_skinName.c_str());
    WriteOptionInt(file, "ChannelCopID", m_channelCopId);
    WriteOptionInt(file, "Window_XPos", windowX);
    WriteOptionInt(file, "Window_YPos", windowY);
    WriteOptionInt(file, "Simplicity_SkillList", m_isSimpleSkillWnd);
    WriteOptionInt(file, "Show_SkillDescript", m_bShowSkillDescript);
    const UIWindowMgr* windows = InstanceUIWindowMgr();
    WriteOptionInt(file, "ChangeChatMode", windows ? windows->m_changeChatMode : m_bCanSetChatMode);
    WriteOptionInt(file, "LockMouse", m_bLockMouse);
    WriteOptionInt(file, "ShowBattleFieldIcon", m_bShowBattleFieldIcon);
    WriteOptionInt(file, "MouseExclusive", m_display.mouseExclusive ? 1 : 0);
    WriteOptionInt(file, "ISFULLSCREENMODE", m_display.fullScreen);
    WriteOptionInt(file, "WIDTH", m_display.width);
    WriteOptionInt(file, "HEIGHT", m_display.height);
    WriteOptionInt(file, "OLD_WIDTH", m_display.width);
    WriteOptionInt(file, "OLD_HEIGHT", m_display.height);
    WriteOptionInt(file, "BITPERPIXEL", m_display.bitsPerPixel);
    WriteOptionInt(file, "DEVICECNT", m_display.deviceCount);
    WriteOptionInt(file, "MODECNT", m_display.modeCount);
    WriteOptionInt(file, "SPRITEMODE", m_spriteMode);
    WriteOptionInt(file, "TEXTUREMODE", m_textureMode);
    WriteOptionInt(file, "bLockItemDropFromItemWnd", m_bLockItemDropFromItemWnd);
    WriteOptionInt(file, "bWarningPriceCheck", m_bNoPriceWarning == 0 ? 1 : 0);
    WriteOptionInt(file, "bSoundEffectInItemSellWnd", m_bSellSoundEffect == 0 ? 1 : 0);
    WriteOptionInt(file, "bGuildMemberListSort", m_bGuildMemberListSort);
    WriteOptionInt(file, "bBlockPrivateTab", m_bBlockPrivateTab);
    WriteOptionInt(file, "bShowMenuIcon", m_bShowMenuIcon);
    WriteOptionInt(file, "bItemDefaultSort", m_bItemDefaultSort);
    WriteOptionInt(file, "bItemAscendingOrder", m_bItemAscendingOrder);
    WriteOptionInt(file, "bItemDescendingOrder", m_bItemDescendingOrder);
    WriteOptionInt(file, MsgKey(kExtendedViewDistanceMsg).c_str(), m_bExtendedViewDistance);
    WriteOptionInt(file, MsgKey(kShowEmblemFrameMsg).c_str(), m_bShowEmblemFrame);
    WriteOptionInt(file, "bExtendDamage", m_bExtendDamage);
    WriteOptionInt(file, "bShowMapName", m_bShowMapName);
    file.Close();
}

void CClientData::WriteOptionInt(CFile& file, const char* key, int32_t value) {
    WriteLine(file, key ? key : "", std::to_string(value));
}

void CClientData::WriteOptionFloat(CFile& file, const char* key, float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(value));
    WriteLine(file, key ? key : "", text);
}

void CClientData::WriteOptionText(CFile& file, const char* key, const char* value) {
    WriteLine(file, key ? key : "", QuoteScriptString(value ? value : ""));
}
