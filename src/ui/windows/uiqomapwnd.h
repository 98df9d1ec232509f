#pragma once
// The world map (window 140): the picture of one world, chosen in a combo
// box, under a transparent back buffer that holds the controls, the dungeon
// names, the optional field details, the party outlines and the hovered map
// with its preview. The world picture and the picture marks (search results,
// the guided route, the selected target, the party, the dungeon entrances)
// are queued as screen quads under the back buffer once a frame
// (DrawOverlays). Resting on a map shows its name and picture; a click on a
// dungeon lists its floors, a click on another map (or a chosen floor)
// searches the navigation for it. Its own search field feeds the navigation
// while the navigation window is closed or in its small form.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "navigation/worldviewdata.h"
#include "ui/windows/uiframewnd.h"
#include "ui/windows/worldmaproutes.h"

class UIBitmapButton;
class UICheckBox;
class UIComboBoxDefWnd;
class UIEditCtrl;
class CTexture;

class UIQoMapWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 140;
    // Control ids (the commands they report).
    enum : int32_t {
        ID_WORLD_COMBO = 67,
        ID_DETAILS = 176,
        ID_OPEN_NAVIGATION = 184,
        ID_CLOSE = 185,
        ID_SEARCH = 305,
        ID_SEARCH_FIELD = 501,
    };
    // Messages besides the commands: a chosen row, the party changed.
    enum : int32_t { MSG_CHOSEN = 39, MSG_PARTY_CHANGED = 60 };
    static constexpr int32_t kComboHeight = 18;
    static constexpr int32_t kPreviewSize = 130;
    // The floor list's rows and its largest height.
    static constexpr int32_t kFloorRowHeight = 16, kFloorListMaxHeight = 160;
    static constexpr int32_t kSearchFieldBytes = 60;
    // The party outline of the player's own map and of the others' (0x00BBGGRR).
    static constexpr uint32_t kOwnMapOutline = 0x23AEE8, kPartyMapOutline = 0x7EE2F7;

    UIQoMapWnd();
    ~UIQoMapWnd() override;

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    // Never dragged.
    void OnLBtnDown(int32_t, int32_t) override {}
    void OnMouseMove(int32_t x, int32_t y) override;
    void OnLBtnUp(int32_t x, int32_t y) override;
    void OnRBtnUp(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The navigation's state copied into the world-view marks.
    void ShowNaviRoute();
    void ShowNaviTargetMap();
    void ShowNaviSearchResults();
    // The search controls stand off screen while the navigation window shows
    // in its full form, at their places otherwise.
    void PlaceSearchControls();
    // The picture marks under the back buffer, once a frame (window manager).
    void DrawOverlays();

    // The route animations' pieces (queued under the back buffer).
    // An arrow from (ax, ay) to (cx, cy) whose ends step out of the two
    // rectangles, grown to the progress 0..1; a grown one has no head.
    void DrawRouteArrow(float ax, float ay, float cx, float cy, const CWorldViewRect& source,
                        const CWorldViewRect& destination, float bodyWidth, const std::string& bodyPicture,
                        float headWidth, const std::string& headPicture, float progress, uint32_t colour);
    // The service NPC standing with its feet at (ax, ay); keeps its rectangle.
    void DrawZovidSprite(float ax, float ay);
    // The darkened box of a route's map with its display name.
    void DrawDestinationLabel(const RoutePoint& point, bool skipHovered);
    void DrawFlyingShip(float ax, float ay, float bx, float by, float dashLength, float dashWidth,
                        const std::string& trailPicture, float shipHalfSize, const std::string& shipPicture,
                        float progress, uint32_t shipColour, float sideOffset);
    void DrawRouteLine(float x0, float y0, float x1, float y1, float halfWidth, const std::string& picture,
                       uint32_t colour);
    // The service NPC's rectangle, kept transparent in the back buffer.
    void SetSpriteRect(const CWorldViewRect& rect) { m_spriteRect = rect; }
    const CWorldViewRect& GetSpriteRect() const { return m_spriteRect; }
    const CZovidMoveMapServiceInfo& GetServiceRoutes() const { return m_serviceRoutes; }
    const CFlyingShipRouteInfo& GetAirshipRoute(int32_t i) const { return m_airshipRoutes[i == 0 ? 0 : 1]; }

    void RebuildPartyMarkers();
    void ClearPartyMarkers();

    // What the window shows (read by tests and the overlay pass).
    const std::vector<WorldMapSpot>& GetPartyMarkers() const { return m_partyMarkers; }
    const WorldMapSpot* GetHoveredMap() const { return m_hoveredMap.get(); }
    const std::vector<std::string>& GetFloorList() const { return m_floorList; }
    bool GetDetails() const { return m_details; }
    // The seconds between the last two overlay passes (0 after the first).
    float GetLastFrameSeconds() const { return m_lastFrameSeconds; }
    UIComboBoxDefWnd* GetWorldCombo() const { return m_worldCombo; }
    UICheckBox* GetDetailsBox() const { return m_detailsBox; }
    UIEditCtrl* GetSearchField() const { return m_searchField; }
    UIBitmapButton* GetSearchButton() const { return m_searchButton; }

private:
    struct Box {
        int32_t left = 0, top = 0, right = 0, bottom = 0;
    };
    void UpdateHoveredMap(int32_t x, int32_t y);
    void SearchMap(const std::string& mapFileName);
    void OpenFloorList(int32_t x, int32_t y);
    void ChooseFloor(int32_t row);
    void ToggleDetails();
    bool LocateMarker(WorldMapSpot& marker) const;
    std::string PlayerMapName() const;

    // Drawing (in uiqomapwnd_draw.cpp).
    void DrawCentredName(const std::string& text, const CWorldViewRect& rect, int32_t y, int32_t size,
                         uint32_t colour, uint32_t shadow);
    void DrawDungeonNames();
    void DrawPartyOutlines();
    void DrawMapDetails();
    void DrawPartyNameBox();
    void DrawHoveredMap();
    void DrawRouteMarks(const CWorldViewData& data);
    void DrawPartyFaces(const CWorldViewData& data);
    void DrawDungeonPositions(const CWorldViewData& data);
    // A picture of the overlay pass, looked up once and held while the window lives.
    CTexture* OverlayTexture(const std::string& path, bool blackTransparent = false, bool keepFullSize = false);

    std::vector<WorldMapSpot> m_partyMarkers;
    int32_t m_hoveredMarker = -1;
    std::unique_ptr<WorldMapSpot> m_hoveredMap;
    std::unique_ptr<Box> m_nameBox;     // x, y, width, height
    std::unique_ptr<Box> m_previewBox;  // left, top, right, bottom
    CTexture* m_previewPicture = nullptr;
    bool m_details = false;
    uint32_t m_lastOverlayMs = 0;
    bool m_firstOverlay = true;
    float m_lastFrameSeconds = 0.0f;
    int32_t m_lastX = -1, m_lastY = -1;
    UIComboBoxDefWnd* m_worldCombo = nullptr;
    UICheckBox* m_detailsBox = nullptr;
    std::vector<std::string> m_floorList;
    int32_t m_clickedArea = 0;
    UIBitmapButton* m_searchButton = nullptr;
    UIBitmapButton* m_openNavigation = nullptr;
    UIEditCtrl* m_searchField = nullptr;
    CWorldViewRect m_spriteRect;
    std::map<std::string, CTexture*> m_overlayTextures;
    CZovidMoveMapServiceInfo m_serviceRoutes;
    CFlyingShipRouteInfo m_airshipRoutes[2];
};

void RegisterWorldMapWindow();
