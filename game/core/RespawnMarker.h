#pragma once

class Component;
class GameObject;

// The steps every kind of respawner shares at its marker.
class RespawnMarker
{
public:
    // The placeholder model shown while the scene is edited (the marker's first child) goes at once.
    static void DestroyPlaceholder(const Component& marker);
    // A copy of the template from its pool, at the marker's place and heading.
    static GameObject& TakeCopy(GameObject& prefab, const Component& marker);
    // Beside the marker, not under it: stashing the marker must not take the copy along.
    static void PlaceCopy(GameObject& copy, const Component& marker);
};
