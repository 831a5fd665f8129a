// The start-up brand pages: the partner logos of the start-up brands advert, nine to a page, each
// page held for the advert's Duration and then faded out; after the last page the start-up pages follow.
#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Routine.h"
#include "engine/UI/RawImage.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Web/Models/ADScheme.h"

class StartupLogoView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(StartupLogoView)
    void SerializeFields(engine::FieldVisitor& v) override;

    static constexpr int kLogosPerPage = 9;

    std::vector<engine::Ref<engine::RawImage>> logos;  // the page's slots, transparent at first
    Models::ADScheme startupLogoContent;
    std::vector<std::string> remoteTextures;  // addresses of the picture details, in detail order
    int pageCount = 0;
    int currentPageNum = 0;

    // Shows the start-up pages; the one who shows the view sets it.
    engine::Action<> showStartupView;

    // Takes the Models::ADScheme and starts the pages.
    void PassValue(const ViewModel& model) override;

protected:
    void OnDestroy() override;

private:
    // Loads the logos of the current page into the slots, each fading in as it arrives.
    void RepalceLogoDetails();
    engine::Routine DisPlayLogoDetails();
};
