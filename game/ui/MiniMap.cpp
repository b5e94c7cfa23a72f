/*
 * Runs the small and the full map with one camera, one plane and one render texture. Init draws
 * the city's picture, builds the plane with it and shows one of the two HUD images; after that
 * OnUpdate either follows the target and turns the icons or, in full screen, hands over to pan and
 * zoom. ChangeMapSize switches between the two modes. Presses arrive as offsets from the camera
 * and become rays straight down, which either place the user's mark or press a mark's button.
 */
#include "game/ui/MiniMap.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instance.h"
#include "engine/core/Log.h"
#include "engine/core/MethodList.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/input/CrossPlatformInput.h"
#include "engine/math/Mathf.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "game/character/Player.h"
#include "game/character/PlayerInteractionsManager.h"
#include "game/city/CityBuilder.h"
#include "game/city/CityMapPicture.h"
#include "game/ui/GPSManager.h"
#include "game/ui/MarkButton.h"
#include "game/ui/MarkForMiniMap.h"

#include <algorithm>

static const bool miniMapType = ComponentTypes::Register<MiniMap>("MiniMap");

namespace
{
// The game camera's collision leaves the plane alone: it lies under the streets, on no layer it sees.
constexpr const char* PlaneTag = "IgnoreCameraCollision";
constexpr float PlaneMeshSize = 10.0f; // m a side of the built-in plane

Vector3 Flat(Vector3 v)
{
    v.y = 0.0f;
    return v;
}
} // namespace

// Defined here and not in the header, where the types held by unique_ptr are only declared;
// destroying them needs the full types.
MiniMap::MiniMap() = default;
MiniMap::~MiniMap() = default;

MiniMap* MiniMap::Instance()
{
    return FindInstance<MiniMap>({InstanceKind::FoundInScene, MissingInstance::Null});
}

int MiniMap::MiniMapLayerNumber()
{
    // Negative when no layer has the name; CreateMapPlane checks for that before it shifts by the
    // number.
    return LayerTable::Project().NameToLayer(MiniMapLayerName);
}

void MiniMap::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("Target", Target);
    visitor.Field("GameCamera", GameCamera);
    visitor.Field("MiniMapCamera", MiniMapCamera);
    visitor.Field("WorldSpace", WorldSpace);
    visitor.Field("PlayerIcon", PlayerIcon);
    visitor.Field("VisibleAreaImage", VisibleAreaImage);
    visitor.Field("MapPlaneShader", MapPlaneShader);
    visitor.Field("City", City);
    visitor.Field("MiniMapImage", MiniMapImage);
    visitor.Field("FullMapImage", FullMapImage);
    visitor.Field("MiniMapOrthographicSize", MiniMapOrthographicSize);
    visitor.Field("FullMapOrthographicSize", FullMapOrthographicSize);
    visitor.Field("ScrollSpeed", ScrollSpeed);
    visitor.Field("ZoomSpeed", ZoomSpeed);
    visitor.Field("MinOrthographicSize", MinOrthographicSize);
    visitor.Field("UserMark", UserMark);
    visitor.Field("PlayerMark", PlayerMark);
    visitor.Field("MinimumDistanceForDeleteUserMark", MinimumDistanceForDeleteUserMark);
    visitor.Field("IsFullScreen", IsFullScreen);
    visitor.Field("tintColor", tintColor);
    visitor.Field("specularColor", specularColor);
    visitor.Field("emessiveColor", emessiveColor);
}

void MiniMap::ListMethods(MethodList& methods)
{
    Component::ListMethods(methods);
    methods.Add("ChangeMapSize", &MiniMap::ChangeMapSize);
}

int MiniMap::GetExecutionPriority() const
{
    return -10;
}

void MiniMap::OnCreate()
{
    Init();
}

void MiniMap::Init()
{
    // The first map created is the registered one; a later one still sets itself up but leaves
    // that registration alone.
    if (!SingleInstance<MiniMap>::Exists())
        RegisterInstance(*this);
    if (Camera* camera = MiniMapCamera.Get())
        camera->SetOrthographicSize(MiniMapOrthographicSize);
    if (GameObject* mark = PlayerMark.Get())
        mark->SetActive(false);
    if (!City.Get())
        City = GetGameObject().GetScene().FindObjectOfType<CityBuilder>();
    // Drawn before CreateMapPlane, which hands MapTexture to the material. A picture already given
    // through SetMapPicture is kept, and without a city the texture stays null.
    if (!MapTexture && City.Get())
    {
        cityPicture =
            std::make_unique<Texture2D>(CityMapPicture::Draw(City->GetLayout(), MapPictureSize), "CityMap");
        MapTexture = cityPicture.get();
    }
    CreateMapPlane();
    // Hiding an image leaves the camera's target alone, so these two calls do not depend on their
    // order.
    ShowOn(MiniMapImage.Get(), !IsFullScreen);
    ShowOn(FullMapImage.Get(), IsFullScreen);
}

// A template cannot name the scene's objects; without them the map follows the player's hero and the
// main camera.
void MiniMap::OnStart()
{
    if (!Target.Get())
        ResetTarget();
    if (!GameCamera.Get())
        if (Camera* main = Camera::GetMain())
            GameCamera = &main->GetGameObject();
}

void MiniMap::CreateMapPlane()
{
    const int layer = MiniMapLayerNumber();
    if (layer < 0)
    {
        Log::Error("MiniMap on '", GetName(), "': no layer is named \"", MiniMapLayerName,
                   "\"; no map is drawn");
        return;
    }
    // One bit for one layer: layer 21 gives the mask 1 << 21, so the camera draws the map layer
    // alone. CastDown uses the same mask for its rays.
    if (Camera* camera = MiniMapCamera.Get())
        camera->SetCullingMask(1u << layer);
    RectTransform* space = WorldSpace.Get();
    if (!space)
    {
        Log::Error("MiniMap on '", GetName(), "': no WorldSpace; the map has no plane");
        return;
    }
    GameObject& plane = Primitives::Create(GetGameObject().GetScene(), PrimitiveType::Plane, true);
    plane.SetName("MiniMapPlane");
    // The built-in plane's texture already runs east along x and north along z, the picture's way up,
    // so it lies unturned.
    plane.SetTag(PlaneTag);
    const Vector2 size = space->GetSize();
    plane.GetTransform().SetPosition(space->GetTransform().GetPosition());
    // The space's width runs along x and its height along z: a space of 1000 m gives 1000 / 10 =
    // 100 on both.
    plane.GetTransform().SetLocalScale(Vector3(size.x / PlaneMeshSize, 1.0f, size.y / PlaneMeshSize));
    plane.SetLayer(layer);
    planeMaterial = CreateMaterial();
    if (MeshRenderer* renderer = plane.GetComponent<MeshRenderer>())
    {
        renderer->SetSharedMaterial(planeMaterial.get());
        renderer->SetCastShadows(false);
        renderer->SetReceiveShadows(false);
    }
    mapPlane = &plane;
}

std::unique_ptr<Material> MiniMap::CreateMaterial() const
{
    auto material = std::make_unique<Material>(MapPlaneShader);
    material->SetTexture(const_cast<Texture*>(MapTexture));
    material->SetColor(tintColor);
    material->SetColor(ShaderSpecularColorPropertyName, specularColor);
    material->SetColor(ShaderEmissionPropertyName, emessiveColor);
    return material;
}

void MiniMap::SetMapPicture(std::unique_ptr<Texture2D> picture)
{
    cityPicture = std::move(picture);
    MapTexture = cityPicture.get();
    if (planeMaterial)
        planeMaterial->SetTexture(cityPicture.get());
}

void MiniMap::ResetTarget()
{
    // With no player the previous target is kept.
    if (::Player* player = PlayerInteractionsManager::Instance().Player())
        Target = &player->GetGameObject();
}

void MiniMap::OnUpdate()
{
    GameObject* target = Target.Get();
    // Without a target the full map's pan and zoom stop as well.
    if (!target)
        return;
    // The full map does not follow the target: it stays where it was opened until it is panned or
    // pulled back by a zoom.
    if (IsFullScreen)
    {
        FullMapControll();
        return;
    }
    PositionControl();
    if (UIImage* icon = PlayerIcon.Get())
        RotationControl(icon->GetTransform(), target->GetTransform());
    if (UIImage* cone = VisibleAreaImage.Get(); cone && GameCamera.Get())
        RotationControl(cone->GetTransform(), GameCamera->GetTransform());
}

void MiniMap::PositionControl()
{
    // Height is dropped so the camera keeps its distance above the plane: a target at (30, 12,
    // -20) puts the map at (30, 0, -20).
    if (GameObject* target = Target.Get())
        GetTransform().SetPosition(Flat(target->GetTransform().GetPosition()));
}

void MiniMap::RotationControl(Transform& rotatedObject, const Transform& sourceObject)
{
    // The source's heading about y becomes a turn about z with the sign reversed, as headings run
    // clockwise on a north-up map and z turns run the other way: 70 gives -70, read back as 290.
    rotatedObject.SetEulerAngles(Vector3(0.0f, 0.0f, -sourceObject.GetEulerAngles().y));
}

void MiniMap::FullMapControll()
{
    Camera* camera = MiniMapCamera.Get();
    RectTransform* space = WorldSpace.Get();
    if (!camera || !space)
        return;
    const float size = camera->GetOrthographicSize();
    const float h = CrossPlatformInput::GetAxis(HorizontalScrollAxis);
    const float v = CrossPlatformInput::GetAxis(VerticalScrollAxis);
    // The minus signs move the view against the drag, and the factor size keeps the pan in step
    // with the zoom: a drag of 0.1 at size 550 moves 0.1 * 2 * 550 = 110 m.
    const Vector3 pan = Vector3(-h, 0.0f, -v) * (ScrollSpeed * size);
    const float zoom = CrossPlatformInput::GetAxis(ZoomAxis) * ZoomSpeed;
    Vector3 position = GetTransform().GetPosition();
    const Vector3 candidate = Flat(position + pan);
    // Half a 1000 m space plus 1000 gives 1500, which bounds the size and, less the size, the
    // distance from the centre.
    const float limit = space->GetSize().x * 0.5f + AdditionalBorderSize;
    // The limit wins should a scene set the smallest size beyond it.
    const float newSize = std::min(std::max(size + zoom, MinOrthographicSize), limit);
    const Vector3 centre = Flat(space->GetTransform().GetPosition());
    // A pan that would leave the circle is refused whole. If the step also zooms out, the old
    // position is drawn toward the centre by the same step: from 950 m at size 550, a zoom of 10
    // makes the size 560 and the allowed distance 940, and the map moves to 940.
    if (Vector3::Distance(candidate, centre) <= limit - newSize)
        position = candidate;
    else if (zoom > 0.0f && newSize != limit)
        position = Vector3::MoveTowards(position, centre, zoom);
    GetTransform().SetPosition(position);
    camera->SetOrthographicSize(newSize);
}

void MiniMap::ChangeMapSize(bool fullScreen)
{
    IsFullScreen = fullScreen;
    Camera* camera = MiniMapCamera.Get();
    if (camera)
        camera->SetOrthographicSize(fullScreen ? FullMapOrthographicSize : MiniMapOrthographicSize);
    GameObject* target = Target.Get();
    if (GameObject* mark = PlayerMark.Get())
    {
        if (fullScreen && target)
        {
            // Placed once at opening; the mark does not follow the target while the full map is
            // open.
            mark->GetTransform().SetPosition(target->GetTransform().GetPosition());
            mark->SetActive(true);
            if (MarkForMiniMap* heading = mark->GetComponent<MarkForMiniMap>())
                heading->RotateIcon(target->GetTransform().GetEulerAngles());
        }
        // Without a target the mark still shows in full screen, at the place it last had.
        mark->SetActive(IsFullScreen);
    }
    ShowOn(MiniMapImage.Get(), !fullScreen);
    ShowOn(FullMapImage.Get(), fullScreen);
}

// The camera draws into a texture of the shown image's size, so the picture is never stretched.
void MiniMap::ShowOn(UIImage* image, bool visible)
{
    if (!image)
        return;
    image->GetGameObject().SetActive(visible);
    Camera* camera = MiniMapCamera.Get();
    if (!visible || !camera)
        return;
    const Vector2 size = image->GetGameObject().GetComponent<RectTransform>()
                             ? image->GetGameObject().GetComponent<RectTransform>()->GetSize()
                             : Vector2(256.0f, 256.0f);
    // At least one pixel a side, even for an image of zero size.
    const int width = std::max(1, Mathf::RoundToInt(size.x));
    const int height = std::max(1, Mathf::RoundToInt(size.y));
    if (!mapTarget)
        mapTarget = std::make_unique<RenderTexture>(width, height, 1, "MiniMap");
    else
        mapTarget->Resize(width, height);
    camera->SetTargetTexture(mapTarget.get());
    image->SetTexture(mapTarget.get());
}

bool MiniMap::CastDown(const Vector3& offset, RaycastHit& hit) const
{
    Camera* camera = MiniMapCamera.Get();
    if (!camera)
        return false;
    // The offset's y shifts the start of the ray too. The ray reaches as far as the camera sees
    // and uses the camera's mask, so objects on other layers do not stop it.
    return Physics::Raycast(camera->GetTransform().GetPosition() + offset, Vector3::Down, hit,
                            camera->GetFarClipPlane(), camera->GetCullingMask());
}

void MiniMap::LocateUserMark(const Vector3& pointerPosition)
{
    RaycastHit hit;
    if (!CastDown(pointerPosition, hit))
        return;
    GameObject* mark = UserMark.Get();
    if (!mark)
        return;
    if (mark->IsActiveSelf() &&
        Vector3::Distance(hit.point, mark->GetTransform().GetPosition()) < MinimumDistanceForDeleteUserMark)
    {
        mark->SetActive(false);
        if (GPSManager* gps = GPSManager::Instance())
            gps->DeletePoint(gps->userMarkLine);
        return;
    }
    mark->GetTransform().SetPosition(hit.point);
    mark->SetActive(true);
    // The mark is already placed, so a scene without a GPSManager loses only the route.
    if (GPSManager* gps = GPSManager::Instance())
        gps->SetPointPosition(hit.point, gps->userMarkLine);
}

void MiniMap::MarkOnClick(const Vector3& pointerPosition)
{
    RaycastHit hit;
    if (!CastDown(pointerPosition, hit))
        return;
    // A ray that misses the icons meets the plane, which has no MarkButton, and the tap does
    // nothing.
    if (GameObject* object = hit.GetGameObject())
        if (MarkButton* button = object->GetComponent<MarkButton>())
            button->OnMarkClick();
}
