#pragma once

// The input channels, by kind; the number is the channel's index.
enum class InputType
{
    Pan = 0,          // 2D vector
    Zoom = 1,         // float
    Rotate = 2,       // 2D vector
    Move = 3,         // 2D vector
    Reset = 4,        // bool
    Aim = 5,          // bool
    Fire = 6,         // bool
    Crouch = 7,       // bool
    Walk = 8,         // bool
    Sprint = 9,       // bool
    Jump = 10,        // bool
    Die = 11,         // bool
    WaypointPos = 12, // 3D point
    ShootRope = 13,   // bool
    MeleeArm = 14,    // bool
    MeleeFoot = 15,   // bool
    Fly = 16,         // bool
    Action = 17,      // bool
    InputLast = 18,   // carries nothing, still has a record
};
constexpr int InputTypeCount = 19;

// Which preset writes the channels.
enum class InputPreset
{
    ThirdPerson = 0,
    RTS = 1,
    RPG = 2,
    Orbit = 3,
    FPS = 4,
    Custom = 5,
};

// Channels switched on and off together.
enum class InputGroup
{
    CameraMove = 0, // Pan .. Aim
    Character = 1,  // Fire .. Action
    All = 2,
    None = 3,
};
