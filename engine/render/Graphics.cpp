/*
 * Forwards a full-screen draw to the backend that RenderSystem holds when the call is made.
 */
#include "engine/render/Graphics.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

void Graphics::Blit(const Texture& source, RenderTexture* destination, const Material* material)
{
    RenderSystem::Get().GetBackend().Blit(source, destination, material);
}
