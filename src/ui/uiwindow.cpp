#include "ui/uiwindow.h"

UIWindow::~UIWindow() = default;

void UIWindow::Create(int32_t width, int32_t height) {
    m_w = width;
    m_h = height;
    OnCreate(width, height);
}

void UIWindow::Move(int32_t x, int32_t y) {
    m_x = x;
    m_y = y;
}

intptr_t UIWindow::SendMsg(UIWindow*, int32_t, intptr_t, intptr_t, intptr_t, intptr_t) { return 0; }

void UIWindow::AddChild(std::unique_ptr<UIWindow> child) {
    child->m_parent = this;
    m_children.push_back(std::move(child));
}
