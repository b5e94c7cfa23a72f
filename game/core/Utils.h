#pragma once

class Transform;

// Hierarchy helpers shared by every subsystem.
class Utils
{
public:
    // Copies the local position, rotation and scale of reference onto subject, then recurses into
    // the children: reference's child i is matched with subject's child i when the names agree,
    // otherwise with subject's direct child of that name; a child without a match is skipped. A car
    // going back to its pool uses it to restore its animated parts from the template's.
    static void CopyTransforms(const Transform& reference, Transform& subject);
};
