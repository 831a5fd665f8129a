/*
 * Builds the text scripts that lead the program from its home view to the hub and on to a saved
 * plan, and measures the screenshots a run leaves behind. The script builders return text, one
 * command per line, which takes effect when a test runs it. Registering an account talks to the
 * server at once instead, so the account exists before the script logs in. Positions in pictures
 * are fractions from the top left corner, turned into texture rows that count from the bottom.
 */
#include "EndToEndFixture.h"

#include <algorithm>
#include <cmath>

#include "FirstStartSteps.h"
#include "Helper/UserHelper.h"

using namespace engine;

namespace testing_support {

// The view paths nest, so a renamed parent is changed in one place. A literal that follows a typed
// value opens with a line break, which ends the type command. The shots text is put straight
// before each picture's name: "a-" gives a-brands.png, an empty one brands.png. The tree dump
// takes no prefix.
std::string HomeToTheHub(const std::string& phone, const std::string& password, const std::string& shots) {
    const std::string vehicles = "UICanvas/Views/VehiclesView(Clone)";
    const std::string screen = vehicles + "/LoginView(Clone)";
    const std::string login = screen + "/LoginPage";
    return R"(tap UICanvas/Views/HomeView(Clone)/Menu/VehicleBrands
until-view VehicleBrandsView 60
wait 3                                 # the brand pictures download
screenshot )" +
           shots + R"(brands.png
tap UICanvas/Views/VehicleBrandsView(Clone)/Content/AllBrands/Content/0
until-view VehiclesView 60
wait 2                                 # the bottom bar slides in
screenshot )" +
           shots + R"(vehicles.png
tap )" + vehicles +
           R"(/Bottom/rightJustified/RetrofitMode
tap )" + screen +
           R"(/MainPage/Login
tap )" + login +
           R"(/InputPhoneNum/InputField
type )" + phone +
           R"(
tap )" + login +
           R"(/InputPassword/InputField
type )" + password +
           R"(
screenshot )" +
           shots + R"(login.png
tap )" + login +
           R"(/Login
until-view CarLoadingView 60
wait 1.2                               # the login's waiting overlay has faded
screenshot )" +
           shots + R"(loading.png
until-view DIYCarView 120              # the car is loaded: the loading screen hands over to the hub
wait 2                                 # its backdrop has faded out, the hub's menu and tool bar slid in
dump-tree tree.json
screenshot )" +
           shots + R"(car-in-environment.png
)";
}

// The same phone and password go to the registration and into the script, which logs in with them.
std::string EndToEndFixture::RegisterAndOpenTheSampleCar(const DevServerProcess& server) {
    constexpr const char* kPhone = "13800000002";
    Register(server, kPhone, "sample-pass-2");
    return std::string(kAgreement) + kStartupPagesToHome + HomeToTheHub(kPhone, "sample-pass-2", "");
}

void EndToEndFixture::Register(const DevServerProcess& server, const std::string& phone, const std::string& password) {
    Bind(server, "device-e2e-setup");
    std::optional<HTTPStatus> status;
    // The code is read from the server's log further down, so this request has to be answered
    // first.
    APIHelper::ApplySMS("86", phone, 0, 0, [&status](std::optional<Models::Empty>, HTTPStatus s) { status = s; });
    EXPECT_TRUE(RunUntil([&status] { return status.has_value(); }));
    // Without the reset the next wait would see the first reply's status and end at once.
    status.reset();
    UserHelper::Register(phone, password, server.CodeFor(phone), [&status](HTTPStatus s) { status = s; });
    EXPECT_TRUE(RunUntil([&status] { return status.has_value(); }));
    EXPECT_EQ(status, HTTPStatus::OK) << server.Log();
}

// The script must start in the hub and ends in VehiclesView, so steps added after it go on from
// there.
std::string HubToASavedPlan(const std::string& name, const std::string& shot) {
    const std::string content = "UICanvas/TopViews/EditPlanView(Clone)/ContentPage/";
    return R"(tap UICanvas/Views/DIYCarView(Clone)/Return
tap )" + content +
           R"(Name
type )" + name +
           R"(
tap )" + content +
           R"(Series
tap )" + content +
           R"(Series/Dropdown/Content/0
tap )" + content +
           R"(Style
tap )" + content +
           R"(Style/Dropdown/Content/0
wait 1                                 # the recommended tags are laid out
tap )" + content +
           R"(Tag/TagsItem/List/Template(Clone)
wait 0.5
screenshot )" +
           shot + R"(
tap )" + content +
           R"(Save
until-view VehiclesView 120            # created: the dialog leaves the hub
)";
}

// The hub has to be open again first, because the plan's steps begin with a tap on the hub's own
// Return button.
std::string PaintScreenToASavedPlan(const std::string& name, const std::string& shot) {
    return R"(tap UICanvas/Views/DIYColorView(Clone)/Return
until-view DIYCarView 10
wait 1                                 # the hub's menu is back
)" + HubToASavedPlan(name, shot);
}

Color PixelOf(const std::filesystem::path& path, float x, float y) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Texture2D picture(1, 1);
    if (!picture.LoadImage(png)) return {};
    return picture.GetPixel(static_cast<int>(x * float(picture.Width())),
                            static_cast<int>((1 - y) * float(picture.Height())));
}

Texture2D PictureAt(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> png((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The 1 by 1 size is only a start; loading the image sets the real one.
    Texture2D picture(1, 1);
    picture.LoadImage(png);
    return picture;
}

float ChangedShare(const std::filesystem::path& a, const std::filesystem::path& b) {
    const Texture2D pa = PictureAt(a), pb = PictureAt(b);
    // Pictures of different sizes count as wholly changed, which also keeps the loop inside both.
    if (pa.Width() != pb.Width() || pa.Height() != pb.Height()) return 1;
    int changed = 0;
    for (int y = 0; y < pa.Height(); ++y)
        for (int x = 0; x < pa.Width(); ++x) {
            const Color p = pa.GetPixel(x, y), q = pb.GetPixel(x, y);
            // The largest difference of red, green and blue decides, and alpha is ignored: 0.50
            // against 0.53 is unchanged, 0.50 against 0.56 is changed.
            changed += std::max({std::fabs(p.r - q.r), std::fabs(p.g - q.g), std::fabs(p.b - q.b)}) > 0.04f;
        }
    return static_cast<float>(changed) / static_cast<float>(pa.Width() * pa.Height());
}

// Compares only the rectangle from (x0, y0) at its top left to (x1, y1) at its bottom right, and a
// channel must differ by more than 0.1 here, so fainter changes pass than in the comparison of
// whole pictures.
float ChangedShare(const std::filesystem::path& a, const std::filesystem::path& b, float x0, float y0, float x1,
                   float y1) {
    const auto load = [](const std::filesystem::path& path) {
        std::ifstream file(path, std::ios::binary);
        auto picture = std::make_unique<Texture2D>(1, 1);
        picture->LoadImage(std::vector<uint8_t>((std::istreambuf_iterator<char>(file)), {}));
        return picture;
    };
    const auto first = load(a), second = load(b);
    if (first->Width() != second->Width() || first->Height() != second->Height()) return 1;
    int changed = 0, all = 0;
    // The lower edge y1 gives the first row: with a height of 1000, y0 = 0.5 and y1 = 0.75 cover
    // rows 250 to 499.
    for (int y = int((1 - y1) * first->Height()); y < int((1 - y0) * first->Height()); ++y)
        for (int x = int(x0 * first->Width()); x < int(x1 * first->Width()); ++x, ++all) {
            const Color p = first->GetPixel(x, y), q = second->GetPixel(x, y);
            changed += std::abs(p.r - q.r) > 0.1f || std::abs(p.g - q.g) > 0.1f || std::abs(p.b - q.b) > 0.1f;
        }
    // A rectangle that holds no pixels gives 0 instead of dividing by zero.
    return all ? float(changed) / float(all) : 0;
}

}  // namespace testing_support
