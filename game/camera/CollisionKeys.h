/*
 * Holds one shared string for each key that CollisionConfig::BuildTables adds, for use with
 * Config's getters.
 */
#pragma once

#include <string>

// The collision configuration's keys, made once: the per-frame queries look them up without
// building a text each time.
struct CollisionKeys
{
    // The texts must match those in BuildTables letter for letter, since Config looks keys up by
    // text. They are built during static initialisation, so another file's static initialiser must
    // not rely on them.
    static inline const std::string MinDistance = "MinDistance";
    static inline const std::string ReturnSpeed = "ReturnSpeed";
    static inline const std::string ClipSpeed = "ClipSpeed";
    static inline const std::string IgnoreCollisionTag = "IgnoreCollisionTag";
    static inline const std::string TransparentCollisionTag = "TransparentCollisionTag";
    static inline const std::string TargetSphereRadius = "TargetSphereRadius";
    static inline const std::string RaycastTolerance = "RaycastTolerance";
    static inline const std::string TargetClipSpeed = "TargetClipSpeed";
    static inline const std::string ReturnTargetSpeed = "ReturnTargetSpeed";
    static inline const std::string SphereCastRadius = "SphereCastRadius";
    static inline const std::string SphereCastTolerance = "SphereCastTolerance";
    // A selection, like the two tags, is read from the current mode's table and switches at once
    // instead of blending.
    static inline const std::string CollisionAlgorithm = "CollisionAlgorithm";
    static inline const std::string ConeRadius = "ConeRadius";
    static inline const std::string ConeSegments = "ConeSegments";
    static inline const std::string HeadOffset = "HeadOffset";
    static inline const std::string NearClipPlane = "NearClipPlane";
};
