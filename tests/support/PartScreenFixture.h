// The painted generated car on its factory wheels with a series' wheel products synced, and the tool
// bar in its part-screen form: where the running-gear and paint screens are tested.
#pragma once

#include <memory>
#include <vector>

#include "Helper/CameraHelper.h"
#include "UIExtensions/UIManager.h"
#include "Views/Customize/ToolsView.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "support/PaintFixture.h"
#include "support/PartProducts.h"

namespace paint_test {

class PartScreenFixture : public PaintFixture {
protected:
    // Syncs the catalogue as every product list of series 10, loads the car and adds the tool bar.
    void LoadCarWithProducts(const std::vector<Models::ProductBrand>& catalogue) {
        Models::CarType series;
        series.Id = 10;
        series.Timestamp = "t10";
        part_products::SyncSeriesProducts(server, series, catalogue);
        ASSERT_TRUE(RunUntil(part_products::ListsSynced));
        CameraHelper::Main = engine::SceneObject::Find("/Vantor/Main Camera")->Get<engine::Camera>();
        LoadCarOnFactoryWheels(std::make_shared<Configs::PlanConfig>());
        ASSERT_TRUE(engine::Engine::RunUntil([] { return CarHelper::Initialized(); }, 300));
        bar = UIManager::AddToUIRoot<ToolsView>();
        ASSERT_TRUE(bar);
        Frames(1);
        bar->SwitchUndoRedoSystem(false);  // a part screen covers the hub
    }

    // The tool bar's undo and redo keys, each followed by Settle.
    void Undo() {
        PressKeys(engine::Key::LeftControl, engine::Key::Z);
        Settle();
    }
    void Redo() {
        PressKeys(engine::Key::LeftControl, engine::Key::Y);
        Settle();
    }
    // Waits for what a change set going to end.
    virtual void Settle() = 0;

    ToolsView* bar = nullptr;
};

}  // namespace paint_test
