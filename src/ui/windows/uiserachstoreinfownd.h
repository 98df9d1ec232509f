#pragma once
// The player store search window (181): the player names an item (and a
// card, and a price range), the client turns the names into item ids from
// its own item table and asks the server for the shops of the map that offer
// or buy them; the server's pages of shops are browsed ten rows at a time,
// and a double click on a shop asks where it stands. The rows live in the
// game mode (they outlive the window over map changes); the window keeps the
// search's form and its own state.
#include <cstdint>
#include <string>
#include <vector>

#include "clientdata/itemrecord.h"
#include "ui/windows/uiframewnd.h"

class UIEditCtrl2;
class UIRadioBtn;
class UITextButton;
class UIBitmapButton;
struct StoreSearchResult;
struct StoreSearchResults;

// The item ids whose names match the text: items (kind 0) or cards (kind 1,
// also by their prefix and suffix names), whole names or, with partial, any
// part of whole characters.
std::vector<int32_t> FindItemIdsByName(const std::string& name, int32_t kind, bool partial);

class UISerachStoreInfoWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 181;
    static constexpr int32_t kRefreshMsg = 60;
    static constexpr int32_t kPageRows = 10;
    static constexpr int32_t kMostIds = 20;
    static constexpr size_t kMostRequest = 2048;
    // Controls.
    static constexpr int32_t kPartialCheck = 197, kRadioId = 199, kFindButton = 349;
    static constexpr int32_t kPrevPage = 300, kNextPage = 301;
    // Requests.
    static constexpr uint16_t kSearchRequest = 0x0835, kNextPageRequest = 0x0838, kCloseRequest = 0x083B,
                              kSelectRequest = 0x083C;
    // The caller codes of the status update besides the server's results.
    static constexpr intptr_t kFirstPageCode = 371, kShownCode = 168;

    // The account of the shop last chosen (-1: none); its shop board is
    // filled in its own colour. Kept in the client data with the search.
    static int32_t SelectedShopAccount();

    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    void OnLBtnDblClk(int32_t x, int32_t y) override;
    void OnMouseHover(int32_t x, int32_t y) override;
    void OnRBtnDown(int32_t x, int32_t y) override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    // The item of the row under the point (empty when none); sets the
    // hovered row.
    ITEM_RECORD GetRowItem(int32_t x, int32_t y);
    // The search the Find button starts: false when it stopped before sending.
    bool Search();
    // The request of a search (empty when it would pass its limit).
    static std::vector<uint8_t> BuildSearchRequest(uint8_t type, int32_t minimum, int32_t maximum,
                                                   const std::vector<int32_t>& items,
                                                   const std::vector<int32_t>& cards);
    // A price text's value; false for a text that is not its own "%d".
    static bool ParsePrice(const std::string& text, int32_t& value);

    int32_t GetPage() const { return m_page; }
    int32_t GetHoveredRow() const { return m_hoveredRow; }
    int32_t GetSearchType() const { return m_searchType; }
    bool IsSearching() const { return m_searching != 0; }
    const std::string& GetStatus() const { return m_status; }
    UIEditCtrl2* GetEdit(int32_t i) const { return i >= 0 && i < 4 ? m_edits[i] : nullptr; }
    UITextButton* GetPrevButton() const { return m_prev; }
    UITextButton* GetNextButton() const { return m_next; }
    UIBitmapButton* GetFindButton() const { return m_find; }

private:
    static StoreSearchResults* Results();
    const StoreSearchResult* RowAt(int32_t index) const;
    int32_t ResultCount() const;
    void Refresh();
    void UpdateStatus(intptr_t code);
    void StopSearch(int32_t statusMsg);
    void SelectRadio(UIWindow* sender);
    void SelectShop(int32_t x, int32_t y);
    void SendIdOnly(uint16_t id);

    UIRadioBtn* m_radios[2] = {};
    UIEditCtrl2* m_edits[4] = {};  // item, card, minimum price, maximum price
    UIBitmapButton* m_find = nullptr;
    UITextButton* m_prev = nullptr;
    UITextButton* m_next = nullptr;
    int32_t m_page = 1;
    int32_t m_hoveredRow = -1;
    int32_t m_searchType = 0;
    int32_t m_rowHeight = 25;
    uint8_t m_searching = 0;
    uint8_t m_partial = 1;
    std::string m_status;
};

void RegisterStoreSearchWindow();
