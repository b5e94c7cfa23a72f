/*
 * Raises a whole city when its object is created: the config yields a layout, and each build step
 * turns one part of it into scene objects under the builder. The layout speaks in world positions,
 * which Local makes relative to the root. The group objects made here stay unmoved under the root,
 * so the same values serve as local positions for their children. World height 0 is both the top
 * of the land and the surface of the water.
 */
#include "game/city/CityBuilder.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/Mathf.h"
#include "engine/navigation/NavMeshArea.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerTable.h"
#include "engine/platform/Application.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialCache.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/character/DontGoTrowBuilding.h"
#include "game/city/CityGenerator.h"
#include "game/city/CityMapPicture.h"
#include "game/core/PseudoDynamicObject.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float GroundThickness = 2.0f;
constexpr float RoadSurfaceHeight = 0.02f; // roads sit a hair above the ground so they never flicker
constexpr float WaterDepth = 12.0f;
// Taken off each side, so a 20 m wide building gets an 18 m wide volume.
constexpr float RescueInset = 1.0f; // the rescue volume stays inside the walls
constexpr int MapPictureSize = 1024;

const Color GroundColour(0.72f, 0.70f, 0.66f);
const Color RoadColour(0.22f, 0.23f, 0.25f);
const Color WaterColour(0.18f, 0.38f, 0.62f, 0.85f);
const Color ParkColour(0.36f, 0.56f, 0.30f);
const Color PierColour(0.45f, 0.34f, 0.22f);
const Color LampColour(0.15f, 0.15f, 0.17f);
const Color TrunkColour(0.40f, 0.28f, 0.18f);
const Color CrownColour(0.22f, 0.48f, 0.22f);
const Color FurnitureColour(0.35f, 0.30f, 0.26f);
const Color HydrantColour(0.75f, 0.12f, 0.10f);
const Color ShelterColour(0.55f, 0.70f, 0.80f, 0.6f);
const Color ConcreteColour(0.62f, 0.60f, 0.58f);
// Façades from the shops' warm brick to the towers' cool glass, picked per building.
const Color FacadeColours[] = {
    {0.66f, 0.50f, 0.40f}, {0.74f, 0.68f, 0.58f}, {0.56f, 0.58f, 0.62f},
    {0.44f, 0.52f, 0.62f}, {0.80f, 0.78f, 0.72f}, {0.38f, 0.42f, 0.50f},
};

// Objects of one colour ask the cache for the same material, so a change made to it may show on
// all of them. To alter a single object, take the renderer's own material, as the bus shelters do.
Material& Shared(const Color& colour)
{
    return MaterialCache::Get("Diffuse", colour);
}

// A missing layer is logged and replaced by 0, so the city still gets built. Negative numbers
// never reach SetLayer from here.
int Layer(const char* name)
{
    int layer = LayerTable::Project().NameToLayer(name);
    if (layer < 0)
    {
        Log::Error("CityBuilder: the layer table has no layer '", name, "', using Default");
        return 0;
    }
    return layer;
}

// The child joins the parent's own scene, and the link to the parent makes the positions that
// callers set afterwards local ones.
GameObject& MakeChild(GameObject& parent, const std::string& name)
{
    GameObject& child = parent.GetScene().CreateGameObject(name);
    child.GetTransform().SetParent(&parent.GetTransform(), false);
    return child;
}

// A box-shaped thing: its mesh scaled to size, its collider (when it has one) matching it.
GameObject& MakeBox(GameObject& parent, const std::string& name, const Vector3& center, const Vector3& size,
                    const Color& colour, bool solid, float yaw = 0.0f, float pitch = 0.0f)
{
    GameObject& box = MakeChild(parent, name);
    Transform& transform = box.GetTransform();
    transform.SetLocalPosition(center);
    transform.SetLocalEulerAngles(Vector3(pitch, yaw, 0.0f));
    transform.SetLocalScale(size);
    box.AddComponent<MeshFilter>().SetPrimitive(PrimitiveType::Box);
    box.AddComponent<MeshRenderer>().SetSharedMaterial(&Shared(colour));
    if (solid)
        box.AddComponent<BoxCollider>();
    return box;
}

// Takes the foot of the cylinder, where MakeBox takes the centre. A solid one gets a box collider,
// so it collides as a square post, not a round one.
GameObject& MakeCylinder(GameObject& parent, const std::string& name, const Vector3& base, float radius,
                         float height, const Color& colour, bool solid = true)
{
    GameObject& cylinder = MakeChild(parent, name);
    Transform& transform = cylinder.GetTransform();
    // The built-in cylinder is 2 m tall with a 0.5 m radius around its centre.
    transform.SetLocalPosition(base + Vector3(0.0f, height * 0.5f, 0.0f));
    // A radius of 0.2 and a height of 3 give a scale of (0.4, 1.5, 0.4), with the centre 1.5 above
    // the foot.
    transform.SetLocalScale(Vector3(radius * 2.0f, height * 0.5f, radius * 2.0f));
    cylinder.AddComponent<MeshFilter>().SetPrimitive(PrimitiveType::Cylinder);
    cylinder.AddComponent<MeshRenderer>().SetSharedMaterial(&Shared(colour));
    if (solid)
        cylinder.AddComponent<BoxCollider>();
    return cylinder;
}

// Street furniture a car can knock over; trees and shelters stand firm.
GameObject& Breakable(GameObject& prop)
{
    prop.AddComponent<PseudoDynamicObject>();
    return prop;
}

// Positions below are world positions; the builder's children are placed relative to its object.
Vector3 Local(const GameObject& root, const Vector3& world)
{
    // Undoes the root's position, rotation and scale, so the result holds only under parents that
    // share the root's frame.
    return root.GetTransform().InverseTransformPoint(world);
}
} // namespace

static const bool cityBuilderType = ComponentTypes::Register<CityBuilder>("CityBuilder");

void CityBuilder::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("configFile", configFile);
    visitor.Field("writeMapPicture", writeMapPicture);
}

int CityBuilder::GetExecutionPriority() const
{
    return -1000;
}

void CityBuilder::OnCreate()
{
    Build();
}

// The config and the layout must come first, since each later step reads them. Nothing here
// removes earlier children, so a second call would raise another city over the first.
void CityBuilder::Build()
{
    config = CityConfig::Load(configFile);
    layout = CityGenerator::Generate(config, GetTransform().GetPosition());
    BuildGround();
    BuildRoads();
    BuildBuildings();
    BuildWater();
    BuildProps();
    PlaceMarkers();
    if (writeMapPicture)
        WriteMapPicture();
    Log::Info("CityBuilder: ", layout.buildings.size(), " buildings, ", layout.roads.size(), " roads, ",
              layout.props.size(), " props from seed ", config.seed);
}

void CityBuilder::BuildGround()
{
    GameObject& root = GetGameObject();
    GameObject& ground = MakeChild(root, "Ground");
    int terrain = Layer("Terrain");
    float half = layout.size * 0.5f;
    // With water on the map the land stops at its near shore, otherwise it fills the full size.
    // For a size of 400 around x 0 and water from x 150, the land runs from -200 to 150: 350 wide,
    // centred at -25.
    float east = layout.water.Width() > 0.0f ? layout.water.minX : layout.center.x + half;
    float west = layout.center.x - half;
    // The centre lies half the thickness down, at -1, which puts the top of the land at height 0.
    GameObject& land = MakeBox(
        ground, "Land", Local(root, Vector3((west + east) * 0.5f, -GroundThickness * 0.5f, layout.center.z)),
        Vector3(east - west, GroundThickness, layout.size), GroundColour, true);
    land.SetLayer(terrain);
    for (const Block& block : layout.blocks)
    {
        if (block.kind != BlockKind::Park)
            continue;
        const GroundRect& a = block.area;
        // A slab 0.02 thick whose underside rests on the land. It has no collider, so whoever
        // crosses the park stands on the land below it.
        MakeBox(ground, "Park", Local(root, Vector3(a.CenterX(), 0.01f, a.CenterZ())),
                Vector3(a.Width(), 0.02f, a.Depth()), ParkColour, false)
            .SetLayer(terrain);
    }
}

void CityBuilder::BuildRoads()
{
    GameObject& root = GetGameObject();
    GameObject& roads = MakeChild(root, "Roads");
    int terrain = Layer("Terrain");
    for (const RoadSegment& road : layout.roads)
    {
        GroundRect area = layout.RoadArea(road);
        // Only a picture of a road: without a collider, the land beneath carries everything that
        // drives on it.
        MakeBox(roads, road.IsOneWay() ? "OneWayRoad" : "Road",
                Local(root, Vector3(area.CenterX(), RoadSurfaceHeight * 0.5f, area.CenterZ())),
                Vector3(area.Width(), RoadSurfaceHeight, area.Depth()), RoadColour, false)
            .SetLayer(terrain);
    }
}

void CityBuilder::BuildBuildings()
{
    GameObject& root = GetGameObject();
    GameObject& buildings = MakeChild(root, "Buildings");
    int walls = Layer("SimpleStaticObject");
    int ignoreRaycast = LayerTable::IgnoreRaycast;
    for (size_t i = 0; i < layout.buildings.size(); ++i)
    {
        const Building& building = layout.buildings[i];
        const GroundRect& f = building.footprint;
        // Picked by index, so the same layout gets the same colours each time. With six colours,
        // building 7 takes the second one.
        const Color& facade = FacadeColours[i % std::size(FacadeColours)];
        // Centred at half its height, so a 30 m house stands with its foot at height 0.
        GameObject& house = MakeBox(buildings, "Building" + std::to_string(i),
                                    Local(root, Vector3(f.CenterX(), building.height * 0.5f, f.CenterZ())),
                                    Vector3(f.Width(), building.height, f.Depth()), facade, true);
        house.SetLayer(walls);
        if (!building.hasRescueVolume)
            continue;
        // A hero who ends up inside the walls finds himself in this volume, which puts him back outside.
        GameObject& rescue = MakeChild(buildings, RescueVolumeName);
        rescue.SetLayer(ignoreRaycast);
        rescue.GetTransform().SetLocalPosition(
            Local(root, Vector3(f.CenterX(), building.height * 0.5f, f.CenterZ())));
        BoxCollider& volume = rescue.AddComponent<BoxCollider>();
        // The rescue object is not scaled like the house, so the size is given in full here. A
        // building of 20 by 15 and 30 high gets 18 by 13 and 28 high. The footprint and the height
        // must each exceed 2 m, or nothing is left of the volume.
        volume.SetSize(Vector3(f.Width() - RescueInset * 2.0f, building.height - RescueInset * 2.0f,
                               f.Depth() - RescueInset * 2.0f));
        volume.SetTrigger(true);
        rescue.AddComponent<DontGoTrowBuilding>();
    }
}

void CityBuilder::BuildWater()
{
    // A width of zero or less means a city without water, the same test by which BuildGround
    // extends the land.
    if (layout.water.Width() <= 0.0f)
        return;
    GameObject& root = GetGameObject();
    const GroundRect& w = layout.water;
    // The water's origin is its surface: the sensors measure depth from the object's height.
    GameObject& water = MakeChild(root, "Water");
    water.SetLayer(Layer("Water"));
    water.AddComponent<NavMeshArea>().SetArea("Water"); // the seabed bakes as water, not as street
    water.GetTransform().SetLocalPosition(Local(root, Vector3(w.CenterX(), 0.0f, w.CenterZ())));
    BoxCollider& volume = water.AddComponent<BoxCollider>();
    // The centre at -6 with a height of 12 makes the trigger reach from the surface down to -12.
    volume.SetCenter(Vector3(0.0f, -WaterDepth * 0.5f, 0.0f));
    volume.SetSize(Vector3(w.Width(), WaterDepth, w.Depth()));
    volume.SetTrigger(true);
    // Its centre at -0.3 and height of 0.6 put the top level with the water's origin. It is not
    // solid, so bodies sink through it into the trigger.
    MakeBox(water, "Surface", Vector3(0.0f, -0.3f, 0.0f), Vector3(w.Width(), 0.6f, w.Depth()), WaterColour,
            false);
    // One metre thick and centred at -12.5, so its top meets the bottom of the trigger at -12.
    GameObject& seabed = MakeBox(water, "Seabed", Vector3(0.0f, -WaterDepth - 0.5f, 0.0f),
                                 Vector3(w.Width(), 1.0f, w.Depth()), ConcreteColour, true);
    seabed.SetLayer(Layer("Terrain"));
}

void CityBuilder::BuildProps()
{
    GameObject& root = GetGameObject();
    // A scene may list the root itself, so that its stash can name it before the city is raised.
    Transform* listed = root.GetTransform().Find(StashRootName);
    // Props get root-relative positions as local ones, so a listed stash root must sit at the
    // builder's origin, unturned and unscaled.
    stashRoot = listed ? &listed->GetGameObject() : &MakeChild(root, StashRootName);
    // Props that can be knocked over go on this layer; trees, shelters, ramps and stairs go on the
    // walls' layer.
    int props = Layer("SmallDynamic");
    int walls = Layer("SimpleStaticObject");
    for (const Prop& prop : layout.props)
    {
        // The position marks the prop's foot, so boxes below are lifted by half their height.
        Vector3 at = Local(root, prop.position);
        const Vector3& s = prop.size;
        switch (prop.kind)
        {
        case PropKind::LampPost:
            // A thin box reads as a post from the street at an eighth of a cylinder's triangles.
            Breakable(MakeBox(*stashRoot, "LampPost", at + Vector3(0.0f, s.y * 0.5f, 0.0f), s, LampColour,
                              true, prop.yaw))
                .SetLayer(props);
            break;
        case PropKind::Hydrant:
            // Only the x size sets the thickness, halved because MakeCylinder wants a radius.
            Breakable(MakeCylinder(*stashRoot, "Hydrant", at, s.x * 0.5f, s.y, HydrantColour))
                .SetLayer(props);
            break;
        case PropKind::Bench:
        case PropKind::Bin:
            Breakable(MakeBox(*stashRoot, prop.kind == PropKind::Bench ? "Bench" : "Bin",
                              at + Vector3(0.0f, s.y * 0.5f, 0.0f), s, FurnitureColour, true, prop.yaw))
                .SetLayer(props);
            break;
        case PropKind::Tree: {
            // The trunk reaches slightly into the crown so that no gap shows. For a tree 8 high
            // and 2 across, the trunk is 4.4 tall with a radius of 0.5, and the crown spans 4.16
            // to 7.36 with a radius of 2. Only the trunk is solid; the crown can be passed
            // through.
            GameObject& trunk = MakeCylinder(*stashRoot, "Tree", at, s.x * 0.25f, s.y * 0.55f, TrunkColour);
            trunk.SetLayer(walls);
            // The crown is a squat cylinder too: a sphere costs eight times the triangles.
            MakeCylinder(*stashRoot, "Leaves", at + Vector3(0.0f, s.y * 0.52f, 0.0f), s.y * 0.25f, s.y * 0.4f,
                         CrownColour, false);
            break;
        }
        case PropKind::BusShelter: {
            // The camera fades these instead of jumping in front of them, so each has its own material.
            GameObject& shelter = MakeBox(*stashRoot, "BusShelter", at + Vector3(0.0f, s.y * 0.5f, 0.0f), s,
                                          ShelterColour, true, prop.yaw);
            shelter.SetTag("CameraTransparent");
            shelter.SetLayer(walls);
            // Called for its effect alone: asking for the material gives this renderer its own,
            // apart from the one handed out by Shared.
            shelter.GetComponent<MeshRenderer>()->GetMaterial();
            break;
        }
        case PropKind::Ramp: {
            // The size gives the ramp's rise and its run along the ground, while the slab needs
            // the slope between them. A rise of 3 over a run of 4 makes a slab 5 long, tilted by
            // about 36.9°. Centred at half the rise, its middle line runs from the ground to the
            // full height.
            float pitch = -std::atan2(s.y, s.z) * Mathf::Rad2Deg;
            float length = std::hypot(s.y, s.z);
            MakeBox(*stashRoot, "Ramp", at + Vector3(0.0f, s.y * 0.5f, 0.0f), Vector3(s.x, 0.3f, length),
                    ConcreteColour, true, prop.yaw, pitch)
                .SetLayer(walls);
            break;
        }
        case PropKind::Stairs: {
            constexpr int Steps = 10;
            float rise = s.y / Steps;
            float run = s.z / Steps;
            for (int step = 0; step < Steps; ++step)
            {
                // Each step is a solid block from the ground up, so nothing is hollow underneath.
                // For stairs 2 high and 4 long, the first block is 0.2 high and centred at z -1.8,
                // the last 2 high and centred at z 1.8.
                float height = rise * static_cast<float>(step + 1);
                MakeBox(
                    *stashRoot, "Stairs",
                    at + Vector3(0.0f, height * 0.5f, run * (static_cast<float>(step) + 0.5f) - s.z * 0.5f),
                    Vector3(s.x, height, run), ConcreteColour, true)
                    .SetLayer(walls);
            }
            break;
        }
        case PropKind::Pier:
            // The x and z sizes are swapped, so the pier's length runs along x: a size of (4, 1,
            // 30) reaches 30 along x and 4 along z.
            MakeBox(*stashRoot, "Pier", at + Vector3(0.0f, s.y * 0.5f, 0.0f), Vector3(s.z, s.y, s.x),
                    PierColour, true)
                .SetLayer(Layer("Terrain"));
            break;
        }
    }
}

void CityBuilder::PlaceMarkers()
{
    GameObject& root = GetGameObject();
    for (const Marker& marker : layout.markers)
    {
        GameObject& place = MakeChild(root, marker.name);
        // This setter takes a world position, so the marker's goes in as it is, without Local.
        place.GetTransform().SetPosition(marker.position);
        place.GetTransform().SetEulerAngles(Vector3(0.0f, marker.yaw, 0.0f));
    }
}

void CityBuilder::WriteMapPicture() const
{
    std::string path = Application::PersistentDataPath() + "/" + MapPictureFile;
    // A picture that can't be written only leaves out the log line; the city stands either way.
    if (CityMapPicture::Draw(layout, MapPictureSize).WritePng(path))
        Log::Info("CityBuilder: map picture written to ", path);
}
