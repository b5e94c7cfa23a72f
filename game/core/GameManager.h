#pragma once

#include "engine/core/Component.h"

// The game scene's rules: the global debug switch and whether this is a transformers game.
class GameManager : public Component
{
public:
    static bool ShowDebugs; // debug lines of components that ask for it are written only while set

    // The registered manager; without one, the first found in the loaded scenes (then kept); null,
    // logged, when the scene has none.
    static GameManager* Instance();

    void Reflect(FieldVisitor& visitor) override;

    // In a transformers game NPCs leave energy where they would leave money and ammunition.
    bool IsTransformersGame() const { return isTransformersGame; }
    void SetTransformersGame(bool value) { isTransformersGame = value; }

protected:
    void OnCreate() override;

private:
    bool isTransformersGame = false;
};
