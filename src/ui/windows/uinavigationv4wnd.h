#pragma once
// The navigation window: the player types search words, filters them by
// kind, reads the matches grouped by name, previews the chosen target, shares
// a link to it in the chat, asks for a route and follows it. Everything it
// shows lives in the navigation manager; the window lays out its controls for
// the small or full form and the page the manager is on, and turns its
// buttons into the manager's operations. Its result lists can also be read
// from text files in the "Navigationdata" folder.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class CBitmapRes;
class LayoutRecord;
class UIBitmapButton;
class UICheckBox;
class UIComboBox_BmpWnd;
class UIBitmapEditCtrl;
class UIStaticText;
class UIListBox_NaviSearch;
class CNavi_Map;
class CNavi_Object;

class UINavigationV4Wnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 203;
    static constexpr int32_t kFullWidth = 272, kFullHeight = 338;
    static constexpr int32_t kSmallWidth = 134, kSmallHeight = 61;
    // Its companions: the road-icon style window, the route list, the help
    // window and the drop-down list of data files.
    static constexpr int32_t kRoadIconWindowId = 306;
    static constexpr int32_t kRouteListWindowId = 314;
    static constexpr int32_t kHelpWindowId = 229;
    static constexpr int32_t kFileListWindowId = 26;
    // Control ids (the commands they report).
    enum : int32_t {
        ID_ROAD_ICON = 173,
        ID_FILE_LOADED = 174,
        ID_DATA_FILES = 175,
        ID_MAXIMIZE = 184,
        ID_CLOSE = 185,
        ID_MINIMIZE = 186,
        ID_SERVICE = 197,
        ID_BACK = 268,
        ID_SEARCH = 305,
        ID_GROUP_LIST = 320,
        ID_HELP = 327,
        ID_SHARE = 338,
        ID_FIND_ROUTE = 414,
        ID_MEMBER_LIST = 425,
        ID_ROUTE_LIST = 426,
        ID_AIRSHIP = 483,
        ID_SEARCH_FIELD = 500,
    };
    // Messages besides the commands.
    enum : int32_t { MSG_CHOSEN = 39, MSG_ROAD_ICON_STYLE = 40 };
    // Pages of the full form.
    enum : int32_t { PAGE_RESULTS = 0, PAGE_ROUTE = 1, PAGE_PREVIEW = 2 };
    // The fade targets of the two forms and of a click on the small form.
    static constexpr uint32_t kFullAlpha = 255, kSmallAlpha = 170, kClickedSmallAlpha = 153;
    // The hint band under the preview shows this long after a share.
    static constexpr uint32_t kHintMs = 5000;
    // The preview picture: its place in the window and its size in pixels.
    static constexpr int32_t kPreviewX = 3, kPreviewY = 46, kPreviewSize = 266;
    static constexpr int32_t kSearchFieldChars = 30;
    // Result lines and the count text are at most this long (terminator included).
    static constexpr size_t kLineBytes = 50;

    UINavigationV4Wnd();
    ~UINavigationV4Wnd() override;

    void StoreInfo() override;
    void OnCreate(int32_t w, int32_t h) override;
    void OnProcess() override;
    void OnDraw() override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    void UpdateLayout();
    void LayoutSearchPage();
    void LayoutCompactPage();
    void FillSearchResults();
    void ShowGroupMembers(int32_t group);
    void SelectResult(int32_t position);
    void SetRoadIconStyle(int32_t style);
    // Lists the "*.txt" files of the data folder into the drop-down list.
    void ListDataFiles();
    // Reads a listed data file into the results; false when none was read.
    bool LoadNavigationData(int32_t index);
    void ShareLink(const std::string& mapName, int32_t x, int32_t y);
    bool IsMinimizeChecked() const;

    // The labels of a result: kinds 0 and 1 name a map node, 2 and 3 an object.
    static std::string GetGroupLabel(int32_t kind, const CNavi_Object* object, const CNavi_Map* map);
    static std::string GetMemberLabel(int32_t kind, const CNavi_Object* object, const CNavi_Map* map);
    static std::string GetMonsterLabel(const CNavi_Object* object);
    // The map cell under a point of the preview of a w x h map; false outside the map.
    static bool PreviewCellAt(int32_t dx, int32_t dy, int32_t mapW, int32_t mapH, int32_t& cellX, int32_t& cellY);
    // "Navigationdata\" below the working folder.
    static std::string DataFolder();

    // The controls (owned as children).
    UIListBox_NaviSearch* GetGroupList() const { return m_groupList; }
    UIListBox_NaviSearch* GetMemberList() const { return m_memberList; }
    UIBitmapEditCtrl* GetSearchField() const { return m_searchField; }
    UIStaticText* GetCountText() const { return m_countText; }
    UIComboBox_BmpWnd* GetKindFilter() const { return m_kindFilter; }
    UICheckBox* GetServiceBox() const { return m_serviceBox; }
    UICheckBox* GetMinimizeBox() const { return m_minimizeBox; }
    UIWindow* GetControl(int32_t id) const;
    const std::vector<std::string>& GetDataFiles() const { return m_dataFiles; }
    uint32_t GetHintDeadline() const { return m_hintDeadline; }

private:
    void HandleCommand(int32_t id, intptr_t value, intptr_t x, intptr_t y);
    void Search();
    void Back();
    void Close();
    void Share();
    void FindRoute();
    void ToggleWindow(int32_t id);
    void OnGroupClicked(int32_t index);
    void ApplyLayoutRecord(LayoutRecord* record);
    // Places the controls both full-form pages share.
    void LayoutFullFrame();
    void Place(UIWindow* control, int32_t x, int32_t y);
    void Hide(UIWindow* control) { Place(control, -1000, -1000); }

    // Drawing (in uinavigationv4wnd_draw.cpp).
    void DrawSmallForm();
    void DrawFrame();
    void DrawRoutePage();
    void DrawPreviewPage();
    void DrawSearchPage();
    void DrawPreviewPicture(int32_t x, int32_t y, int32_t size);
    void DrawNpcAppearance(int32_t x, int32_t y, int32_t w, int32_t h, const char* background);
    void DrawNpcLayers(int32_t x, int32_t y, int32_t w, int32_t h, CBitmapRes* background);

    UIBitmapButton* m_smallClose = nullptr;
    UIBitmapButton* m_maximize = nullptr;
    UICheckBox* m_minimizeBox = nullptr;
    UIBitmapButton* m_roadIcon = nullptr;
    UIBitmapButton* m_routeList = nullptr;
    UIListBox_NaviSearch* m_groupList = nullptr;
    UIListBox_NaviSearch* m_memberList = nullptr;
    UICheckBox* m_serviceBox = nullptr;
    UIBitmapButton* m_share = nullptr;
    UIBitmapButton* m_find = nullptr;
    UIBitmapButton* m_airship = nullptr;
    UIStaticText* m_countText = nullptr;
    UIBitmapButton* m_frameClose = nullptr;
    UIBitmapButton* m_frameMini = nullptr;
    UIBitmapButton* m_help = nullptr;
    UIBitmapButton* m_dataFile = nullptr;
    UIBitmapEditCtrl* m_searchField = nullptr;
    UIBitmapButton* m_search = nullptr;
    UIBitmapButton* m_back = nullptr;
    UIComboBox_BmpWnd* m_kindFilter = nullptr;

    std::vector<std::string> m_dataFiles;
    uint32_t m_hintDeadline = 0;
    LayoutRecord* m_layout = nullptr;
};

void RegisterNavigationWindows();
