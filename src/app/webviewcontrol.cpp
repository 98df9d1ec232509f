#include "app/webviewcontrol.h"

#include <string>
#include <vector>

#include "app/mainwindow.h"
#include "app/webbrowser.h"
#include "platform/codepage.h"
#include "platform/webview_gtk.h"

namespace {

std::vector<std::string> ToCp949(std::vector<std::string> utf8) {
    for (std::string& text : utf8) text = platform::Utf8ToCp949(text);
    return utf8;
}

class WebViewControl : public CBrowserControl {
public:
    bool Open(platform::HWND owner, int32_t x, int32_t y, int32_t width, int32_t height, bool) override {
        platform::WebView::Placement placement;
        placement.owner = owner;
        placement.x = x, placement.y = y;
        placement.width = width, placement.height = height;
        placement.title = platform::Cp949ToUtf8(ProductName());
        m_view = platform::WebView::Create(placement);
        return m_view != nullptr;
    }
    bool Navigate(const std::string& address) override {
        return m_view && m_view->Load(platform::Cp949ToUtf8(address));
    }
    std::string GetLocationURL() override { return m_view ? platform::Utf8ToCp949(m_view->Location()) : std::string(); }
    void SetVisible(bool visible) override {
        if (m_view) m_view->SetVisible(visible);
    }
    void SetSize(int32_t width, int32_t height) override {
        if (m_view) m_view->SetSize(width, height);
    }
    int32_t GetWidth() override { return m_view ? m_view->Width() : 0; }
    int32_t GetHeight() override { return m_view ? m_view->Height() : 0; }
    bool HasAddressBar() override { return m_view != nullptr; }
    int32_t ShowAddressBar(bool shown) override { return m_view ? m_view->ShowAddressBar(shown) : 0; }
    void SetAddressText(const std::string& address) override {
        if (m_view) m_view->SetAddressText(platform::Cp949ToUtf8(address));
    }
    std::vector<std::string> TakeNewWindowRequests() override {
        return m_view ? ToCp949(m_view->TakeNewWindowRequests()) : std::vector<std::string>();
    }
    std::vector<std::string> TakeEnteredAddresses() override {
        return m_view ? ToCp949(m_view->TakeEnteredAddresses()) : std::vector<std::string>();
    }
    bool TakeCloseRequest() override { return m_view && m_view->TakeCloseRequest(); }

private:
    std::unique_ptr<platform::WebView> m_view;
};

}  // namespace

std::unique_ptr<CBrowserControl> MakeWebViewControl() { return std::make_unique<WebViewControl>(); }
