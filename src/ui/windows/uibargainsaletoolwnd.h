#pragma once
// The bargain sale tool (window 252): an authorised player finds an item by
// name, gives it a price, a start (month, day, hour, minute of this year) and
// a duration in hours, registers the sale or deletes it. Every step is a
// request to the server; its answers come back as message 64 and each leaves
// a line in the window's log.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/windows/uiframewnd.h"

class UIBitmapButton;
class UIEditCtrl;
class UIStaticText;
class UITextViewer;

class UIBargainSaleToolWnd : public UIFrameWnd {
public:
    static constexpr int32_t kWindowId = 252;
    static constexpr int32_t kSearchId = 305, kRegisterId = 449, kDeleteId = 195;
    // The server's answer: wparam the kind (0 search, 1 register, 2 delete),
    // lparam the result, x the value.
    static constexpr int32_t kMsgAnswer = 64;
    enum Field : int32_t { kName = 0, kPrice, kMonth, kDay, kHour, kMinute, kDuration, kFieldCount };
    static constexpr uint16_t kSearchRequest = 0x09AC, kRegisterRequest = 0x0A3D, kDeleteRequest = 0x09B0,
                              kCloseRequest = 0x09BC;
    static constexpr int32_t kFieldMaxBytes = 24;

    UIBargainSaleToolWnd();
    void OnCreate(int32_t w, int32_t h) override;
    void OnDraw() override;
    intptr_t SendMsg(UIWindow* sender, int32_t message, intptr_t wparam = 0, intptr_t lparam = 0, intptr_t x = 0,
                     intptr_t y = 0) override;

    UIEditCtrl* GetField(Field field) const { return m_fields[static_cast<size_t>(field)]; }
    UIStaticText* GetItemIdText() const { return m_itemIdText; }
    UITextViewer* GetLog() const { return m_log; }
    UIBitmapButton* GetButton(int32_t id) const;
    int32_t GetStartTime() const { return m_startTime; }
    // A start time of this year from month (1-12), day, hour and minute, in
    // local time as of `now`.
    static int32_t StartTimeOf(int64_t now, int32_t month, int32_t day, int32_t hour, int32_t minute);

private:
    void Log(int32_t msg);
    void LogLine(const std::string& line);
    void Search();
    void Register();
    void Delete();
    void OnAnswer(int32_t kind, int32_t result, int32_t value);
    // Fields 1 to 6 framed and enabled, or emptied of frame and locked.
    void SetSaleFieldsOpen(bool open);
    void SendRequest(const std::vector<uint8_t>& packet);
    uint32_t ItemIdNumber() const;

    UIStaticText* m_itemIdText = nullptr;
    UITextViewer* m_log = nullptr;
    std::array<UIEditCtrl*, kFieldCount> m_fields{};
    UIBitmapButton* m_search = nullptr;
    UIBitmapButton* m_register = nullptr;
    UIBitmapButton* m_delete = nullptr;
    int32_t m_foundValue = 0;
    // A 32-bit time value, as the request carries it.
    int32_t m_startTime = 0;
};

void RegisterBargainSaleToolWindow();
