/*
 * Builds a visible figure from an avatar: a chain of objects for the bones and a colored box for
 * each bone that has a size. The avatar comes either by name, looked up when the component is
 * created, or directly through Build. Build adds what is missing below this object and then passes
 * the avatar to an Animator on the same object, if there is one.
 */
#include "engine/animation/StandInFigure.h"

#include "engine/animation/AnimationAssets.h"
#include "engine/animation/Animator.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <string_view>

// Exists for its initializer, which registers the component under this name during static
// initialization.
static const bool standInFigureType = ComponentTypes::Register<StandInFigure>("StandInFigure");

namespace
{
// The object at a slash path below root, made (with its missing parents) when absent.
Transform& MakePath(Scene& scene, Transform& root, std::string_view path)
{
    Transform* at = &root;
    while (!path.empty())
    {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        Transform* child = at->Find(name);
        if (!child)
        {
            child = &scene.CreateGameObject(std::string(name)).GetTransform();
            child->SetParent(at, false);
        }
        at = child;
        // Without a slash left, the path becomes empty and the loop ends. "metarig/hips" visits
        // metarig, then hips; an empty path returns root itself.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return *at;
}
} // namespace

void StandInFigure::Reflect(FieldVisitor& visitor)
{
    Component::Reflect(visitor);
    visitor.Field("avatar", avatarName);
    visitor.Field("color", color);
}

void StandInFigure::OnCreate()
{
    // With no name set, nothing is built until code calls Build.
    if (!avatarName.empty())
        Build(GetService<AnimationAssets>().GetAvatar(avatarName));
}

void StandInFigure::Build(std::shared_ptr<const Avatar> avatar)
{
    if (!avatar)
        return;
    Scene& scene = GetGameObject().GetScene();
    for (const AvatarBone& bone : avatar->bones)
    {
        // Makes a repeated Build add no second set of blocks. It also relies on parents coming
        // first: a parent created by MakePath for an earlier child would be skipped here, without
        // its position or block.
        if (GetTransform().Find(bone.path))
            continue;
        Transform& joint = MakePath(scene, GetTransform(), bone.path);
        joint.SetLocalPosition(bone.position);
        // A bone of zero size is still a joint that can be animated, just without a box.
        if (bone.size.SqrMagnitude() <= 0.0f)
            continue;
        // The block is a child of the joint, so scaling it never scales the bones below.
        GameObject& block = scene.CreateGameObject("Block");
        block.GetTransform().SetParent(&joint, false);
        block.GetTransform().SetLocalPosition(bone.center);
        block.GetTransform().SetLocalScale(bone.size);
        block.AddComponent<MeshFilter>().SetPrimitive(PrimitiveType::Box);
        block.AddComponent<MeshRenderer>().GetMaterial()->SetColor(color);
    }
    if (Animator* animator = GetGameObject().GetComponent<Animator>())
        animator->SetAvatar(avatar); // binds the new bones when the animator is already live
}
