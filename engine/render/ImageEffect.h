#pragma once

class RenderTexture;

// A full-screen effect on a camera: a component on the camera's object that also derives from this gets
// the camera's finished picture each frame and must write it on, usually through Graphics::Blit with its
// material. Effects on one camera run in attach order, each taking what the one before wrote; the last
// writes to the camera's target (null: the screen). An effect works while its component is enabled.
//
//   class Crosshatch : public Component, public ImageEffect
//   {
//       void OnRenderImage(RenderTexture& source, RenderTexture* destination) override
//       {
//           Graphics::Blit(source, destination, &material);
//       }
//   };
class ImageEffect
{
public:
    virtual ~ImageEffect() = default;
    virtual void OnRenderImage(RenderTexture& source, RenderTexture* destination) = 0;
};
