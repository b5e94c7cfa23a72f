#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

// The stand-in hero of the camera demo: walks where the move stick points (relative to the view),
// else round its loop facing one way, and picks the camera's framing ("Aim", "Sprint", "Crouch") from the
// buttons.
class CameraDemoMover : public Component
{
public:
    void Reflect(FieldVisitor& visitor) override;

protected:
    void OnUpdate() override;

private:
    void Walk(const Vector3& direction, float metres);
    void ChooseFraming();

    float speed = 2.0f;        // m/s
    float sprintFactor = 2.0f; // while "Sprint" is held
    std::vector<Vector3> Loop; // corners walked in turn without stick input
    int next = 0;
    std::string framing = "Default";
};
