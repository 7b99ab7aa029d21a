#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/app/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILayout.h"
#include "engine/ui/UISystem.h"

namespace lf::test {

// A headless engine with a 540x960 screen, a main camera at the origin
// (orthographic size 5) and the input system, plus builders for UI trees.
class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetDesignAspect(9.0f / 16.0f);
        Screen::SetOutputSize(540, 960);
        InputSystem::SetEnabled(true);
        InputSystem::SetBoardInputEnabled(true);
        input = engine.AddSystem(std::make_unique<InputSystem>());
        GameObject* cam = GameObject::Create("Main Camera");
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 5;
    }
    void TearDown() override {
        InputSystem::SetEnabled(true);
        InputSystem::SetBoardInputEnabled(true);
    }

    // A screen-space canvas at scale 1: canvas units are screen pixels, (0,0) the screen centre.
    Canvas* ScreenCanvas(const std::string& name, int sortingOrder) {
        GameObject* o = GameObject::Create(name);
        auto* c = o->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        o->AddComponent<RectTransform>();
        return c;
    }
    // A world-space canvas of 100 canvas units per world unit.
    Canvas* WorldCanvas(const std::string& name, int sortingOrder, Vec2 size = {1000, 1000}) {
        GameObject* o = GameObject::Create(name);
        o->transform.SetLocalScale({0.01f, 0.01f, 1});
        auto* c = o->AddComponent<Canvas>();
        c->renderMode = RenderMode::WorldSpace;
        c->sortingOrder = sortingOrder;
        o->AddComponent<RectTransform>()->sizeDelta = size;
        return c;
    }
    RectTransform* MakeRect(GameObject* parent, const std::string& name, Vec2 size, Vec2 position = {0, 0},
                        Vec2 anchor = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
        GameObject* o = GameObject::Create(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = anchor;
        rt->pivot = pivot;
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(position);
        return rt;
    }
    Image* ImageRect(GameObject* parent, const std::string& name, Vec2 size, Vec2 position = {0, 0}) {
        return MakeRect(parent, name, size, position)->gameObject().AddComponent<Image>();
    }
    void Layout() { UILayout::Run(engine.world()); }
    // Screen pixel of a canvas point for the scale-1 screen canvas.
    static Vec2 ScreenOf(Vec2 canvasPoint) { return {270 + canvasPoint.x, 480 + canvasPoint.y}; }

    Engine engine{{.headless = true, .fixedFrameTime = 1.0 / 60}};
    InputSystem* input = nullptr;
    Camera* camera = nullptr;
};

}  // namespace lf::test
