#pragma once

class Material;
class RenderTexture;
class Texture;

// Drawing outside the cameras' passes, for image effects and tools.
class Graphics
{
public:
    // Draws source over the whole of destination (null: the screen) through material's shader; without a
    // material, a plain copy.
    static void Blit(const Texture& source, RenderTexture* destination, const Material* material = nullptr);
    // True where full-screen effects can run: every GL 3.3 context can. Headless, effects still run
    // (through the null renderer), so their logic is tested the same way.
    static bool SupportsImageEffects() { return true; }
};
