#pragma once
// What the character benchmarks stand on: a temporary data folder as the
// working folder, a device-less renderer, the fake clock, recorded boxes,
// the client data with its job name tables and the resource name builder
// they ask, the fonts, a window manager of
// their own, and a player-shaped character's sprites of both sexes (body,
// heads of the first hair styles, the layer order file).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "3dlib/fontmgr.h"
#include "clientdata/clientdata.h"
#include "contents/uiresource/uiresourcemgr.h"
#include "platform/clock.h"
#include "platform/messagebox.h"
#include "platform/path.h"
#include "resource/resmgr.h"
#include "support/fresh_resources.h"
#include "support/media_writer.h"
#include "support/recording_renderer.h"
#include "support/sprite_writer.h"
#include "support/temp_dir.h"
#include "ui/uiwindowmgr.h"

namespace charbench {

struct CharacterBenchStage {
    TempDir dir;
    ScopedWorkingDir cwd{dir.Path()};
    ScopedRecordingRenderer renderer{1024, 768};
    platform::ScopedFakeClock clock{100000};
    platform::RecordingMessageBoxes boxes;
    UIWindowMgr windows;
    UIWindowMgr* oldWindows = nullptr;

    // Heads of hair styles 1..hairStyles.
    explicit CharacterBenchStage(int32_t hairStyles) {
        MakeFreshResourceManager();
        CClientData::DestroyInstance();
        CClientData::CreateInstance();
        CFontMgr::CreateInstance();
        // The body, head and layer file names come from the resource name
        // builder: without it they are empty.
        CUIResourceMgr::CreateInstance();
        CClientData* data = InstanceCClientData();
        data->InitJobResourceNameTables();
        windows.SetScreenSize(1024, 768);
        oldWindows = UIWindowMgr::ReplaceInstance(&windows);
        replacedWindows_ = true;
        for (int32_t sex = 0; sex < 2; ++sex) {
            Layer(data->GetBodyActName(0, sex, 0, 0), data->GetBodySprName(0, sex, 0, 0), 24, 32, 0);
            for (int32_t hair = 1; hair <= hairStyles; ++hair) {
                // The name getters may change the style they are given.
                int32_t style = hair;
                const std::string act = data->GetHeadActName(0, sex, style);
                style = hair;
                Layer(act, data->GetHeadSprName(0, sex, style), 16, 16, 1);
            }
            const auto layer = [](int32_t priority) {
                return std::vector<std::vector<ImfMotion>>(8, std::vector<ImfMotion>(1, ImfMotion{priority, 0, 0}));
            };
            Write("data/imf/" + data->GetImfName(0, sex), WriteImf(1.01f, {layer(1), layer(0)}));
        }
    }
    ~CharacterBenchStage() {
        CloseWindows();
        CUIResourceMgr::DestroyInstance();
        CFontMgr::DestroyInstance();
        CClientData::DestroyInstance();
        CResMgr::DestroyInstance();
    }
    CharacterBenchStage(const CharacterBenchStage&) = delete;
    CharacterBenchStage& operator=(const CharacterBenchStage&) = delete;

    // Deletes every window and puts the earlier window manager back (once).
    void CloseWindows() {
        if (!replacedWindows_) return;
        windows.DeleteAllWindows();
        windows.ProcessPostDeletes();
        UIWindowMgr::ReplaceInstance(oldWindows);
        replacedWindows_ = false;
    }
    // The file layer caches what it found in the folders: a file written
    // after the first look-up would stay unseen without the cache cleared.
    void Write(std::string path, const std::vector<uint8_t>& bytes) {
        std::replace(path.begin(), path.end(), '\\', '/');
        dir.Write(path, std::string(bytes.begin(), bytes.end()));
        platform::ClearPathCache();
    }
    // A sprite of one picture and its action file (the first `emptyClips` clips empty).
    void Layer(const std::string& actName, const std::string& sprName, int w, int h, int emptyClips) {
        const OnePictureLayer layer = WriteOnePictureLayer(w, h, emptyClips);
        Write("data/sprite/" + actName, layer.act);
        Write("data/sprite/" + sprName, layer.spr);
    }

private:
    bool replacedWindows_ = false;
};

}  // namespace charbench
