// The start-up object: brings the app up when created, handles the back key and the safe-area
// layout every frame, and guards quitting behind a confirmation dialog.
#pragma once

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Localization.h"

class MessageBoxView;

class Main : public engine::Behaviour {
public:
    ENGINE_COMPONENT(Main)
    void SerializeFields(engine::FieldVisitor& v) override;

    static const engine::LocalizedString exitApplicationLocalized;
    static const engine::LocalizedString exitLocalized;
    static const engine::LocalizedString cancelLocalized;

    // Base addresses of the main and the mall server APIs.
    std::string Address;
    std::string MallAddress;

    // The platform's quit request: refused (and the dialog opened) until quitting was confirmed.
    bool WantsToQuit();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void QuitApplication(bool forceQuit);
    void Exit();

    bool allowQuitting = false;
    engine::Ref<MessageBoxView> quitMessageBox;
    int quitHookToken = 0;
};
