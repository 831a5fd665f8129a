// Script steps of a first start against the devserver's sample content, shared by the program's
// whole-system tests. Game-time limits are generous: a loaded machine or a sanitizer build runs the
// same steps slower.
#pragma once

namespace testing_support {

inline constexpr const char* kAgreement = R"(until-view ProtocolView 120
tap UICanvas/Views/ProtocolView(Clone)/Protocol/Confirm
)";

inline constexpr const char* kStartupPagesToHome = R"(until-view StartupView 120
tap UICanvas/StartupView(Clone)/Right
wait 1.5
tap UICanvas/StartupView(Clone)/Right
wait 1.5
tap UICanvas/StartupView(Clone)/Enter
until-view HomeView 120
wait 3                                # the start-up pictures download in the background
expect-stored webconfig
expect-stored cars
expect-stored genericcontent
expect-stored adschemes
expect-stored localconfig
)";

}  // namespace testing_support
