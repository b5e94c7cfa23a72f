/*
 * Checks how sprites are cut from an atlas, linked to state pictures, found by path and shown by
 * images and buttons. The tests lean on two helpers: HudAtlas, a document of three sprites, and
 * Sheet, a tiny picture whose pixels all differ, so a wrong cut shows in the pixel values. The
 * atlas tests build a SpriteAtlas directly in memory, SpriteImageTest adds one to a running
 * scene's service, and SpriteResourceTest writes files to a temporary folder and loads them by
 * path.
 */
#include "engine/render/Sprite.h"

#include "engine/core/AssetFiles.h"
#include "engine/core/Instantiate.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/SpriteAtlases.h"
#include "engine/ui/UITestScene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
JsonValue Parse(const std::string& text)
{
    JsonReadResult result = JsonReader::Read(text);
    // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void. A bad
    // document therefore fails the test but does not stop it.
    EXPECT_TRUE(result.IsOk()) << (result.error ? result.error->ToString() : "");
    return result.value;
}

// A 4 x 2 picture whose every pixel differs: red is the column, green the row from the top.
std::unique_ptr<Texture2D> Sheet()
{
    // Red sits in the top byte, then green, blue and alpha, so column 3 of row 1 is 180, 200, 0,
    // 255, or 0xB4C800FF.
    auto sheet = std::make_unique<Texture2D>(4, 2, "Sheet");
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            sheet->SetPixel(x, y,
                            (static_cast<std::uint32_t>(x * 60) << 24) |
                                (static_cast<std::uint32_t>(y * 200) << 16) | 0xFFu);
    return sheet;
}

// A button's three pictures, the states listed before the sprite that links them.
const char* HudAtlas = R"({"sprites": [
    {"name": "FireDown", "rect": [0, 1, 2, 1]},
    {"name": "Fire", "rect": [0, 0, 2, 1], "pivot": [0, 1], "pixelsPerUnit": 2,
     "pressed": "FireDown", "disabled": "FireOff"},
    {"name": "FireOff", "rect": [2, 0, 2, 2]}
]})";
} // namespace

TEST(SpriteAtlasTest, CutsItsSpritesAndLinksAButtonsStatesInAnyOrder)
{
    LogCapture log;
    SpriteAtlas atlas("UI/Hud", Parse(HudAtlas), Sheet());

    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    const Sprite* fire = atlas.Find("Fire");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->path, "UI/Hud/Fire");
    // The rect 0, 0, 2, 1 covers half the width and half the height of the 4 x 2 picture.
    EXPECT_EQ(fire->GetUvRect(), Rect(0.0f, 0.0f, 0.5f, 0.5f));
    EXPECT_EQ(fire->pivot, Vector2(0, 1));
    // 2 x 1 pixels at 2 pixels per unit make 1 x 0.5 units.
    EXPECT_EQ(fire->GetSizeInUnits(), Vector2(1, 0.5f));
    EXPECT_EQ(fire->pressed, atlas.Find("FireDown"));
    EXPECT_EQ(fire->disabled, atlas.Find("FireOff"));
    // Fire's entry has no "highlighted" key; leaving a state out is no error, as the count of zero
    // above confirms.
    EXPECT_EQ(fire->highlighted, nullptr);
    const Sprite* off = atlas.Find("FireOff");
    EXPECT_EQ(off->pivot, Vector2(0.5f, 0.5f)) << "the centre unless the atlas says";
    EXPECT_EQ(off->pixelsPerUnit, 100.0f);
}

// The sprite's rectangle counts from the bottom, the picture's rows from the top: a cut that mixed them
// up would take the other row.
TEST(SpriteAtlasTest, ExtractedTextureHoldsExactlyTheSpritesPixels)
{
    SpriteAtlas atlas("UI/Hud", Parse(HudAtlas), Sheet());

    std::unique_ptr<Texture2D> fire = atlas.Find("Fire")->ExtractTexture();

    ASSERT_EQ(fire->GetWidth(), 2);
    ASSERT_EQ(fire->GetHeight(), 1);
    // Fire is the bottom row, which is row 1 when a picture two rows high is counted from the top.
    EXPECT_EQ(fire->GetPixel(0, 0), atlas.GetTexture().GetPixel(0, 1));
    EXPECT_EQ(fire->GetPixel(1, 0), atlas.GetTexture().GetPixel(1, 1));
}

// One faulty entry and the error it must cause. A fault in the name or the rect, or a repeated
// name, drops the entry; a fault in a state, pivot or pixelsPerUnit costs only that setting.
struct BadAtlasCase
{
    const char* name;
    const char* entry; // one sprite entry beside the good "Ok"
    // A part of the expected message, enough to tell which check refused the entry.
    const char* logged;
    bool kept; // whether the entry's sprite still exists
};

const BadAtlasCase BadAtlasCases[] = {
    {"NoName", R"({"rect": [0, 0, 1, 1]})", "has no name", false},
    {"RectNotFourNumbers", R"({"name": "Bad", "rect": [0, 0, 1]})", "needs a rect", false},
    {"EmptyRect", R"({"name": "Bad", "rect": [0, 0, 0, 1]})", "needs a rect", false},
    {"OutsideThePicture", R"({"name": "Bad", "rect": [3, 0, 2, 1]})", "reaches outside", false},
    {"SecondOfAName", R"({"name": "Ok", "rect": [1, 1, 1, 1]})", "second sprite named 'Ok'", false},
    {"SecondOfANameLinksNothing", R"({"name": "Ok", "rect": [1, 1, 1, 1], "pressed": "Ok"})",
     "second sprite named 'Ok'", false},
    {"UnknownStatePicture", R"({"name": "Bad", "rect": [0, 0, 1, 1], "pressed": "Nope"})", "'Nope'", true},
    {"BadPivot", R"({"name": "Bad", "rect": [0, 0, 1, 1], "pivot": "middle"})", "pivot", true},
    {"ZeroPixelsPerUnit", R"({"name": "Bad", "rect": [0, 0, 1, 1], "pixelsPerUnit": 0})", "pixelsPerUnit",
     true},
};

class SpriteAtlasBadEntry : public testing::TestWithParam<BadAtlasCase>
{
};

TEST_P(SpriteAtlasBadEntry, IsLoggedAndTheRestKept)
{
    LogCapture log;
    // The entry is spliced in after a good one, so the document has a single fault, and a count of
    // exactly one error also rules out follow-on messages.
    SpriteAtlas atlas("UI/Bad",
                      Parse(std::string(R"({"sprites": [{"name": "Ok", "rect": [0, 0, 1, 1]}, )") +
                            GetParam().entry + "]}"),
                      Sheet());

    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, GetParam().logged));
    ASSERT_NE(atlas.Find("Ok"), nullptr);
    EXPECT_EQ(atlas.Find("Ok")->rect, Rect(0, 0, 1, 1)) << "the first of a name stays";
    EXPECT_EQ(atlas.Find("Ok")->pressed, nullptr) << "a skipped entry's states reach no sprite";
    EXPECT_EQ(atlas.Find("Bad") != nullptr, GetParam().kept);
    // The same checks suit each kept case: whichever setting was bad must have fallen back to its
    // default, and the others were not given.
    if (const Sprite* bad = atlas.Find("Bad"))
    {
        EXPECT_EQ(bad->pressed, nullptr);
        EXPECT_EQ(bad->pivot, Vector2(0.5f, 0.5f));
        EXPECT_EQ(bad->pixelsPerUnit, 100.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Entries, SpriteAtlasBadEntry, testing::ValuesIn(BadAtlasCases),
                         [](const auto& info) { return std::string(info.param.name); });

class SpriteImageTest : public testing::Test
{
protected:
    // Puts the atlas into the service from memory, so paths under "UI/Hud" resolve without a file.
    void SetUp() override { atlases.Add("UI/Hud", Parse(HudAtlas), Sheet()); }

    // Declared before atlases, which is a reference to a service of this scene's runtime.
    UITestScene scene;
    SpriteAtlases& atlases = scene.runner.GetRuntime().GetService<SpriteAtlases>();
};

// A fire button written in a scene document, showing its atlas's pressed and disabled pictures.
TEST_F(SpriteImageTest, ButtonFromADocumentSwapsToItsAtlasStatePictures)
{
    // Transition 2 is SpriteSwap, counting None as 0. The button names no target graphic, so
    // Selectable::OnEnable takes the UIImage on the same object.
    scene.runner.GetRuntime().GetService<SceneManager>().LoadSceneFromDocument("Hud", Parse(R"({"objects": [
        {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
            {"name": "Fire", "components": [
                {"type": "RectTransform", "sizeDelta": [200, 200]},
                {"type": "UIImage", "sprite": "UI/Hud/Fire"},
                {"type": "Button", "transition": 2}]}]}]})"));
    GameObject& fire = *scene.runner.GetRuntime().Find("Canvas/Fire");
    UIImage& image = *fire.GetComponent<UIImage>();
    Button& button = *fire.GetComponent<Button>();
    const SpriteAtlas& atlas = *atlases.GetAtlas("UI/Hud");
    ASSERT_EQ(image.GetSprite(), atlas.Find("Fire"));
    // Sprites of one atlas share its texture, so a state swap is told apart by the sprite and its
    // uv rect.
    EXPECT_EQ(image.GetTexture(), &atlas.GetTexture());

    scene.script.Touch(1, 0, {960, 540});
    scene.runner.Step();
    scene.runner.Step();
    EXPECT_EQ(image.GetSprite(), atlas.Find("FireDown"));
    EXPECT_EQ(image.GetUvRect(), atlas.Find("FireDown")->GetUvRect());

    scene.script.EndTouch(2, 0);
    scene.runner.Step();
    // Selectable remembered Fire before the first swap and restores it as a sprite. Whether the
    // released button counts as Normal or Highlighted makes no difference, since Fire links no
    // highlighted picture.
    EXPECT_EQ(image.GetSprite(), atlas.Find("Fire")) << "released: the normal picture again";

    // SetInteractable refreshes the picture itself, so the checks need no step in between.
    button.SetInteractable(false);
    EXPECT_EQ(image.GetSprite(), atlas.Find("FireOff"));
    button.SetInteractable(true);
    EXPECT_EQ(image.GetSprite(), atlas.Find("Fire"));
}

TEST_F(SpriteImageTest, CopiesKeepTheSpriteAndAMissingOneDrawsPlainAndKeepsItsName)
{
    GameObject& canvas = scene.AddCanvas("Canvas");
    UIImage& image =
        *scene.AddImage("Icon", canvas, {0, 0}, {100, 100}).GetGameObject().GetComponent<UIImage>();
    image.SetSprite(atlases.GetSprite("UI/Hud/FireOff"));

    UIImage& copy = Instantiate(image, &canvas.GetTransform());
    EXPECT_EQ(copy.GetSprite(), image.GetSprite());

    LogCapture log;
    Templates& templates = scene.runner.GetRuntime().GetService<Templates>();
    // HudAtlas has no Smoke, so the atlas is found and only the sprite is missing.
    templates.Add("Lost", Parse(R"({"components": [{"type": "RectTransform"},
                                                    {"type": "UIImage", "sprite": "UI/Hud/Smoke"}]})"));
    GameObject* lost = Instantiate("Lost", &canvas.GetTransform());
    ASSERT_NE(lost, nullptr);
    UIImage& missing = *lost->GetComponent<UIImage>();
    // Two frames give an image that looks its sprite up again the chance to log twice;
    // missingSprites has to hold it to one.
    scene.runner.Step();
    scene.runner.Step();

    EXPECT_EQ(missing.GetSprite(), nullptr);
    EXPECT_EQ(missing.GetTexture(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "once, not every frame";
    EXPECT_EQ(missing.GetSpritePath(), "UI/Hud/Smoke") << "a save still names what the document asked for";
    EXPECT_EQ(Instantiate(missing, &canvas.GetTransform()).GetSpritePath(), "UI/Hud/Smoke");
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the copy's miss was already said";
}

class SpriteResourceTest : public testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder + "/resources/UI");
        AssetFiles::SetRoot(folder);
    }

    void TearDown() override
    {
        // The root is shared by the whole process, so it is put back before the folder goes; later
        // tests would otherwise look for assets in a deleted place.
        AssetFiles::SetRoot(previousRoot);
        std::filesystem::remove_all(folder);
    }

    void Write(const std::string& path, const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it.
        std::ofstream(folder + "/resources/" + path, std::ios::binary) << text;
    }

    // The process id keeps test processes that run at the same time out of each other's folder.
    std::string folder = testing::TempDir() + "herocity_sprite_atlases_" + std::to_string(getpid());
    // Read while the fixture is constructed, before SetUp changes the root.
    std::string previousRoot = AssetFiles::GetRoot();
};

TEST_F(SpriteResourceTest, AtlasReadsItsPictureBesideItAndWithoutOneShowsWhite)
{
    // Hud.json has no "texture" key, so its picture is sought under the atlas's own path, while
    // Icons.json names a picture that is not written.
    ASSERT_TRUE(Sheet()->GetImage().WritePng(folder + "/resources/UI/Hud.png"));
    Write("UI/Hud.json", HudAtlas);
    Write("UI/Icons.json",
          R"({"texture": "UI/Missing", "sprites": [{"name": "Star", "rect": [0, 0, 1, 1]}]})");
    // Provides the current runtime, from which the static Find gets its service.
    UITestScene scene;

    const Sprite* fire = SpriteAtlases::Find("UI/Hud/Fire");
    ASSERT_NE(fire, nullptr);
    // A width of 4 shows that the PNG was read, as the texture starts out 1 x 1.
    EXPECT_EQ(fire->texture->GetWidth(), 4);
    EXPECT_EQ(fire->GetUvRect(), Rect(0.0f, 0.0f, 0.5f, 0.5f));

    LogCapture log;
    // Star's rect covers exactly the 1 x 1 white texture an atlas keeps when its picture is
    // missing, so it passes the bounds check.
    const Sprite* star = SpriteAtlases::Find("UI/Icons/Star");
    ASSERT_NE(star, nullptr) << "a lost picture leaves the sprites in place";
    EXPECT_EQ(star->texture->GetPixel(0, 0), 0xFFFFFFFFu);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "UI/Missing"));
    // Here the document itself is missing, so there is no atlas to look in and the result is null.
    EXPECT_EQ(SpriteAtlases::Find("UI/Nowhere/Star"), nullptr);
}
