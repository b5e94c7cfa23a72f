/*
 * Registers CollisionConfig by name during static initialisation and builds its modes with one
 * shared set of keys. The modes differ only in HeadOffset.
 */
#include "game/camera/CollisionConfig.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "game/camera/ConfigTableBuilder.h"

static const bool collisionConfigType = ComponentTypes::Register<CollisionConfig>("CollisionConfig");

void CollisionConfig::BuildTables()
{
    // The loop variable is a std::string, not a const char*, so that the comparison with "Shark"
    // below compares text and not addresses.
    for (const std::string mode : {"Default", "Transformer", "Shark"})
    {
        ModeTable& table = AddTable(mode);
        ConfigTableBuilder::Range(table, "MinDistance", 0.5f, 0.0f, 10.0f);
        ConfigTableBuilder::Range(table, "ReturnSpeed", 0.4f, 0.0f, 1.0f);
        ConfigTableBuilder::Range(table, "ClipSpeed", 0.05f, 0.0f, 1.0f);
        ConfigTableBuilder::String(table, "IgnoreCollisionTag", "Player");
        ConfigTableBuilder::String(table, "TransparentCollisionTag", "CameraTransparent");
        ConfigTableBuilder::Range(table, "TargetSphereRadius", 0.5f, 0.0f, 1.0f);
        ConfigTableBuilder::Range(table, "RaycastTolerance", 0.5f, 0.0f, 1.0f);
        ConfigTableBuilder::Range(table, "TargetClipSpeed", 0.1f, 0.0f, 1.0f);
        ConfigTableBuilder::Range(table, "ReturnTargetSpeed", 0.1f, 0.0f, 1.0f);
        ConfigTableBuilder::Range(table, "SphereCastRadius", 0.1f, 0.0f, 1.0f);
        ConfigTableBuilder::Range(table, "SphereCastTolerance", 0.5f, 0.0f, 1.0f);
        ConfigTableBuilder::Selection(table, "CollisionAlgorithm", 0, {"Simple", "Spherical", "Volumetric"});
        ConfigTableBuilder::Vector2(table, "ConeRadius", Vector2(0.5f, 1.0f));
        ConfigTableBuilder::Range(table, "ConeSegments", 3.0f, 3.0f, 10.0f);
        // Both branches add the same key, so the modes keep equal key sets. If Shark left it out,
        // Config::CompleteModes would copy Default's 1.6 into it and log a warning.
        if (mode == "Shark")
            ConfigTableBuilder::Range(table, "HeadOffset", 0.0f, 0.0f, 1.0f);
        else
            ConfigTableBuilder::Range(table, "HeadOffset", 1.6f, 0.0f, 10.0f);
        ConfigTableBuilder::Range(table, "NearClipPlane", 0.01f, 0.0f, 1.0f);
    }
}
