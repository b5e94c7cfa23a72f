#pragma once

class Player;
struct Vector3;
struct Quaternion;

// Puts a demo's hero down at a point many metres from where he stood, standing still there: his
// guard against passing through walls would otherwise take the jump back.
void PlaceDemoHero(Player& hero, const Vector3& at);
// The same, facing the way given.
void PlaceDemoHero(Player& hero, const Vector3& at, const Quaternion& facing);
