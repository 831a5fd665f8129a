// The view stack on the UI canvas: opens views from their templates, keeps the navigation stack,
// places views in the "Views" and "TopViews" layers and keeps them inside the safe area.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/Camera.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "UIExtensions/ViewBehaviour.h"

namespace engine {
class CanvasScaler;
}

class UIManager {
public:
    // --- the canvas
    static engine::RectTransform* Root();
    static engine::CanvasScaler* RootCanvasScaler();
    static engine::Ref<engine::RectTransform> normalViewRoot;
    static engine::Ref<engine::RectTransform> topViewRoot;
    static engine::Ref<engine::Camera> eventCamera;

    // --- the stack, bottom first
    static std::vector<engine::Ref<ViewBehaviour>> allViews;
    static engine::Ref<ViewBehaviour> CurrentView;
    static ViewBehaviour* PreviousView();

    // --- safe area
    static engine::ScreenOrientation lastOrientation;
    static bool canSetUILayout;
    static int OffsetX() { return offsetX; }
    static int OffsetY() { return offsetY; }
    static const engine::RectOffset& Padding() { return padding; }

    // --- opening and closing views
    template <class T>
    static T* Add(const ViewModel& model = {}) {
        return dynamic_cast<T*>(Add(TemplateName<T>(), model));
    }
    static ViewBehaviour* Add(std::string_view name, const ViewModel& model = {});
    template <class T>
    static T* Show(const ViewModel& model = {}) {
        return dynamic_cast<T*>(Show(TemplateName<T>(), model));
    }
    static ViewBehaviour* Show(std::string_view name, const ViewModel& model = {});
    // Whether the build has the view's template, so a button opening it has a screen to open.
    static bool HasView(std::string_view name);
    static void Return();
    static void Remove(ViewBehaviour* view);
    template <class T>
    static T* AddToCurrentView(const ViewModel& model = {}) {
        return dynamic_cast<T*>(
            AddOverlay(TemplateName<T>(), model, CurrentView ? CurrentView->GetTransform() : nullptr));
    }
    template <class T>
    static T* AddToUIRoot(const ViewModel& model = {}) {
        return dynamic_cast<T*>(AddToUIRoot(TemplateName<T>(), model));
    }
    static ViewBehaviour* AddToUIRoot(std::string_view name, const ViewModel& model = {});
    // The lowest stacked view whose exact type is T.
    template <class T>
    static T* GetView() {
        PruneStack();
        for (auto& view : allViews)
            if (view && typeid(*view.Get()) == typeid(T)) return static_cast<T*>(view.Get());
        return nullptr;
    }
    static void MoveToTopView(ViewBehaviour* view);

    // --- the first screens: start-up brand pages, then start-up pages, then the home or login screen
    // The login screen of a build that needs a login while nobody is logged in; otherwise the
    // build's home screen, else HomeView.
    static void ShowHomeView();
    // The start-up brand pages when their advert has details and cached media, else ShowStartupView.
    static void StartupLogoView();
    // The start-up pages unless they were shown for the current start-up content, else ShowHomeView.
    static void ShowStartupView();

    // --- layout
    static void ApplyLayout(ViewBehaviour* view, bool init);
    static void ApplyAllLayouts();
    static void CheckSafeArea();
    static void SetUILayout();
    static void OrientationSwitch(bool isPortrait);

    // The registered type name: "UI/" + this is the view's template.
    template <class T>
    static std::string TemplateName() {
        return std::string(T::StaticTypeName());
    }

private:
    static void EnsureCanvas();
    // Forgets the views that closed themselves; every reader of the stack calls it first.
    static void PruneStack();
    static ViewBehaviour* Instantiate(std::string_view name);
    // Stacks a new view: it becomes CurrentView, receives its model, is laid out and placed under "Views".
    static ViewBehaviour* Push(ViewBehaviour* view, const ViewModel& model);
    static ViewBehaviour* AddOverlay(std::string_view name, const ViewModel& model, engine::Transform* parent);
    static void SetPadding(engine::RectOffset value) { padding = value; }

    static int offsetX;
    static int offsetY;
    static engine::RectOffset padding;
    static engine::Ref<engine::RectTransform> root;
};
