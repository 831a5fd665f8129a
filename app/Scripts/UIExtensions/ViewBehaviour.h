// Base of every screen: the root component of a view template.
#pragma once

#include <any>

#include "engine/ComponentRegistry.h"

// The model object a view is handed when it is opened; empty when none.
using ViewModel = std::any;

class ViewBehaviour : public engine::Behaviour {
public:
    // Receives the model right after the view was instantiated, before layout, placement and start.
    virtual void PassValue(const ViewModel& model);
    virtual void Show();
    virtual void Hide();
    virtual void Close();
    virtual void Return();
    // Places edge-anchored widgets by UIManager::Padding; init is true for a new view's first layout.
    virtual void Layout(bool init);
};
