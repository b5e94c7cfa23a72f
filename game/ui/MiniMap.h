#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

#include <memory>
#include <string>

class Camera;
class CityBuilder;
class GameObject;
class Material;
class RectTransform;
class RenderTexture;
class Texture;
class Texture2D;
class Transform;
class UIImage;

// The HUD's north-up map of the streets around whatever the player is: the hero on foot, his vehicle
// when he drives. An orthographic map camera rides this object and looks straight down at a plane on
// the map layer carrying a picture of the city, with the marks' icons above it; a world position
// (x, z) is the same place on the map. The camera draws into a texture the HUD's frames show. Open
// full screen, the map is panned, zoomed, and takes the player's own mark with a long press.
class MiniMap : public Component
{
public:
    static constexpr float AdditionalBorderSize = 1000.0f; // m the full map may look past the map space
    static constexpr const char* MiniMapLayerName = "MiniMap";
    static constexpr const char* ShaderSpecularColorPropertyName = "_SpecColor";
    static constexpr const char* ShaderEmissionPropertyName = "_Emission";
    static constexpr const char* HorizontalScrollAxis = "Horizontal_Map";
    static constexpr const char* VerticalScrollAxis = "Vertical_Map";
    static constexpr const char* ZoomAxis = "MapZoom";
    static constexpr int MapPictureSize = 1024; // pixels a side of the city's picture

    Ref<GameObject> Target;     // what the map centres on
    Ref<GameObject> GameCamera; // the view cone turns with it
    Ref<Camera> MiniMapCamera;
    Ref<RectTransform> WorldSpace; // its size in metres is the plane's, its place the plane's
    Ref<UIImage> PlayerIcon;
    Ref<UIImage> VisibleAreaImage;
    std::string MapPlaneShader = "Map";
    // The city whose picture the plane carries, the scene's own without one; its layout is drawn once,
    // never rendered.
    Ref<CityBuilder> City;
    // The HUD images that show the map camera's picture: the small frame's and the full map's.
    Ref<UIImage> MiniMapImage;
    Ref<UIImage> FullMapImage;
    float MiniMapOrthographicSize = 120.0f;
    float FullMapOrthographicSize = 550.0f;
    float ScrollSpeed = 2.0f;
    float ZoomSpeed = 10.0f;
    float MinOrthographicSize = 250.0f;
    Ref<GameObject> UserMark;
    Ref<GameObject> PlayerMark;
    float MinimumDistanceForDeleteUserMark = 5.0f; // m
    bool IsFullScreen = false;
    Color tintColor = Color(1, 1, 1, 0.9f);
    Color specularColor = Color(1, 1, 1, 0.9f);
    Color emessiveColor = Color(0, 0, 0, 0.9f);

    MiniMap();
    ~MiniMap() override;

    // The registered map, else the first found in the scene; null in a scene without one.
    static MiniMap* Instance();
    // The map layer's number, looked up by name once.
    static int MiniMapLayerNumber();

    void Reflect(FieldVisitor& visitor) override;
    void ListMethods(MethodList& methods) override;
    int GetExecutionPriority() const override; // set up before the marks that draw on it

    void SetTarget(GameObject& newTarget) { Target = &newTarget; }
    // Follows the current player again.
    void ResetTarget();
    void ChangeMapSize(bool fullScreen);
    // A long press and a tap; the offset is from the map camera's place, in metres (x and z).
    void LocateUserMark(const Vector3& pointerPosition);
    void MarkOnClick(const Vector3& pointerPosition);

    void FullMapControll();
    void PositionControl();
    static void RotationControl(Transform& rotatedObject, const Transform& sourceObject);

    GameObject* GetMapPlane() const { return mapPlane.Get(); }
    const Material* GetPlaneMaterial() const { return planeMaterial.get(); }
    RenderTexture* GetMapTarget() const { return mapTarget.get(); }
    const Texture* GetMapTexture() const { return MapTexture; }
    // A picture the map keeps, drawn by a tool rather than from the layout; the plane shows it at once.
    void SetMapPicture(std::unique_ptr<Texture2D> picture);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void Init();
    void CreateMapPlane();
    std::unique_ptr<Material> CreateMaterial() const;
    void ShowOn(UIImage* image, bool visible);
    bool CastDown(const Vector3& offset, struct RaycastHit& hit) const;

    const Texture* MapTexture = nullptr;
    std::unique_ptr<Texture2D> cityPicture; // the picture the map keeps: drawn from City, or a tool's
    std::unique_ptr<Material> planeMaterial;
    std::unique_ptr<RenderTexture> mapTarget;
    Ref<GameObject> mapPlane;
};
