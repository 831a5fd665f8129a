// The start-up object: brings the app up when created (the configuration store's load, the installed
// version), runs the start-up routine to the first screen when started, handles the back key and the
// safe-area layout every frame, records the usage time on pause and quit, and guards quitting behind
// a confirmation dialog.
#pragma once

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Localization.h"
#include "engine/Routine.h"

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
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    // Agreement, binding, session, web configuration, first screen, then the start-up media.
    engine::Routine StartUp();
    // Binds the server client to Address and MallAddress under the device id.
    void Bind(const std::string& deviceId) const;
    void QuitApplication(bool forceQuit);
    void Exit();

    bool allowQuitting = false;
    engine::Ref<MessageBoxView> quitMessageBox;
    int quitHookToken = 0;
};
